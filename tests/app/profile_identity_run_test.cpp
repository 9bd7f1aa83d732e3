// Two local profiles on one device against a real verifying lanecutter-server,
// played by the program itself: an installation from before profiles had
// backend users of their own (a device id, its best score and replay, Ada
// logged in) keeps Ada's entry; Cyd, logged in after a logout, is a user of
// his own whose bot game verifies as his; logging out and in as Ada again
// finds her entry as it was.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/io/sqlite_prefs.h"
#include "engine/util/base64.h"
#include "replay_format/replay.h"
#include "services/backend_login.h"
#include "services/game_service.h"
#include "services/sdk/device_id.h"
#include "services/sdk/local_profile_provider.h"
#include "tests/support/backend_server.h"
#include "tests/support/recorded_game.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kDevice = "lc-0123456789abcdef0123456789abcdef";

/// Another player's client: logged in once, reading the board within the token's rate.
struct Reader {
  httplib::Client http;
  std::string token;

  explicit Reader(int port) : http("127.0.0.1", port) {
    const auto r = http.Post("/v1/auth/device", R"({"deviceId": "reader-0000000001", "displayName": "Reader"})",
                             "application/json");
    if (r && r->status == 200) token = nlohmann::json::parse(r->body)["token"];
  }
  nlohmann::json Entries() {
    const auto r = http.Get("/v1/leaderboards/Score_LeaderBoard?count=10", {{"Authorization", "Bearer " + token}});
    return r && r->status == 200 ? nlohmann::json::parse(r->body)["entries"] : nlohmann::json();
  }
  /// The board once it lists `names`, all verified (thirty seconds at most).
  nlohmann::json Listing(const std::vector<std::string>& names) {
    nlohmann::json entries;
    for (int i = 0; i < 60; ++i) {
      entries = Entries();
      std::vector<std::string> listed;
      for (const auto& e : entries.is_array() ? entries : nlohmann::json::array())
        if (e.value("verified", false)) listed.push_back(e["data"]["NAME"]);
      std::sort(listed.begin(), listed.end());
      if (listed == names) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return entries;
  }
};

/// The entry named `name`; null when there is none.
nlohmann::json EntryOf(const nlohmann::json& entries, const std::string& name) {
  for (const auto& e : entries.is_array() ? entries : nlohmann::json::array())
    if (e["data"]["NAME"] == name) return e;
  return nullptr;
}

TEST(ProfileIdentityRunTest, TwoProfilesOnOneDeviceKeepTwoEntriesThroughLogOutsAndGames) {
  testing_support::TempDir dir;
  testing_support::BackendServer server({"--db", (dir / "backend.db").string(), "--verify", "on"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  std::filesystem::create_directories(dir / "config" / "lanecutter");
  std::ofstream(dir / "config" / "lanecutter" / "services.json") << R"({"backend": ")" << server.url() << R"("})";

  // Before the upgrade: Ada's game, posted by this device and ranked.
  const Replay& adasGame = testing_support::RecordedBotGame(7, kDevice);
  const std::string adasReplay = engine::Base64Encode(EncodeReplay(adasGame));
  std::string adaUser;
  {
    httplib::Client device("127.0.0.1", server.port());
    const auto login = device.Post("/v1/auth/device", nlohmann::json{{"deviceId", kDevice}, {"displayName", "Ada"}}.dump(),
                                   "application/json");
    ASSERT_TRUE(login && login->status == 200);
    const auto body = nlohmann::json::parse(login->body);
    adaUser = body["userId"];
    const nlohmann::json post = {
        {"eventKey", "SUBMIT_SCORE"},
        {"attributes", {{"SCORE", adasGame.score}, {"NAME", "Ada"}, {"IMAGE", "aHR0cDovL2EuYi9j"}, {"REPLAY", adasReplay}}}};
    const auto posted = device.Post("/v1/events", {{"Authorization", "Bearer " + body["token"].get<std::string>()}},
                                    post.dump(), "application/json");
    ASSERT_TRUE(posted && posted->status == 200);
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir / "player");
    prefs.SetString(sdk::kDeviceIdKey, kDevice);
    prefs.SetInt(Kivo::NativePlugin::GameService::const_keyBestOnline, adasGame.score);
    prefs.SetString(BackendLogin::const_keyBestScoreReplay, adasReplay);
    prefs.SetString(Kivo::NativePlugin::LocalProfileProvider::const_keyProfile,
                    R"({"id":"6f1c2d9e-0000-4000-8000-00000000ada1","name":"Ada","avatar":1})");
  }
  Reader reader(server.port());
  ASSERT_FALSE(EntryOf(reader.Listing({"Ada"}), "Ada").is_null());

  const auto play = [&](int frames, const std::string& script, const std::string& extra = "") {
    std::ofstream(dir / "script.txt", std::ios::trunc) << script;
    const auto run = testing_support::RunLanecutter("--headless --dt 0.05 --seed 7 --frames " + std::to_string(frames) +
                                                        " --data-dir " + (dir / "player").string() + " --script " +
                                                        (dir / "script.txt").string() + " --report - " + extra,
                                                    (dir / "config").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return testing_support::ReportOf(run);
  };
  // Headless frames take next to no time: the runs that only log in and out
  // go on long enough for the server's answers to arrive.
  constexpr int kLoginFrames = 100000;
  const char* const logInAsCyd = "40 click LogOutButton\n50 click LoginButton\n55 type Cyd\n57 click Avatar3\n"
                                 "60 click LoginOkButton\n";
  // The upgraded game logs Ada in as the same user, then Cyd after a logout.
  const auto first = play(kLoginFrames, logInAsCyd);
  EXPECT_EQ(first["fbName"], "Cyd");
  EXPECT_EQ(first["authenticated"], true);
  EXPECT_TRUE(first["fbScore"].is_null()) << "Cyd has no best of his own yet, not the device's: " << first["fbScore"];

  // Cyd's bot game: bound to Cyd, so its replay verifies as his.
  const auto second = play(6000, "# the bot plays\n", "--bot");
  ASSERT_GE(second["gamesPlayed"], 1);
  EXPECT_EQ(second["fbName"], "Cyd");
  const nlohmann::json both = reader.Listing({"Ada", "Cyd"});
  const nlohmann::json ada = EntryOf(both, "Ada"), cyd = EntryOf(both, "Cyd");
  ASSERT_FALSE(ada.is_null()) << both.dump();
  ASSERT_FALSE(cyd.is_null()) << both.dump();
  EXPECT_EQ(ada["data"]["userId"], adaUser);
  EXPECT_EQ(ada["data"]["SCORE"], adasGame.score);
  EXPECT_NE(cyd["data"]["userId"], adaUser);
  EXPECT_EQ(cyd["data"]["SCORE"], second["fbScore"]);
  EXPECT_EQ(cyd["verified"], true);

  // Logging out and in as Ada again is Ada's user with her entry; Cyd's stays his.
  const auto third = play(kLoginFrames, "40 click LogOutButton\n50 click LoginButton\n55 type Ada\n57 click Avatar1\n"
                               "60 click LoginOkButton\n");
  EXPECT_EQ(third["fbName"], "Ada");
  EXPECT_EQ(third["fbScore"], adasGame.score);
  const nlohmann::json after = reader.Listing({"Ada", "Cyd"});
  ASSERT_EQ(after.size(), 2u) << after.dump();
  EXPECT_EQ(EntryOf(after, "Ada")["data"]["userId"], adaUser);
  EXPECT_EQ(EntryOf(after, "Ada")["data"]["SCORE"], adasGame.score);
  EXPECT_EQ(EntryOf(after, "Cyd")["data"]["userId"], cyd["data"]["userId"]);
  EXPECT_EQ(EntryOf(after, "Cyd")["data"]["SCORE"], cyd["data"]["SCORE"]);
}

}  // namespace
