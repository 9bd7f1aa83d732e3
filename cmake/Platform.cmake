# Backends of one platform only, one file each; the rest of the tree builds
# for both. The desktop build leaves out the browser's files and the web
# build (Emscripten) the desktop's.
set(LANECUTTER_DESKTOP_ONLY
  engine/io/curl_web_transport.cpp
  engine/platform/lazy_library.cpp
  engine/platform/lazy/curl_functions.cpp
  engine/platform/lazy/sdl_image_functions.cpp
  engine/platform/lazy/sdl_mixer_functions.cpp
  engine/platform/lazy/sdl_ttf_functions.cpp
  engine/platform/xdg_open_link_opener.cpp
  engine/platform/vibration_desktop.cpp
  engine/runtime/desktop_platform.cpp
  services/sdk/worker_thread_desktop.cpp
  app/page_hooks_desktop.cpp)
set(LANECUTTER_WEB_ONLY
  engine/io/fetch_web_transport.cpp
  engine/platform/browser_link_opener.cpp
  engine/platform/vibration_web.cpp
  engine/runtime/web_platform.cpp
  services/sdk/worker_thread_web.cpp
  app/page_hooks_web.cpp)
if(EMSCRIPTEN)
  set(LANECUTTER_OTHER_PLATFORM ${LANECUTTER_DESKTOP_ONLY})
else()
  set(LANECUTTER_OTHER_PLATFORM ${LANECUTTER_WEB_ONLY})
endif()
list(TRANSFORM LANECUTTER_OTHER_PLATFORM PREPEND ${CMAKE_SOURCE_DIR}/)
