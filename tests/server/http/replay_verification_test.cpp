// A verifying lanecutter-server as a real process: a player posts a bot game
// and another posts the downloaded copy as his own (with her score and with
// a forged one), and only the honest one is ranked; the replay route says where each stands; a flood of posts past the
// queue's bound is answered 503 with a Retry-After; posts still pending at a
// stop are verified after the restart; on PostgreSQL, a post whose server
// dies before verifying it is verified by another server.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "replay_format/replay.h"
#include "engine/util/base64.h"
#include "tests/support/backend_server.h"
#include "tests/support/recorded_game.h"
#include "tests/support/temp_dir.h"
#include "tests/support/throwaway_postgres.h"

namespace {

// One logged-in device with its own connection and token, so that two players can act side by side
// against the same server.
struct Player {
  httplib::Client http;
  std::string token, userId;

  // Logs in at once. A failed login is recorded as a test failure and leaves token and userId
  // empty.
  Player(int port, const std::string& device, const std::string& name) : http("127.0.0.1", port) {
    const auto r = http.Post("/v1/auth/device",
                             nlohmann::json{{"deviceId", device}, {"displayName", name}}.dump(), "application/json");
    EXPECT_TRUE(r && r->status == 200);
    // EXPECT_TRUE does not stop the constructor, so it has to leave here before it reads a body
    // that may not exist.
    if (!r || r->status != 200) return;
    const auto body = nlohmann::json::parse(r->body);
    token = body["token"];
    userId = body["userId"];
  }
  httplib::Headers auth() const { return {{"Authorization", "Bearer " + token}}; }

  httplib::Result Post(int64_t score, const std::string& name, const std::string& replay) {
    // An encoded replay is binary and JSON strings must be valid UTF-8, so it travels as Base64.
    const nlohmann::json body = {
        {"eventKey", "SUBMIT_SCORE"},
        {"attributes",
         {{"SCORE", score}, {"NAME", name}, {"IMAGE", "aHR0cDovL2EuYi9j"}, {"REPLAY", engine::Base64Encode(replay)}}}};
    return http.Post("/v1/events", auth(), body.dump(), "application/json");
  }
  nlohmann::json Get(const std::string& path) {
    const auto r = http.Get(path, auth());
    // Gives null when there was no answer and a discarded value when the body is not JSON. The
    // status is not passed on, so callers judge by the content.
    return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
  }
  /// The replay route's answer once the replay is no longer pending (thirty
  /// seconds at most, asking within the token's rate limit).
  nlohmann::json Settled(const std::string& of) {
    nlohmann::json r;
    for (int i = 0; i < 100; ++i) {
      r = Get("/v1/leaderboards/Score_LeaderBoard/replays/" + of);
      // The verdict is a string while pending and a boolean afterwards; a boolean never equals
      // "pending", so either verdict ends the loop. If none comes in 100 rounds, the last answer
      // is returned and the caller's check fails.
      if (r.is_object() && r.contains("verified") && r["verified"] != "pending") break;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    return r;
  }
};

TEST(ReplayVerificationTest, OnlyTheHonestOfTwoPlayersIsRanked) {
  testing_support::TempDir dir;
  testing_support::BackendServer server({"--db", (dir / "backend.db").string(), "--verify", "on"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  const Replay& game = testing_support::RecordedBotGame(7);
  const std::string replay = EncodeReplay(game);

  Player honest(server.port(), testing_support::kBotDevice, "Ann"), forger(server.port(), "forger-device-0001", "Bo");
  const auto a = honest.Post(game.score, "Ann", replay);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->body, R"({"verified":"pending"})");
  const auto annStands = honest.Settled(honest.userId);
  EXPECT_EQ(annStands["verified"], true) << annStands.dump();
  EXPECT_EQ(annStands["SCORE"], game.score);
  EXPECT_EQ(*engine::Base64Decode(annStands["replay"].get<std::string>()), replay);

  // Bo downloads Ann's replay and posts it as his own, with her score and with ten times it.
  const std::string copy = *engine::Base64Decode(annStands["replay"].get<std::string>());
  for (const int64_t claimed : {int64_t{game.score}, int64_t{game.score} * 10}) {
    const auto b = forger.Post(claimed, "Bo", copy);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->body, R"({"verified":"pending"})");
    const auto boStands = honest.Settled(forger.userId);
    EXPECT_EQ(boStands["verified"], false);
    const std::string reason = boStands.value("reason", "");
    EXPECT_TRUE(reason.find("another player's game") != std::string::npos ||
                reason.find("is not the replay's") != std::string::npos)
        << reason;
  }

  const auto board = honest.Get("/v1/leaderboards/Score_LeaderBoard?count=10")["entries"];
  ASSERT_EQ(board.size(), 1u) << board.dump();
  EXPECT_EQ(board[0]["data"]["NAME"], "Ann");
  EXPECT_EQ(board[0]["data"]["SCORE"], game.score);
  EXPECT_EQ(board[0]["verified"], true);

  // A post without a replay is kept out of the ranking, and said so.
  const auto bare = forger.http.Post(
      "/v1/events", forger.auth(),
      R"({"eventKey":"SUBMIT_SCORE","attributes":{"SCORE":99999,"NAME":"Bo","IMAGE":"aHR0cDovL2EuYi9j"}})",
      "application/json");
  ASSERT_TRUE(bare);
  EXPECT_EQ(nlohmann::json::parse(bare->body)["verified"], false);
  EXPECT_EQ(honest.Get("/v1/leaderboards/Score_LeaderBoard?count=10")["entries"].size(), 1u);
  EXPECT_EQ(honest.Get("/v1/leaderboards/Score_LeaderBoard/replays/nobody-at-all").value("error", ""),
            "no replay of that player");
}

TEST(ReplayVerificationTest, PostsPastTheQueuesBoundAre503AndLeaveNothingBehind) {
  testing_support::TempDir dir;
  testing_support::BackendServer server(
      {"--db", (dir / "backend.db").string(), "--verify", "on", "--verify-threads", "1", "--verify-queue", "1"});
  ASSERT_TRUE(server.ok()) << server.process().output();
  const Replay& game = testing_support::RecordedBotGame(7);
  const std::string replay = EncodeReplay(game);
  int refused = 0;
  std::vector<std::string> acceptedNames;
  std::string userId;
  for (int i = 0; i < 8; ++i) {
    // One player posting again and again: each post is a game to play.
    Player p(server.port(), testing_support::kBotDevice, "P");
    userId = p.userId;
    const std::string name = "P" + std::to_string(i);
    const auto r = p.Post(game.score, name, replay);
    ASSERT_TRUE(r);
    if (r->status == 503) {
      ++refused;
      EXPECT_EQ(r->get_header_value("Retry-After"), "2");
    } else {
      EXPECT_EQ(r->status, 200) << r->body;
      acceptedNames.push_back(name);
    }
  }
  EXPECT_GE(refused, 1);
  EXPECT_FALSE(acceptedNames.empty());
  // A refused post was not taken: the player's replay is still the last one
  // accepted, never marked failed, and is verified in the end.
  Player reader(server.port(), "reader-device-00001", "R");
  const auto stands = reader.Settled(userId);
  EXPECT_EQ(stands["NAME"], acceptedNames.back()) << stands.dump().substr(0, 200);
  EXPECT_EQ(stands["verified"], true);
}

TEST(ReplayVerificationTest, PostsPendingAtAStopAreVerifiedAfterTheRestart) {
  testing_support::TempDir dir;
  std::vector<std::vector<std::string>> stores = {{"--db", (dir / "backend.db").string()}};
  std::string why;
  if (auto* pg = testing_support::ThrowawayPostgres::Get(&why)) stores.push_back({"--postgres", pg->FreshSchema()});
  // Six players, each posting a game of their own, recorded before the
  // server starts so that the posts come faster than one verifier plays them.
  std::vector<std::string> devices;
  for (int i = 0; i < 6; ++i) {
    devices.push_back("stop-device-000000" + std::to_string(i));
    testing_support::RecordedBotGame(7, devices.back());
  }
  for (std::vector<std::string> args : stores) {
    SCOPED_TRACE(args[0]);
    args.insert(args.end(), {"--verify", "on", "--verify-threads", "1"});
    std::vector<std::string> users;
    {
      testing_support::BackendServer server(args);
      ASSERT_TRUE(server.ok()) << server.process().output();
      std::vector<std::unique_ptr<Player>> players;
      for (const std::string& device : devices) {
        players.push_back(std::make_unique<Player>(server.port(), device, "P"));
        users.push_back(players.back()->userId);
      }
      // All at once, so that they share a disk sync and one verifier cannot
      // have played more than one or two of them by the stop, however fast the disk.
      std::vector<std::thread> posting;
      std::vector<std::string> answers(players.size());
      for (size_t i = 0; i < players.size(); ++i)
        posting.emplace_back([&, i] {
          const Replay& game = testing_support::RecordedBotGame(7, devices[i]);
          const auto r = players[i]->Post(game.score, "P", EncodeReplay(game));
          answers[i] = r ? r->body : "no answer";
        });
      for (std::thread& t : posting) t.join();
      for (const std::string& answer : answers) EXPECT_EQ(answer, R"({"verified":"pending"})");
      EXPECT_EQ(server.process().Stop(SIGTERM), 0);  // most are still queued
    }
    args.insert(args.end(), {"--metrics-bind", "127.0.0.1:0"});
    testing_support::BackendServer restarted(args);
    ASSERT_TRUE(restarted.ok()) << restarted.process().output();
    Player reader(restarted.port(), "reader-device-00001", "R");
    for (const std::string& user : users) EXPECT_EQ(reader.Settled(user)["verified"], true) << user;
    EXPECT_EQ(reader.Get("/v1/leaderboards/Score_LeaderBoard?count=10")["entries"].size(), users.size());
    // The metrics count the resumed ones as this process's verifications.
    const std::string& out = restarted.process().output();
    const std::string mark = "metrics on http://127.0.0.1:";
    const size_t at = out.find(mark);
    ASSERT_NE(at, std::string::npos) << out;
    httplib::Client metrics("127.0.0.1", std::atoi(out.c_str() + at + mark.size()));
    const auto page = metrics.Get("/metrics");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("\nlanecutter_verifications_pending 0\n"), std::string::npos) << page->body;
    const std::string verified = "\nlanecutter_verifications_total{result=\"verified\"} ";
    const size_t v = page->body.find(verified);
    ASSERT_NE(v, std::string::npos) << page->body;
    EXPECT_GE(std::atoi(page->body.c_str() + v + verified.size()), 1) << out;  // those left pending at the stop
  }
}

TEST(ReplayVerificationTest, APostWhoseServerIsKilledMidVerificationIsVerifiedByAnother) {
  std::string why;
  auto* pg = testing_support::ThrowawayPostgres::Get(&why);
  if (!pg) GTEST_SKIP() << why;
  const std::string address = pg->FreshSchema();
  const std::vector<std::string> common = {"--postgres", address, "--verify", "on", "--verify-threads", "1",
                                           "--verify-lease", "2"};
  testing_support::BackendServer survivor(common);
  std::vector<std::string> slow = common;
  slow.insert(slow.end(), {"--verify-delay-ms", "600000"});
  testing_support::BackendServer dying(slow);
  ASSERT_TRUE(survivor.ok()) << survivor.process().output();
  ASSERT_TRUE(dying.ok()) << dying.process().output();

  const Replay& game = testing_support::RecordedBotGame(7);
  Player poster(dying.port(), testing_support::kBotDevice, "Ann");
  const auto posted = poster.Post(game.score, "Ann", EncodeReplay(game));
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->body, R"({"verified":"pending"})");
  // Killed while it holds the claim, which is left to run out. (Rarely the
  // other server's idle look takes the post first, before the poster's own
  // worker: then there is no line, and that one verifies it at once.)
  dying.process().WaitForLine("verification delayed");
  dying.process().Signal(SIGKILL);

  Player reader(survivor.port(), "reader-device-00001", "R");
  const auto stands = reader.Settled(poster.userId);
  EXPECT_EQ(stands["verified"], true) << stands.dump().substr(0, 200);
  const auto board = reader.Get("/v1/leaderboards/Score_LeaderBoard?count=10")["entries"];
  ASSERT_EQ(board.size(), 1u) << board.dump();
  EXPECT_EQ(board[0]["data"]["SCORE"], game.score);
  EXPECT_NE(survivor.process().WaitForLine("verified in", 1), "") << survivor.process().output();
}

}  // namespace
