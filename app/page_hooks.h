// What the web page may ask the running game, for its status line and the
// browser test: the run's report (screen, score, coins...), where an active
// UI object is (to tap it) or whether one is up, and running the game's
// time forward, played by the automatic player if asked. The page reaches
// them as Module.lanecutter.report(), .centre(name), .shown(name) and
// .advance(seconds, bot)
// (web/pre.js). The desktop has no page: there this does nothing.
#pragma once

namespace engine {
class Runtime;
}  // namespace engine

class GameSession;

/// Lets the page reach the run, which must outlive the page's use of it.
void ExposeToPage(engine::Runtime& runtime, GameSession& session);
