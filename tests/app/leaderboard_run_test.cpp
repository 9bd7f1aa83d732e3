// The leaderboard panel in whole games: with the embedded backend, a game
// played by the bot and then the panel opened from game over, the README's
// scripted look within its few frames, and one script giving one report
// however often it runs; with a real lanecutter-server, two players in two
// data directories, the second logging in through the leaderboard button
// and finding both.
#include <gtest/gtest.h>

#include <optional>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "app/bot/bot_player.h"
#include "run/game_session.h"
#include "app/report.h"
#include "run/synthetic_taps.h"
#include "content/game_scene.h"
#include "engine/runtime/runtime.h"
#include "engine/util/base64.h"
#include "screens/ui_manager.h"
#include "services/item_leader_board.h"
#include "services/login_state.h"
#include "services/my_leader_board.h"
#include "services/sdk/backend_choice.h"
#include "tests/support/backend_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(LeaderboardRunTest, AfterTheBotsGameThePanelFromGameOverShowsThePlayersRowAndItsAvatar) {
  testing_support::TempDir dir;
  engine::RuntimeOptions options;
  options.headless = true;
  options.seed = 7;
  options.dataDirectory = dir.path();
  engine::Runtime runtime(options);
  sdk::ProvidedBackend backend(runtime.scene(),
                               sdk::MakeBackendSdk("embedded", dir.path(), runtime.web(), runtime.prefs()));
  ASSERT_NE(backend.get(), nullptr);
  GameSession session(runtime, BuildGameScene);
  session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
  LoginState& login = runtime.scene().session().Get<LoginState>();
  login.profileName = "Ann";
  login.profileImage = engine::Base64Encode(backend.get()->AvatarAddress(1));
  // The login (synced to disk by the backend's worker) lands before the
  // bot's game ends, as it does in any real game of more than a moment.
  for (int frame = 0; frame < 500 && !login.authenticated; ++frame) {
    session.Step(0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(login.authenticated) << "the embedded backend did not log the player in";

  for (int frame = 0; frame < 5000 && !runtime.prefs().HasKey(UiManager::const_keyBestScore); ++frame)
    session.Step(0.05f);
  ASSERT_TRUE(runtime.prefs().HasKey(UiManager::const_keyBestScore)) << "the bot did not finish a game";
  session.SetDriver(nullptr);  // the bot would replay
  // The game-over advert comes first; it is skipped once it may be.
  std::optional<engine::Vec2> skip;
  for (int frame = 0; frame < 400 && !(skip = ActiveUiCentre(runtime.scene(), "AdSkipButton")); ++frame)
    session.Step(0.05f);
  ASSERT_TRUE(skip) << "no advert to skip at game over";
  session.taps().Tap(*skip);
  // The game-over panel the advert uncovers takes taps once it has settled again.
  for (int frame = 0; frame < 16; ++frame) session.Step(0.05f);
  EXPECT_TRUE(BuildReport(runtime, session.frames())["leaderboard"].is_null());

  const auto button = ActiveUiCentre(runtime.scene(), "LeaderboardButton");
  ASSERT_TRUE(button) << "no leaderboard button on game over";
  session.taps().Tap(*button);
  nlohmann::json report;
  for (int frame = 0; frame < 500; ++frame) {  // the embedded backend answers from its own thread
    session.Step(0.05f);
    report = BuildReport(runtime, session.frames());
    if (report["leaderboard"].is_object() && report["leaderboard"]["me"].is_object()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(report["leaderboard"].is_object()) << report.dump();
  EXPECT_EQ(report["screen"], "gameover");
  EXPECT_EQ(report["leaderboard"]["rows"], nlohmann::json::array());
  EXPECT_EQ(report["leaderboard"]["me"],
            (nlohmann::json{{"rank", "1"}, {"score", std::to_string(report["bestScore"].get<int>())}}));
  EXPECT_EQ(report["leaderboard"]["notFound"], false);
  const engine::SceneObject* meRow = runtime.scene().Find("MeRow");
  ASSERT_NE(meRow, nullptr);
  for (int frame = 0; frame < 500 && !meRow->GetComponent<ItemLeaderBoard>()->hasAvatar(); ++frame) {
    session.Step(0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(meRow->GetComponent<ItemLeaderBoard>()->hasAvatar()) << "the packed avatar did not load";

  const auto close = ActiveUiCentre(runtime.scene(), "LeaderboardCloseButton");
  ASSERT_TRUE(close);
  session.taps().Tap(*close);
  for (int frame = 0; frame < 10; ++frame) session.Step(0.05f);
  report = BuildReport(runtime, session.frames());
  EXPECT_TRUE(report["leaderboard"].is_null());
  EXPECT_EQ(runtime.scene().Find("LeaderboardPanel"), nullptr) << "the panel is still up";
}

TEST(LeaderboardRunTest, TwoPlayersOnAServerTheSecondLogsInThroughThePanelAndFindsBoth) {
  testing_support::TempDir dir;
  testing_support::BackendServer server({"--db", (dir / "backend.db").string()});
  ASSERT_TRUE(server.ok()) << server.process().output();
  std::filesystem::create_directories(dir / "config" / "lanecutter");
  std::ofstream(dir / "config" / "lanecutter" / "services.json") << R"({"backend": ")" << server.url() << R"("})";
  // Each its own seed: a fresh headless data directory is the device its seed makes.
  const auto play = [&](const std::string& player, const std::string& script, int frames, bool bot) {
    std::ofstream(dir / (player + ".txt")) << script;
    return testing_support::RunLanecutter(
        "--headless --frames " + std::to_string(frames) + " --dt 0.05 --seed " + (player == "ann" ? "7" : "8") +
            " --data-dir " + (dir / player).string() +
            (bot ? " --bot" : "") + " --script " + (dir / (player + ".txt")).string() + " --report -",
        (dir / "config").string());
  };

  // Ann logs in on home and the bot plays a game: her best goes to the server.
  const auto ann = play("ann", "2 click LoginButton\n3 type Ann\n4 click Avatar2\n5 click LoginOkButton\n", 6000, true);
  ASSERT_EQ(ann.exitCode, 0) << ann.output;
  const auto annReport = testing_support::ReportOf(ann);
  ASSERT_GE(annReport["gamesPlayed"], 1);
  const int annBest = annReport["fbScore"];
  ASSERT_GT(annBest, 0);

  // Bo opens the leaderboard before any login: the panel connects, the
  // login dialog comes up over it, and once he is in, the panel lists Ann
  // and pins Bo's own entry below.
  const auto bo =
      play("bo", "2 click LeaderboardButton\n3 type Bo\n4 click Avatar1\n5 click LoginOkButton\n", 6000, false);
  ASSERT_EQ(bo.exitCode, 0) << bo.output;
  const auto board = testing_support::ReportOf(bo)["leaderboard"];
  ASSERT_TRUE(board.is_object()) << bo.output;
  EXPECT_EQ(board["connecting"], false);
  EXPECT_EQ(board["rows"], (nlohmann::json{{{"rank", "1"}, {"name", "Ann"}, {"score", std::to_string(annBest)}}}));
  EXPECT_EQ(board["me"], (nlohmann::json{{"rank", "2"}, {"score", "0"}}));
  EXPECT_EQ(board["notFound"], false);
}

TEST(LeaderboardRunTest, TheReadmesScriptedLookShowsTheBoardWithinItsFrames) {
  testing_support::TempDir dir;
  std::ofstream(dir / "look.txt") << "2 click LeaderboardButton\n3 type Ann\n4 click Avatar2\n5 click LoginOkButton\n";
  const auto run = testing_support::RunLanecutter("--headless --frames 20 --data-dir " + (dir / "player").string() +
                                                  " --script " + (dir / "look.txt").string() + " --report -");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto board = testing_support::ReportOf(run)["leaderboard"];
  ASSERT_TRUE(board.is_object()) << run.output;
  EXPECT_EQ(board["connecting"], false);
  EXPECT_EQ(board["me"], (nlohmann::json{{"rank", "1"}, {"score", "0"}}));  // the login's post of no best yet
}

TEST(LeaderboardRunTest, OneLoginAndGameScriptGivesOneReportOnFreshDataDirectories) {
  testing_support::TempDir dir;
  std::ofstream(dir / "login.txt") << "2 click LoginButton\n3 type Ann\n4 click Avatar2\n5 click LoginOkButton\n";
  // Five at once, on a machine as busy as that makes it.
  std::vector<std::future<testing_support::ProgramResult>> runs;
  for (int i = 0; i < 5; ++i)
    runs.push_back(std::async(std::launch::async, [&dir, i] {
      return testing_support::RunLanecutter("--headless --frames 4000 --dt 0.05 --seed 2 --bot --data-dir " +
                                            (dir / ("player" + std::to_string(i))).string() + " --script " +
                                            (dir / "login.txt").string() + " --report -");
    }));
  std::vector<nlohmann::json> reports;
  for (auto& run : runs) {
    const auto result = run.get();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    reports.push_back(testing_support::ReportOf(result));
    reports.back().erase("frameStats");
  }
  EXPECT_EQ(reports[0]["authenticated"], true);
  EXPECT_GE(reports[0]["gamesPlayed"], 1);
  EXPECT_EQ(reports[0]["scoresPosted"], 2);  // the login's post and the game's
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_EQ(reports[i], reports[0]) << "run " << i;
}

}  // namespace
