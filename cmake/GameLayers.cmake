# The order of the game libraries, from the bottom up (docs/ARCHITECTURE.md,
# "The layering rule"). A folder may include headers of, and link, only the
# folders of lower layers (and the host); folders of one layer do not reach
# each other. Anything above reaches a lower folder only through the kit's
# service interfaces or the engine's messages by name.
#
# Read by the top CMakeLists.txt (pp_check_game_links: a library that links
# one not below it stops the configuration) and by CheckGameIncludes.cmake
# (the test "layering_includes": an #include of a folder not below it fails).
set(PP_GAME_LAYERS
    "kit"
    "effects ads"
    "shell promo"
    "characters"
    "rewards"
    "rooms"
    "app")

# pp_game_layer(FOLDER OUT): the layer number of FOLDER (0 for the kit), or -1
# when FOLDER is no game folder.
function(pp_game_layer folder out)
  set(index 0)
  set(found -1)
  foreach(layer IN LISTS PP_GAME_LAYERS)
    separate_arguments(members UNIX_COMMAND "${layer}")
    if(folder IN_LIST members)
      set(found ${index})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The layers written out for messages: "kit < effects, ads < shell, promo < ...".
function(pp_game_layers_text out)
  set(parts)
  foreach(layer IN LISTS PP_GAME_LAYERS)
    string(REPLACE " " ", " layer_text "${layer}")
    list(APPEND parts "${layer_text}")
  endforeach()
  list(JOIN parts " < " text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
