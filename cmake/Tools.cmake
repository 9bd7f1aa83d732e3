# Build-time generators: artgen draws every picture with Cairo, soundgen
# synthesises every sound. Both run when their own sources change and write
# into the packed-resources folder beside the executable, so nothing they make
# is kept in the repository.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

file(GLOB artgen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/artgen/*.cpp)
add_executable(artgen ${artgen_sources})
target_include_directories(artgen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(artgen PRIVATE PkgConfig::CAIRO nlohmann_json::nlohmann_json Threads::Threads)

file(GLOB soundgen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soundgen/*.cpp)
add_executable(soundgen ${soundgen_sources})
target_include_directories(soundgen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(soundgen PRIVATE nlohmann_json::nlohmann_json Threads::Threads)

# The stamps stand for the whole output of each run; depending on the tool's
# target reruns it exactly when the tool was rebuilt. The web page's icons
# go beside the packed resources (web_icons/, which the web build takes), not
# into them.
set(art_stamp ${CMAKE_BINARY_DIR}/artgen.stamp)
set(sound_stamp ${CMAKE_BINARY_DIR}/soundgen.stamp)
add_custom_command(OUTPUT ${art_stamp} ${LANECUTTER_ASSET_DIR}/data/art_manifest.json
  COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp
          TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/tsan.supp
          $<TARGET_FILE:artgen> --out ${LANECUTTER_ASSET_DIR} --web-icons ${CMAKE_BINARY_DIR}/web_icons
  COMMAND ${CMAKE_COMMAND} -E touch ${art_stamp}
  DEPENDS artgen ${CMAKE_SOURCE_DIR}/tools/lsan.supp ${CMAKE_SOURCE_DIR}/tools/tsan.supp
  COMMENT "Drawing the game's pictures"
  VERBATIM)
add_custom_command(OUTPUT ${sound_stamp} ${LANECUTTER_ASSET_DIR}/data/sound_manifest.json
  COMMAND $<TARGET_FILE:soundgen> --out ${LANECUTTER_ASSET_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${sound_stamp}
  DEPENDS soundgen
  COMMENT "Synthesising the game's sounds"
  VERBATIM)
add_custom_target(lanecutter_generated_assets ALL DEPENDS ${art_stamp} ${sound_stamp})
add_dependencies(lanecutter lanecutter_generated_assets)
if(TARGET lanecutter_tests)  # not in the ThreadSanitizer tree
  add_dependencies(lanecutter_tests lanecutter_generated_assets)
endif()
