# The browser build: the same game compiled to WebAssembly by Emscripten,
# drawn with WebGL 2, heard through Emscripten's OpenAL, its save kept in
# IndexedDB. Read by the top-level CMakeLists.txt when the toolchain is
# Emscripten's; scripts/web-build.sh configures it. The libraries come from
# scripts/web-deps.sh (SPA_WEB_DEPS), built from Debian's sources.

set(SPA_WEB_DEPS "$ENV{HOME}/.cache/spa-web-deps" CACHE PATH "Prefix of the libraries built by scripts/web-deps.sh")
set(SPA_WEB_PREFIX ${SPA_WEB_DEPS}/prefix)
foreach(lib libSDL2.a libfreetype.a libRecast.a libDetour.a libBulletDynamics.a libBulletCollision.a libLinearMath.a)
  if(NOT EXISTS ${SPA_WEB_PREFIX}/lib/${lib})
    message(FATAL_ERROR "${SPA_WEB_PREFIX}/lib/${lib} is missing: run scripts/web-deps.sh first")
  endif()
endforeach()

include(cmake/IncludeRoots.cmake)

# Header-only libraries come from the host's Debian packages, each through a
# link of its own: /usr/include as a whole would bring the host's C library.
set(SPA_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${SPA_WEB_HOST_INCLUDE})
foreach(header glm nlohmann tiny_gltf.h tweeny)
  if(EXISTS /usr/include/${header})
    file(CREATE_LINK /usr/include/${header} ${SPA_WEB_HOST_INCLUDE}/${header} SYMBOLIC)
  endif()
endforeach()

# Exceptions stay on: the level and save readers rely on them. Tail calls
# carry the routines' symmetric transfer (every current browser has them).
set(SPA_WEB_FLAGS -fexceptions -mtail-call)
add_compile_options(${SPA_WEB_FLAGS} "SHELL:-include ${CMAKE_SOURCE_DIR}/web/include/spa_web_library_gaps.h")
add_link_options(${SPA_WEB_FLAGS})
add_compile_definitions(GLM_FORCE_SILENT_WARNINGS)
# The library gap above: clang names std::experimental as the source of the
# coroutine types it found through std.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(spa_web_thirdparty INTERFACE)
target_include_directories(spa_web_thirdparty SYSTEM INTERFACE
  ${CMAKE_SOURCE_DIR}/web/include ${SPA_WEB_HOST_INCLUDE} /usr/include/stb ${SPA_WEB_PREFIX}/include/recastnavigation
  ${SPA_WEB_PREFIX}/include/bullet ${SPA_WEB_PREFIX}/include)
target_link_libraries(spa_web_thirdparty INTERFACE
  ${SPA_WEB_PREFIX}/lib/libRecast.a ${SPA_WEB_PREFIX}/lib/libDetour.a
  ${SPA_WEB_PREFIX}/lib/libBulletDynamics.a ${SPA_WEB_PREFIX}/lib/libBulletCollision.a
  ${SPA_WEB_PREFIX}/lib/libLinearMath.a)

spa_layer_sources(engine SPA_ENGINE_SOURCES)
add_library(spa_engine STATIC ${SPA_ENGINE_SOURCES} ${CMAKE_SOURCE_DIR}/web/src/StbVorbis.cpp)
set_source_files_properties(${CMAKE_SOURCE_DIR}/web/src/StbVorbis.cpp PROPERTIES COMPILE_OPTIONS -w)
target_include_directories(spa_engine PUBLIC ${SPA_INCLUDE_ROOT_engine})
target_link_libraries(spa_engine PUBLIC spa_web_thirdparty)

spa_layer_sources(game SPA_GAME_SOURCES)
add_library(spa_game STATIC ${SPA_GAME_SOURCES})
target_include_directories(spa_game PUBLIC ${SPA_INCLUDE_ROOT_game})
target_link_libraries(spa_game PUBLIC spa_engine)

# The content is packed into the page's file system at /content.
spa_layer_sources(content SPA_CONTENT_SOURCES)
add_library(spa_content STATIC ${SPA_CONTENT_SOURCES})
target_include_directories(spa_content PUBLIC ${SPA_INCLUDE_ROOT_content})
target_link_libraries(spa_content PUBLIC spa_game)
target_compile_definitions(spa_content PUBLIC SPA_CONTENT_DIR="/content")

# Dear ImGui from its sources (scripts/web-deps.sh keeps them), with the
# FreeType font builder and the OpenGL ES 3 backend.
set(SPA_IMGUI ${SPA_WEB_PREFIX}/imgui)
file(GLOB SPA_IMGUI_SOURCES ${SPA_IMGUI}/imgui*.cpp)
list(FILTER SPA_IMGUI_SOURCES EXCLUDE REGEX "imgui_demo")
add_library(spa_web_imgui STATIC ${SPA_IMGUI_SOURCES} ${SPA_IMGUI}/misc/freetype/imgui_freetype.cpp
            ${SPA_IMGUI}/backends/imgui_impl_opengl3.cpp)
target_include_directories(spa_web_imgui SYSTEM PUBLIC ${SPA_IMGUI} ${SPA_IMGUI}/misc/freetype ${SPA_WEB_PREFIX}/include/freetype2
                           ${SPA_WEB_PREFIX}/include/SDL2 ${CMAKE_SOURCE_DIR}/web/include)
target_compile_definitions(spa_web_imgui PUBLIC IMGUI_ENABLE_FREETYPE IMGUI_IMPL_OPENGL_ES3)
target_compile_options(spa_web_imgui PRIVATE -w)
target_link_libraries(spa_web_imgui PUBLIC ${SPA_WEB_PREFIX}/lib/libfreetype.a)

# The languages: the same catalogues as the desktop's, packed at /locale,
# beside the content at /content (Languages::LocaleDirectory).
include(cmake/Catalogues.cmake)

spa_layer_sources(app SPA_APP_SOURCES)
add_executable(spa ${SPA_APP_SOURCES})
add_dependencies(spa spa_catalogues)
set_target_properties(spa PROPERTIES OUTPUT_NAME spa SUFFIX .js)
target_compile_definitions(spa PRIVATE SPA_VERSION="${PROJECT_VERSION}")
target_include_directories(spa PRIVATE ${SPA_INCLUDE_ROOT_app})
target_link_libraries(spa PRIVATE spa_content spa_web_imgui ${SPA_WEB_PREFIX}/lib/libSDL2.a)
set(SPA_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
target_link_options(spa PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lopenal -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--pre-js ${SPA_WEB_DIR}/page/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/levels@/content/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/models@/content/models"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/audio@/content/audio"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/fonts@/content/fonts"
  "SHELL:--preload-file ${SPA_LOCALE_DIR}@/locale"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "SHELL:--exclude-file *.cpp" "SHELL:--exclude-file *.h")
set_property(TARGET spa APPEND PROPERTY LINK_DEPENDS ${SPA_WEB_DIR}/page/pre.js ${SPA_MO_FILES})
