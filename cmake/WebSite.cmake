# cmake -DBUILT=<dir> -DWEB=<web/> -DICONS=<web icons> -DHOST_ICON=<png> -DSITE=<dir>
#       -DPNGQUANT=<pngquant> -DGZIP=<gzip> [-DBROTLI=<brotli>] -P WebSite.cmake
# Gathers the web build's site: the page (index.html, with the build's id and
# the large files' sizes written in), the game's script, code and packed
# resources, the loading, offline and sound scripts, the service worker (with the
# build's id, so that a new build is a new worker), the app manifest and its
# icons (on palettes). Every file that compresses is written beside itself precompressed,
# <file>.gz and, when Brotli is at hand, <file>.br, for servers that send
# them as they are (scripts/web --serve).
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${BUILT}/lanecutter.js ${BUILT}/lanecutter.wasm ${BUILT}/lanecutter.data
          ${WEB}/offline.js ${WEB}/loading.js ${WEB}/audio_output.js ${WEB}/manifest.webmanifest
          ${ICONS}/icon_192.png ${ICONS}/icon_512.png ${ICONS}/icon_maskable_512.png
     DESTINATION ${SITE})
file(COPY_FILE ${HOST_ICON} ${SITE}/icon.png)
# The icons on palettes, as the game's pictures are (cmake/WebAssets.cmake).
foreach(icon icon.png icon_192.png icon_512.png icon_maskable_512.png)
  execute_process(COMMAND ${PNGQUANT} --quality=80-98 --nofs --speed 8 --skip-if-larger --force --ext .png ${SITE}/${icon}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0 AND NOT result EQUAL 98 AND NOT result EQUAL 99)
    message(FATAL_ERROR "pngquant could not reduce ${icon} (${result})")
  endif()
endforeach()

# The build's id: a digest of everything the site serves.
set(digests "")
foreach(part ${BUILT}/lanecutter.html ${BUILT}/lanecutter.js ${BUILT}/lanecutter.wasm ${BUILT}/lanecutter.data
             ${WEB}/offline.js ${WEB}/loading.js ${WEB}/audio_output.js ${WEB}/manifest.webmanifest
             ${WEB}/service_worker.js
             ${ICONS}/icon_192.png ${ICONS}/icon_512.png ${ICONS}/icon_maskable_512.png ${HOST_ICON})
  file(SHA256 ${part} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 build)

file(SIZE ${BUILT}/lanecutter.data data_bytes)
file(SIZE ${BUILT}/lanecutter.wasm wasm_bytes)
file(READ ${BUILT}/lanecutter.html page)
string(REPLACE "@LANECUTTER_SITE@"
       "{\"build\":\"${build}\",\"bytes\":{\"lanecutter.data\":${data_bytes},\"lanecutter.wasm\":${wasm_bytes}}}"
       page "${page}")
file(WRITE ${SITE}/index.html "${page}")
file(READ ${WEB}/service_worker.js worker)
string(REPLACE "@LANECUTTER_BUILD@" "${build}" worker "${worker}")
file(WRITE ${SITE}/service_worker.js "${worker}")

# PNG pictures are compressed already; the rest gains.
file(GLOB served ${SITE}/*)
list(FILTER served EXCLUDE REGEX "\\.png$")
foreach(f ${served})
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${f} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${f}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 --lgwin=24 -k -f ${f} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli could not compress ${f}")
    endif()
  endif()
endforeach()
message(STATUS "web: the site of build ${build} is in ${SITE}")
