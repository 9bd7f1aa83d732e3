# The web build's site: lanecutter.html (from web/shell.html), lanecutter.js,
# lanecutter.wasm and lanecutter.data (the packed resources, made by the
# desktop build's generators and named by LANECUTTER_HOST_ASSETS, with the
# sounds as Ogg Vorbis and the pictures on palettes), gathered in <build>/site
# as index.html and its files, with the installable app's.
set(LANECUTTER_HOST_ASSETS "" CACHE PATH "The packed-resources folder of a desktop build (its assets/)")
if(NOT EXISTS "${LANECUTTER_HOST_ASSETS}/data/art_manifest.json")
  message(FATAL_ERROR "LANECUTTER_HOST_ASSETS must name a desktop build's assets folder (scripts/web sets it)")
endif()

# Functions SDL's JavaScript side calls that Emscripten would otherwise leave
# out; given in a file, which keeps the brackets and dollars clear of quoting.
set(web_funcs ${CMAKE_BINARY_DIR}/web_library_funcs.rsp)
file(WRITE ${web_funcs} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")

find_program(LANECUTTER_OGGENC oggenc REQUIRED)  # scripts/setup.sh --web installs both
find_program(LANECUTTER_PNGQUANT pngquant REQUIRED)
set(web_assets ${CMAKE_BINARY_DIR}/assets)
set(web_assets_stamp ${CMAKE_BINARY_DIR}/web_assets.stamp)
add_custom_command(OUTPUT ${web_assets_stamp}
  COMMAND ${CMAKE_COMMAND} -DFROM=${LANECUTTER_HOST_ASSETS} -DTO=${web_assets} -DOGGENC=${LANECUTTER_OGGENC}
          -DPNGQUANT=${LANECUTTER_PNGQUANT}
          -P ${CMAKE_SOURCE_DIR}/cmake/WebAssets.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${web_assets_stamp}
  DEPENDS ${LANECUTTER_HOST_ASSETS}/data/art_manifest.json ${LANECUTTER_HOST_ASSETS}/data/sound_manifest.json
          ${CMAKE_SOURCE_DIR}/cmake/WebAssets.cmake
  COMMENT "Packing the resources for the web"
  VERBATIM)
add_custom_target(lanecutter_web_assets DEPENDS ${web_assets_stamp})
add_dependencies(lanecutter lanecutter_web_assets)

set(web_dir ${CMAKE_SOURCE_DIR}/web)
set_target_properties(lanecutter PROPERTIES SUFFIX .html)
target_link_options(lanecutter PRIVATE
  @${web_funcs}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMINIFY_HTML=0
  -lidbfs.js
  --shell-file ${web_dir}/shell.html
  --pre-js ${web_dir}/pre.js
  "SHELL:--preload-file ${web_assets}@/assets")
set_property(TARGET lanecutter APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html ${web_dir}/pre.js ${web_assets_stamp}
  ${web_dir}/offline.js ${web_dir}/loading.js ${web_dir}/audio_output.js ${web_dir}/service_worker.js
  ${web_dir}/manifest.webmanifest)

# The site (cmake/WebSite.cmake): the page, its scripts, the service worker,
# the app manifest and icons (the desktop build draws them into web_icons/
# beside its assets), each compressible file also precompressed.
find_program(LANECUTTER_GZIP gzip REQUIRED)
find_program(LANECUTTER_BROTLI brotli)  # scripts/setup.sh --web installs it; without it, gzip only
set(site ${CMAKE_BINARY_DIR}/site)
get_filename_component(web_icons ${LANECUTTER_HOST_ASSETS}/../web_icons ABSOLUTE)
add_custom_command(TARGET lanecutter POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DBUILT=$<TARGET_FILE_DIR:lanecutter> -DWEB=${web_dir} -DICONS=${web_icons}
          -DHOST_ICON=${LANECUTTER_HOST_ASSETS}/icons/lanecutter_256.png -DSITE=${site} -DPNGQUANT=${LANECUTTER_PNGQUANT}
          -DGZIP=${LANECUTTER_GZIP}
          -DBROTLI=$<$<BOOL:${LANECUTTER_BROTLI}>:${LANECUTTER_BROTLI}>
          -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  VERBATIM)

# The browser's backends checked in a page of their own (the browser test
# loads it): <build>/lanecutter_web_check.js and .wasm.
add_executable(lanecutter_web_check ${CMAKE_SOURCE_DIR}/tests/web/web_backends_check.cpp)
target_link_libraries(lanecutter_web_check PRIVATE lanecutter_engine)
target_link_options(lanecutter_web_check PRIVATE @${web_funcs} -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
