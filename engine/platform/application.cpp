/*
 * Hands link, buzz and cache-freeing requests on to the objects and functions that do the work,
 * and fixes the build's platform at compile time.
 */
#include "engine/platform/application.h"

#include <algorithm>

#include "engine/io/resources.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/vibration.h"

namespace engine {

RuntimePlatform Application::BuildPlatform() {
#if defined(__EMSCRIPTEN__)
  return RuntimePlatform::WebGLPlayer;
#elif defined(__ANDROID__)
  return RuntimePlatform::Android;
#else
  // Any target that is neither Emscripten nor Android reports this value.
  return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::OpenURL(std::string_view url) { return links_.OpenURL(url); }

void Application::Vibrate(int milliseconds) {
  ++vibrations_;
  // Zero or a negative length becomes 1, and 5000 becomes 1000.
  if (deviceFeedback_) VibrateDevice(std::clamp(milliseconds, 1, 1000));
}

size_t Application::CollectGarbage() { return resources_.UnloadUnusedAssets(); }

}  // namespace engine
