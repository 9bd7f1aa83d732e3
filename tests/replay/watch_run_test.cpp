// Watching leaderboard entries' replays in whole runs against a real
// lanecutter-server: a verified game plays over the panel and hands back to
// it at its end; a replay of other game content and a failed download are
// refused with their line on the panel.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "replay_format/replay.h"
#include "engine/util/base64.h"
#include "tests/support/backend_server.h"
#include "tests/support/recorded_game.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

/// Runs the program for one player against `server`, its script written first.
class Players {
 public:
  Players(const testing_support::TempDir& dir, const testing_support::BackendServer& server) : dir_(dir) {
    std::filesystem::create_directories(dir / "config" / "lanecutter");
    std::ofstream(dir / "config" / "lanecutter" / "services.json") << R"({"backend": ")" << server.url() << R"("})";
  }
  /// Each player's run has a seed of its own: a fresh headless data
  /// directory is the device its seed makes.
  testing_support::ProgramResult Play(const std::string& player, const std::string& script, int frames,
                                      bool bot = false) {
    std::ofstream(dir_ / (player + ".txt")) << script;
    return testing_support::RunLanecutter("--headless --frames " + std::to_string(frames) + " --dt 0.05 --seed " +
                                              std::to_string(seed_++) + " --data-dir " + (dir_ / player).string() +
                                              (bot ? " --bot" : "") + " --script " +
                                              (dir_ / (player + ".txt")).string() + " --report -",
                                          (dir_ / "config").string());
  }

 private:
  const testing_support::TempDir& dir_;
  uint64_t seed_ = 7;
};

/// Bo logs in through the leaderboard button, then presses `button`.
std::string BoWatches(const std::string& button) {
  return "2 click LeaderboardButton\n3 type Bo\n4 click Avatar1\n5 click LoginOkButton\n60 click " + button + "\n";
}

TEST(WatchRunTest, AVerifiedGamePlaysOverThePanelAndHandsBackToItAtItsEnd) {
  testing_support::TempDir dir;
  testing_support::BackendServer server({"--db", (dir / "backend.db").string()});
  ASSERT_TRUE(server.ok()) << server.process().output();
  Players players(dir, server);
  const auto ann = players.Play("ann", "2 click LoginButton\n3 type Ann\n4 click Avatar2\n5 click LoginOkButton\n",
                                6000, true);
  ASSERT_EQ(ann.exitCode, 0) << ann.output;
  const int annBest = testing_support::ReportOf(ann)["fbScore"];

  // Half-way through, the replay plays over the panel, which stays open beneath.
  const auto midway = players.Play("bo", BoWatches("WatchReplay1"), 1500);
  ASSERT_EQ(midway.exitCode, 0) << midway.output;
  const auto watching = testing_support::ReportOf(midway);
  ASSERT_TRUE(watching["replayWatched"].is_object()) << midway.output;
  EXPECT_GT(watching["replayWatched"]["framesShown"], 1000);
  EXPECT_LT(watching["replayWatched"]["framesShown"], watching["replayWatched"]["frames"]);
  EXPECT_LE(watching["replayWatched"]["score"], annBest);
  EXPECT_TRUE(watching["leaderboard"].is_object());

  // Played to its game over, it closes by itself and the panel is back.
  const auto after = players.Play("bo2", BoWatches("WatchReplay1"), 8000);
  ASSERT_EQ(after.exitCode, 0) << after.output;
  const auto back = testing_support::ReportOf(after);
  EXPECT_TRUE(back["replayWatched"].is_null());
  ASSERT_TRUE(back["leaderboard"].is_object());
  EXPECT_TRUE(back["leaderboard"]["replayNote"].is_null());
  EXPECT_NE(after.output.find("Watching a replay of"), std::string::npos);
}

TEST(WatchRunTest, AReplayOfOtherContentAndAFailedDownloadAreRefusedOnThePanel) {
  testing_support::TempDir dir;
  // Unverified, so that entries whose replays this game cannot play are listed.
  testing_support::BackendServer server({"--db", (dir / "backend.db").string(), "--verify", "off"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  httplib::Client http("127.0.0.1", server.port());
  const auto post = [&](const std::string& device, int score, const std::string* replay) {
    const auto login = http.Post("/v1/auth/device", nlohmann::json{{"deviceId", device}, {"displayName", device}}.dump(),
                                 "application/json");
    ASSERT_TRUE(login && login->status == 200);
    const std::string token = nlohmann::json::parse(login->body)["token"];
    nlohmann::json attributes = {{"SCORE", score}, {"NAME", device}, {"IMAGE", "aHR0cDovL2EuYi9j"}};
    if (replay) attributes["REPLAY"] = engine::Base64Encode(*replay);
    const auto r = http.Post("/v1/events", {{"Authorization", "Bearer " + token}},
                             nlohmann::json{{"eventKey", "SUBMIT_SCORE"}, {"attributes", attributes}}.dump(),
                             "application/json");
    ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
  };
  Replay foreign = testing_support::RecordedBotGame(7);
  foreign.contentVersion ^= 1;
  const std::string foreignFile = EncodeReplay(foreign);
  post("device-foreign-0001", 200, &foreignFile);
  post("device-noreplay-001", 100, nullptr);

  Players players(dir, server);
  const struct {
    const char* button;
    const char* note;
  } cases[] = {
      {"WatchReplay1", "This replay was recorded with another version of the game and cannot be shown"},
      {"WatchReplay2", "The replay could not be downloaded"},
  };
  for (const auto& c : cases) {
    const auto bo = players.Play(std::string("bo-") + c.button, BoWatches(c.button), 120);
    ASSERT_EQ(bo.exitCode, 0) << bo.output;
    const auto report = testing_support::ReportOf(bo);
    EXPECT_TRUE(report["replayWatched"].is_null()) << c.button;
    ASSERT_TRUE(report["leaderboard"]["replayNote"].is_string()) << c.button << ": " << bo.output;
    EXPECT_EQ(report["leaderboard"]["replayNote"].get<std::string>().rfind(c.note, 0), 0u)
        << c.button << ": " << report["leaderboard"]["replayNote"];
  }
}

}  // namespace
