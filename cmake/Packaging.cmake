# Install rules and the DEB package (cpack -G DEB). Everything comes from the
# source tree and the build; nothing is fetched.
include(GNUInstallDirs)

set(PP_APP_ID com.pretendplay.house)

# The program goes to games/ (/usr/games, /usr/local/games: on Debian's PATH),
# as for a package in section games; a home install can take bin/ (~/.local/bin).
# One folder below the prefix either way: the game finds its content at
# <program folder>/../share/games/pretendplay.
set(PP_INSTALL_BINDIR games CACHE STRING "Folder of the program under the prefix (games, or bin)")
if(PP_INSTALL_BINDIR MATCHES "/")
  message(FATAL_ERROR "PP_INSTALL_BINDIR must be one folder below the prefix (games or bin), not ${PP_INSTALL_BINDIR}")
endif()
# Who answers for the package: the Maintainer field. The default is a valid
# address at example.org, a domain reserved for examples (RFC 2606), so that it
# reaches no one; whoever publishes a package sets their own.
set(PP_MAINTAINER "pretendplay maintainers <maintainers@example.org>" CACHE STRING
    "The package's maintainer, \"Name <address>\"")
set(PP_HOMEPAGE "" CACHE STRING "The project's web page (metainfo url and the package's Homepage); none by default")
set(PP_SCREENSHOTS_URL "" CACHE STRING
    "Where docs/screenshots is published, for the metainfo's screenshots (default: PP_HOMEPAGE/screenshots)")
# The date of this release (metainfo, the changelog, and the man page's date).
set(PP_RELEASE_DATE 2026-12-24)

install(TARGETS pretendplay RUNTIME DESTINATION ${PP_INSTALL_BINDIR})
# The content without its SVG sources, notes, the art tool's list of drawn
# sizes and the fonts' licence (the copyright file holds it).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${PP_CONTENT_SUBDIR}
        PATTERN "*.svg" EXCLUDE
        PATTERN "*.md" EXCLUDE
        PATTERN "drawn_sizes.json" EXCLUDE
        PATTERN "rendered.json" EXCLUDE
        PATTERN "fonts/LICENSE" EXCLUDE)  # in the copyright file

install(FILES ${CMAKE_SOURCE_DIR}/dist/${PP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licences in Debian's machine-readable form, and the changelog.
install(FILES ${CMAKE_SOURCE_DIR}/dist/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The metainfo: the homepage and the content rating follow this build's
# settings (pp_metainfo.cmake).
set(metainfo ${CMAKE_BINARY_DIR}/dist/${PP_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${metainfo}
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/dist/${PP_APP_ID}.metainfo.xml -DOUT=${metainfo}
          -DHOMEPAGE=${PP_HOMEPAGE} -DSCREENSHOTS=${PP_SCREENSHOTS_URL} -DREADME=${CMAKE_SOURCE_DIR}/README.md
          -DSERVICES=${CMAKE_SOURCE_DIR}/content/services.json
          -P ${CMAKE_SOURCE_DIR}/cmake/pp_metainfo.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/${PP_APP_ID}.metainfo.xml ${CMAKE_SOURCE_DIR}/cmake/pp_metainfo.cmake
          ${CMAKE_SOURCE_DIR}/content/services.json ${CMAKE_SOURCE_DIR}/README.md
  VERBATIM)

# The changelog and the man page, compressed as Debian wants them (gzip -9n:
# no name or time in the header). The man page is help2man's rendering of
# `pretendplay --help`, with the build folder's content path written as the
# installed one, dated by the release (SOURCE_DATE_EPOCH).
execute_process(COMMAND date -u -d ${PP_RELEASE_DATE} +%s OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(changelog ${CMAKE_BINARY_DIR}/dist/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/dist/debian/changelog ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/debian/changelog VERBATIM)
set(man_page ${CMAKE_BINARY_DIR}/dist/pretendplay.6.gz)
find_program(HELP2MAN help2man)
if(HELP2MAN)
  add_custom_command(OUTPUT ${man_page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/dist
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch} SDL_VIDEODRIVER=dummy
            ${HELP2MAN} --no-info --section=6 --name=${PROJECT_DESCRIPTION} --output=${CMAKE_BINARY_DIR}/dist/pretendplay.6
            $<TARGET_FILE:pretendplay>
    COMMAND sed -i -e "s|${CMAKE_BINARY_DIR}/${PP_CONTENT_SUBDIR}|<prefix>/${PP_CONTENT_SUBDIR}|g"
            ${CMAKE_BINARY_DIR}/dist/pretendplay.6
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${CMAKE_BINARY_DIR}/dist/pretendplay.6 ${man_page}
    DEPENDS pretendplay VERBATIM)
else()
  message(WARNING "help2man not found (tools/install-deps.sh installs it): the install has no man page")
  set(man_page)
endif()
add_custom_target(dist_files ALL DEPENDS ${metainfo} ${changelog} ${man_page})
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(man_page)
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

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
set(CPACK_PACKAGE_CONTACT "${PP_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pretend-play house game for small children")
# Lines of at most 80 characters (lintian: extended-description-line-too-long).
set(CPACK_PACKAGE_DESCRIPTION "A picture-book house to play in: the child moves the family through
the rooms, seats them, puts them to bed, feeds and dresses them and taps
the things in each room. No reading is needed to play.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(PP_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PP_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # library dependencies from dpkg-shlibdeps, offline
set(CPACK_STRIP_FILES ON)
# Files the package manager owns get no write bit for the group (lintian).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
