# Include roots, one per layer of layers.txt: ${CMAKE_BINARY_DIR}/include-roots/<layer>/
# holds a symbolic link per source folder that the layer may see (its own and
# those of the layers below it), so a target given only its layer's root
# cannot find a header above it: "spa/Selection.h" does not resolve in engine/.
# A quoted include is looked up next to the including file first; engine files
# are compiled from engine/, where no game folder lies, and the layer check
# (tools/layer-check) catches the rest, such as "../spa/Selection.h" or an
# engine header that only game code includes.
#
# Sets, for each layer NAME: SPA_LAYER_FOLDERS_<NAME> (its own folders) and
# SPA_INCLUDE_ROOT_<NAME> (the root); SPA_LAYERS lists the layers bottom up.

set(SPA_LAYERS_FILE ${CMAKE_SOURCE_DIR}/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SPA_LAYERS_FILE})

# Makes `root` hold exactly one link per folder in ARGN.
function(spa_make_include_root root)
  file(MAKE_DIRECTORY ${root})
  # A folder that moved to another layer leaves no stale link behind.
  file(GLOB present LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  foreach(entry IN LISTS present)
    if(NOT entry IN_LIST ARGN)
      file(REMOVE ${root}/${entry})
    endif()
  endforeach()
  # Folders that are still empty get a link too, so their first file is seen
  # without configuring again.
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
endfunction()

set(SPA_LAYERS)
set(_spa_seen)
file(STRINGS ${SPA_LAYERS_FILE} _spa_layer_lines REGEX "^layer ")
foreach(line IN LISTS _spa_layer_lines)
  if(NOT line MATCHES "^layer ([A-Za-z0-9_-]+):(.*)$")
    message(FATAL_ERROR "${SPA_LAYERS_FILE}: cannot read \"${line}\"")
  endif()
  set(name ${CMAKE_MATCH_1})
  separate_arguments(folders UNIX_COMMAND "${CMAKE_MATCH_2}")
  list(APPEND SPA_LAYERS ${name})
  set(SPA_LAYER_FOLDERS_${name} ${folders})
  # An include root links whole top-level folders: "engine/core" is seen
  # through the link to engine/ (the layer check keeps engine's rooms apart).
  foreach(folder IN LISTS folders)
    string(REGEX REPLACE "/.*$" "" top ${folder})
    list(APPEND _spa_seen ${top})
  endforeach()
  list(REMOVE_DUPLICATES _spa_seen)
  set(SPA_INCLUDE_ROOT_${name} ${CMAKE_BINARY_DIR}/include-roots/${name})
  spa_make_include_root(${SPA_INCLUDE_ROOT_${name}} ${_spa_seen})
endforeach()

# The tools see tools/ (and, through the libraries they link, the game).
set(SPA_INCLUDE_ROOT_tools ${CMAKE_BINARY_DIR}/include-roots/tools)
spa_make_include_root(${SPA_INCLUDE_ROOT_tools} tools)

# The sources of a layer's folders, collected per folder so that adding a file
# never means editing a list; CONFIGURE_DEPENDS re-globs on every build.
function(spa_layer_sources layer out)
  set(globs)
  foreach(folder IN LISTS SPA_LAYER_FOLDERS_${layer})
    list(APPEND globs ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
