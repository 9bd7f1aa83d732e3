// The player's standing in the real program: against a real lanecutter-server
// whose board holds 339 other players, a player ranked 12th sees the top ten,
// "You: #12 of 340" and their own row; with the embedded backend on a fresh
// installation, the lone player is told so and offered INVITE FRIENDS.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/sqlite_store.h"
#include "engine/io/sqlite_prefs.h"
#include "services/game_service.h"
#include "services/sdk/local_profile_provider.h"
#include "tests/support/backend_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

/// The report of a run on `dir`/player that opens the leaderboard; the
/// frames give the backend's answers time to arrive (headless frames take
/// next to none).
nlohmann::json BoardOf(const testing_support::TempDir& dir, const std::string& configHome) {
  std::ofstream(dir / "script.txt") << "2 click LeaderboardButton\n";
  const auto run = testing_support::RunLanecutter("--headless --dt 0.05 --frames 100000 --data-dir " +
                                                      (dir / "player").string() + " --script " +
                                                      (dir / "script.txt").string() + " --report -",
                                                  configHome);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return testing_support::ReportOf(run);
}

void LogInAs(const testing_support::TempDir& dir, const std::string& name, int best) {
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir / "player");
  prefs.SetString(Kivo::NativePlugin::LocalProfileProvider::const_keyProfile,
                  R"({"id":"1b2c3d4e-0000-4000-8000-000000000001","name":")" + name + R"(","avatar":0})");
  prefs.SetInt(Kivo::NativePlugin::GameService::const_keyBestOnline, best);
}

TEST(LeaderboardStandingRunTest, OutsideTheTopTenThePanelShowsTheRankOfAllAndTheOwnRow) {
  testing_support::TempDir dir;
  {
    backend::SqliteStore store(dir / "backend.db", 0);
    for (int i = 0; i < 339; ++i)  // eleven above 4000, the rest below
      store.SubmitScore("Score_LeaderBoard", "seed-" + std::to_string(i), i < 11 ? 9000 - i : 3000 - i, "P" + std::to_string(i),
                        "aHR0cDovL2EuYi9j");
  }
  testing_support::BackendServer server({"--db", (dir / "backend.db").string()});
  ASSERT_TRUE(server.ok()) << server.process().output();
  std::filesystem::create_directories(dir / "config" / "lanecutter");
  std::ofstream(dir / "config" / "lanecutter" / "services.json") << R"({"backend": ")" << server.url() << R"("})";
  LogInAs(dir, "Ada", 4000);

  const auto report = BoardOf(dir, (dir / "config").string());
  const auto& board = report["leaderboard"];
  ASSERT_TRUE(board.is_object()) << report.dump();
  ASSERT_EQ(board["rows"].size(), 10u) << board.dump();
  EXPECT_EQ(board["rows"][0], (nlohmann::json{{"rank", "1"}, {"name", "P0"}, {"score", "9000"}}));
  EXPECT_EQ(board["standing"], "You: #12 of 340");
  EXPECT_EQ(board["me"], (nlohmann::json{{"rank", "12"}, {"score", "4000"}}));
  EXPECT_EQ(board["alone"], false);
}

TEST(LeaderboardStandingRunTest, AloneOnTheEmbeddedBoardThePanelSaysSoAndOffersAnInvitation) {
  testing_support::TempDir dir;
  LogInAs(dir, "Ada", 120);
  const auto report = BoardOf(dir, "");
  const auto& board = report["leaderboard"];
  ASSERT_TRUE(board.is_object()) << report.dump();
  EXPECT_EQ(board["rows"], nlohmann::json::array());
  EXPECT_EQ(board["me"], (nlohmann::json{{"rank", "1"}, {"score", "120"}}));
  EXPECT_EQ(board["alone"], true);
  EXPECT_EQ(board["standing"], "You: #1 of 1");
  EXPECT_EQ(board["notFound"], false);
}

}  // namespace
