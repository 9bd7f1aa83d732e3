// The JSON report of a run, written at its end with --report. Keys never
// change meaning once they exist; later features add keys. The game's
// figures come from its own components in the scene and are null where the
// scene has none (a test's scene without a game).
//
//   frames, time, timeScale   the run: frames asked for, scene time, time scale
//   screen                    what the player sees: "home", "play", "pause", "gameover"
//   isPlaying, score, fruit, combo, coinLevel, coinTotal   the game manager's
//   bestScore                 the stored "BestScore", null when absent
//   timeLeft                  the game clock's seconds left
//   gamesPlayed               games that reached game over in this run
//   jumps                     jumps started by the heroes in this run
//   characterActive, placeActive   the hero and the place chosen in the shop
//   fbName                    the social profile's first name, "" before a profile
//   loggedIn                  whether the social network has someone logged in
//   shares                    share dialogs opened in this run
//   poolCreated               instances created by all object pools
//   textureBytes              resident texture memory
//   frameStats                the program's own work per frame in ms: p50, p99, max
//                             (main-thread CPU time in the window, wall time
//                             headless), and fps in the window with jitterP99
//                             (ms from the paced period, 99 % of the frame
//                             intervals); the only figures that differ
//                             between replays of a run
//   leaderboard               the leaderboard panel as drawn (texts), null while closed:
//                             {"rows": [{"rank", "name", "score"}...], "me": {"rank",
//                             "score"} or null, "notFound", "connecting", "unreachable",
//                             "standing" ("You: #12 of 340", null until known), "alone"
//                             (the player's entry is the only one)}
//   linksOpened               links opened (headless: recorded) during the run, in order
//   adsShown, rewardsGranted, crossPromo   the adverts (see app/advert_report.h)
#pragma once

#include <nlohmann/json.hpp>

#include "engine/runtime/runtime.h"

nlohmann::json BuildReport(engine::Runtime& runtime, int64_t frames);
