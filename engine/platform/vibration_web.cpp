// The browser's Vibration API, where the page has it (phones' browsers;
// not Safari, nor desktops without a motor).
#include <emscripten.h>

#include "engine/platform/vibration.h"

namespace engine {
namespace {

EM_JS(void, BrowserVibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

void VibrateDevice(int milliseconds) { BrowserVibrate(milliseconds); }

}  // namespace engine
