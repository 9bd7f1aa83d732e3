# The web build's libraries: built for WebAssembly from Debian's source
# packages by scripts/web-deps.sh into one prefix (CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH name it), gathered into the same interface target as
# the desktop's. The browser's fetch stands in for libcurl.
# The page's code is built for size: a phone downloads it on the first visit.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG with its built-in stb_image (and saves with miniz),
# yet its package file still asks for libpng: an empty stand-in answers.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(nlohmann_json 3.10 CONFIG REQUIRED)
find_library(LANECUTTER_SQLITE3 sqlite3 REQUIRED)
find_path(LANECUTTER_SQLITE3_INCLUDE sqlite3.h REQUIRED)
find_library(LANECUTTER_ZLIB z REQUIRED)

add_library(lanecutter_deps INTERFACE)
target_link_libraries(lanecutter_deps INTERFACE
  SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static
  box2d::box2d nlohmann_json::nlohmann_json ${LANECUTTER_SQLITE3} ${LANECUTTER_ZLIB})
target_include_directories(lanecutter_deps INTERFACE ${LANECUTTER_SQLITE3_INCLUDE})
# The game's code reports errors with exceptions in places; the toolchain's
# prebuilt libraries offer Emscripten's JavaScript-based ones.
target_compile_options(lanecutter_deps INTERFACE -fexceptions)
# libc++ 13 has coroutines only as std::experimental (engine/core/coroutine.h),
# which clang 14 marks as going away.
target_compile_options(lanecutter_deps INTERFACE -Wno-deprecated-experimental-coroutine)
target_link_options(lanecutter_deps INTERFACE -fexceptions)
