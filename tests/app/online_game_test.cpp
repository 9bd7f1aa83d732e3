// A whole game against a real lanecutter-server: the game's runtime with the
// HTTP backend, a profile (as the social login leaves it), the bot playing a
// game to its end, and the player's name and best score on the server's
// leaderboard as any other client reads it; also after the server restarted
// with an empty store in the middle.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/bot/bot_player.h"
#include "run/game_session.h"
#include "content/game_scene.h"
#include "engine/runtime/runtime.h"
#include "engine/util/base64.h"
#include "screens/ui_manager.h"
#include "services/game_service.h"
#include "services/login_state.h"
#include "services/sdk/backend_choice.h"
#include "tests/support/backend_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

/// The leaderboard's entries as another player's client reads them.
nlohmann::json LeaderboardOf(const testing_support::BackendServer& server) {
  httplib::Client reader("127.0.0.1", server.port());
  const auto login = reader.Post("/v1/auth/device", R"({"deviceId": "reader-0000000001", "displayName": "Reader"})",
                                 "application/json");
  if (!login || login->status != 200) return nullptr;
  const std::string token = nlohmann::json::parse(login->body)["token"];
  const auto board = reader.Get("/v1/leaderboards/Score_LeaderBoard?count=10", {{"Authorization", "Bearer " + token}});
  if (!board || board->status != 200) return nullptr;
  return nlohmann::json::parse(board->body)["entries"];
}

TEST(OnlineGameTest, TheBotsBestScoreReachesTheServersLeaderboardUnderTheProfileName) {
  testing_support::TempDir dir;
  testing_support::BackendServer server({"--db", (dir / "backend.db").string()});
  ASSERT_TRUE(server.ok()) << server.process().output();

  engine::RuntimeOptions options;
  options.headless = true;
  options.seed = 7;
  options.dataDirectory = dir / "player";
  engine::Runtime runtime(options);
  sdk::ProvidedBackend backend(runtime.scene(),
                               sdk::MakeBackendSdk(server.url(), *options.dataDirectory, runtime.web(), runtime.prefs()));
  ASSERT_NE(backend.get(), nullptr);
  GameSession session(runtime, BuildGameScene);
  session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));

  LoginState& login = runtime.scene().session().Get<LoginState>();
  login.profileName = "Ann";
  login.profileImage = engine::Base64Encode(backend.get()->AvatarAddress(0));

  // One game of 180 s at 20 frames a second, with room for bombs' penalties;
  // then frames until the game-over post has been answered.
  const char* const best = Kivo::NativePlugin::GameService::const_keyBestOnline;
  for (int frame = 0; frame < 5000 && !runtime.prefs().HasKey(UiManager::const_keyBestScore); ++frame) session.Step(0.05f);
  ASSERT_TRUE(runtime.prefs().HasKey(UiManager::const_keyBestScore)) << "the bot did not finish a game";
  for (int frame = 0; frame < 2000 && backend.get()->eventsAccepted() < 2; ++frame) {
    session.Step(0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(login.authenticated);
  EXPECT_EQ(backend.get()->eventsAccepted(), 2);  // the login's post and the game's
  const int bestScore = runtime.prefs().GetInt(best);
  EXPECT_GT(bestScore, 0);
  EXPECT_EQ(bestScore, runtime.prefs().GetInt(UiManager::const_keyBestScore));

  const auto entries = LeaderboardOf(server);
  ASSERT_TRUE(entries.is_array()) << "the leaderboard could not be read";
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["data"]["NAME"], "Ann");
  EXPECT_EQ(entries[0]["data"]["SCORE"], bestScore);
  EXPECT_EQ(entries[0]["data"]["userId"], login.userId);
  EXPECT_EQ(*engine::Base64Decode(entries[0]["data"]["IMAGE"].get<std::string>()), server.url() + "/v1/avatars/0.png");
}

TEST(OnlineGameTest, AServerRestartedWithAnEmptyStoreGetsTheBestBackWithinOneGame) {
  testing_support::TempDir dir;
  auto server = std::make_unique<testing_support::BackendServer>(
      std::vector<std::string>{"--db", (dir / "before.db").string()});
  ASSERT_TRUE(server->ok()) << server->process().output();
  engine::RuntimeOptions options;
  options.headless = true;
  options.seed = 7;
  options.dataDirectory = dir / "player";
  engine::Runtime runtime(options);
  sdk::ProvidedBackend backend(runtime.scene(),
                               sdk::MakeBackendSdk(server->url(), *options.dataDirectory, runtime.web(), runtime.prefs()));
  GameSession session(runtime, BuildGameScene);
  session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
  LoginState& login = runtime.scene().session().Get<LoginState>();
  login.profileName = "Ann";
  login.profileImage = engine::Base64Encode(backend.get()->AvatarAddress(0));
  for (int frame = 0; frame < 400 && !login.authenticated; ++frame) session.Step(0.05f);
  ASSERT_TRUE(login.authenticated);
  const std::string firstUser = login.userId;

  // The same address, a store that knows neither the session nor the player.
  const int port = server->port();
  server.reset();
  server = std::make_unique<testing_support::BackendServer>(
      std::vector<std::string>{"--db", (dir / "after.db").string(), "--port", std::to_string(port)});
  ASSERT_TRUE(server->ok()) << server->process().output();

  for (int frame = 0; frame < 5000 && !runtime.prefs().HasKey(UiManager::const_keyBestScore); ++frame) session.Step(0.05f);
  ASSERT_TRUE(runtime.prefs().HasKey(UiManager::const_keyBestScore)) << "the bot did not finish a game";
  for (int frame = 0; frame < 2000 && backend.get()->eventsAccepted() < 2; ++frame) {
    session.Step(0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(backend.get()->eventsAccepted(), 2);  // the login's post and the game's, sent again after a new login
  const auto entries = LeaderboardOf(*server);
  ASSERT_TRUE(entries.is_array()) << "the leaderboard could not be read";
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["data"]["NAME"], "Ann");
  EXPECT_EQ(entries[0]["data"]["SCORE"], runtime.prefs().GetInt(UiManager::const_keyBestScore));
  EXPECT_EQ(entries[0]["data"]["userId"], login.userId);  // the board's own row finds the new user
  EXPECT_NE(login.userId, firstUser);
}

TEST(OnlineGameTest, AScriptedLoginAndTheBotsGameReachTheServerThroughTheProgramsOwnSettings) {
  testing_support::TempDir dir;
  // A verifying server: the game's post carries its replay, played again before the score is ranked.
  testing_support::BackendServer server({"--db", (dir / "backend.db").string(), "--verify", "on"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  std::filesystem::create_directories(dir / "config" / "lanecutter");
  std::ofstream(dir / "config" / "lanecutter" / "services.json") << R"({"backend": ")" << server.url() << R"("})";
  // The script logs in on home; the bot presses play a second later and plays.
  // A logged-in player's game is bound to this device's own id, so its length
  // varies from run to run: 300 s of frames see it end.
  std::ofstream(dir / "script.txt") << "2 click LoginButton\n3 type Ann\n4 click Avatar2\n5 click LoginOkButton\n";
  const auto run = testing_support::RunLanecutter("--headless --frames 6000 --dt 0.05 --seed 7 --data-dir " +
                                                      (dir / "player").string() + " --bot --script " +
                                                      (dir / "script.txt").string() + " --report -",
                                                  (dir / "config").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto report = testing_support::ReportOf(run);
  ASSERT_GE(report["gamesPlayed"], 1);
  EXPECT_EQ(report["fbName"], "Ann");
  EXPECT_EQ(report["authenticated"], true);
  EXPECT_EQ(report["scoresPosted"], 2);  // the login's post and the game's
  EXPECT_EQ(report["fbScore"], report["bestScore"]);

  nlohmann::json entries;
  // Thirty seconds at most, each read a login within the server's rate for one address.
  for (int i = 0; i < 60 && !(entries.is_array() && entries.size() == 1); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    entries = LeaderboardOf(server);
  }
  ASSERT_TRUE(entries.is_array());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["verified"], true);
  EXPECT_EQ(entries[0]["data"]["NAME"], "Ann");
  EXPECT_EQ(entries[0]["data"]["SCORE"], report["bestScore"]);
  EXPECT_EQ(*engine::Base64Decode(entries[0]["data"]["IMAGE"].get<std::string>()), server.url() + "/v1/avatars/2.png");
}

TEST(OnlineGameTest, WithTheEmbeddedBackendAndNoProfileTheBestWaitsForALogin) {
  // The script presses play, the bot plays the rest; no profile, so no login.
  testing_support::TempDir dir;
  std::ofstream(dir / "script.txt") << "5 click PlayButton\n";
  const auto run = testing_support::RunLanecutter("--headless --frames 4400 --dt 0.05 --seed 7 --data-dir " +
                                                  dir.path().string() + " --bot --script " +
                                                  (dir / "script.txt").string() + " --report -");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto report = testing_support::ReportOf(run);
  EXPECT_GE(report["gamesPlayed"], 1);
  EXPECT_EQ(report["authenticated"], false);
  EXPECT_EQ(report["scoresPosted"], 0);
  EXPECT_EQ(report["fbScore"], report["bestScore"]);
  EXPECT_TRUE(std::filesystem::exists(dir / "backend.db"));
}

}  // namespace
