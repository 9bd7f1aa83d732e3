# Every outside library comes from Debian's packages (see scripts/setup.sh) and
# is gathered into one interface target.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
# Opened on first use, not linked (engine/platform/lazy_library.h): only
# their headers are needed to build.
pkg_check_modules(ON_FIRST_USE REQUIRED SDL2_image SDL2_ttf SDL2_mixer libcurl)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
find_package(box2d REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(Threads REQUIRED)

add_library(lanecutter_deps INTERFACE)
target_link_libraries(lanecutter_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::SQLITE3 PkgConfig::ZLIB box2d::box2d
  nlohmann_json::nlohmann_json Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(lanecutter_deps INTERFACE ${ON_FIRST_USE_INCLUDE_DIRS})
