#include <emscripten.h>

#include <string>

#include "app/page_hooks.h"
#include "app/report.h"
#include "app/synthetic_taps.h"
#include "engine/runtime/runtime.h"

namespace {

// The one runtime of the page: the page's calls come from outside the game,
// so they find it here.
engine::Runtime* pageRuntime = nullptr;

}  // namespace

void ExposeToPage(engine::Runtime& runtime) { pageRuntime = &runtime; }

extern "C" {

/// The report as JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* lanecutter_report() {
  static std::string text;
  text = pageRuntime ? BuildReport(*pageRuntime, pageRuntime->scene().time().frameCount()).dump() : "null";
  return text.c_str();
}

/// Writes the centre of the named active UI object, in drawable pixels, to
/// xy[0], xy[1]; 0 when there is none.
EMSCRIPTEN_KEEPALIVE int lanecutter_centre(const char* name, float* xy) {
  if (!pageRuntime) return 0;
  const auto at = ActiveUiCentre(pageRuntime->scene(), name);
  if (!at) return 0;
  xy[0] = at->x;
  xy[1] = at->y;
  return 1;
}

/// Runs `seconds` of the game at once, in steps of a tenth of a second.
EMSCRIPTEN_KEEPALIVE void lanecutter_advance(double seconds) {
  if (!pageRuntime) return;
  for (double left = seconds; left > 0; left -= 0.1) pageRuntime->Step(0.1f);
}

}  // extern "C"
