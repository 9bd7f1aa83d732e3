// What the web page may ask the running game, for its status line and the
// browser test: the run's report (screen, score, coins...), where an active
// UI object is (to tap it), and running the game's time forward. The page
// reaches them as Module.lanecutter.report(), .centre(name) and
// .advance(seconds) (web/pre.js). The desktop has no page: there this does
// nothing.
#pragma once

namespace engine {
class Runtime;
}  // namespace engine

/// Lets the page reach `runtime`, which must outlive the page's use of it.
void ExposeToPage(engine::Runtime& runtime);
