# Install rules and the DEB package (cpack -G DEB). Everything comes from the
# source tree and the build; nothing is fetched.
include(GNUInstallDirs)

set(PP_APP_ID com.pretendplay.house)

install(TARGETS pretendplay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The content without its SVG sources, notes and the art tool's list of drawn
# sizes; the game finds it at <bin>/../share/pretendplay.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pretendplay
        PATTERN "*.svg" EXCLUDE
        PATTERN "*.md" EXCLUDE
        PATTERN "drawn_sizes.json" EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/dist/${PP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${PP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icon in the sizes desktops ask the hicolor theme for, rendered from its
# SVG source with rsvg-convert (as the rest of the art), plus the SVG itself.
set(icon_svg ${CMAKE_SOURCE_DIR}/content/art/icon/app_icon.svg)
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${PP_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps
    COMMAND rsvg-convert --format=png --width=${size} --height=${size} --output=${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(app_icons ALL DEPENDS ${icon_pngs})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PP_APP_ID}.svg)

set(CPACK_PACKAGE_NAME pretendplay)
set(CPACK_PACKAGE_VENDOR "The pretendplay developers")
set(CPACK_PACKAGE_CONTACT "The pretendplay developers <pretendplay@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "A picture-book house to play in: the child moves the family through the rooms,
seats them, puts them to bed, feeds and dresses them and taps the things in each room.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # library dependencies from dpkg-shlibdeps, offline
set(CPACK_STRIP_FILES ON)
include(CPack)
