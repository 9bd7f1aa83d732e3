#include <emscripten.h>

#include <memory>
#include <string>

#include "app/bot/bot_player.h"
#include "run/game_session.h"
#include "app/page_hooks.h"
#include "app/report.h"
#include "run/run_record.h"
#include "run/synthetic_taps.h"
#include "engine/runtime/runtime.h"

namespace {

struct PageRun {
  engine::Runtime* runtime = nullptr;
  GameSession* session = nullptr;
};

// The one run of the page: the page's calls come from outside the game, so
// they find it here.
PageRun page;

int GamesPlayed() {
  const RunRecord* record = page.runtime->scene().FindObjectOfType<RunRecord>();
  return record ? record->gamesPlayed() : 0;
}

}  // namespace

void ExposeToPage(engine::Runtime& runtime, GameSession& session) { page = {&runtime, &session}; }

extern "C" {

/// The report as JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* lanecutter_report() {
  static std::string text;
  text = page.runtime ? BuildReport(*page.runtime, page.runtime->scene().time().frameCount()).dump() : "null";
  return text.c_str();
}

/// 1 when an active object of that name is up (asking never logs).
EMSCRIPTEN_KEEPALIVE int lanecutter_shown(const char* name) {
  return page.runtime && page.runtime->scene().Find(name) ? 1 : 0;
}

/// Writes the centre of the named active UI object, in drawable pixels, to
/// xy[0], xy[1]; 0 when there is none.
EMSCRIPTEN_KEEPALIVE int lanecutter_centre(const char* name, float* xy) {
  if (!page.runtime) return 0;
  const auto at = ActiveUiCentre(page.runtime->scene(), name);
  if (!at) return 0;
  xy[0] = at->x;
  xy[1] = at->y;
  return 1;
}

/// Runs up to `seconds` of the game at once, in frames of a tenth of a
/// second (the longest the clock takes). With `bot` the automatic player
/// plays them and they end at the next game over.
EMSCRIPTEN_KEEPALIVE void lanecutter_advance(double seconds, int bot) {
  if (!page.session) return;
  if (bot)
    page.session->SetDriver(
        std::make_unique<BotPlayer>(page.runtime->scene(), page.runtime->screen(), page.session->taps()));
  const int gamesBefore = GamesPlayed();
  constexpr float kFrame = 0.1f;
  for (double left = seconds; left > 0 && !(bot && GamesPlayed() > gamesBefore); left -= kFrame)
    page.session->Step(kFrame);
  page.session->SetDriver(nullptr);
}

}  // extern "C"
