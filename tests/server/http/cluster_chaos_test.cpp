// The cluster of scripts/cluster (PostgreSQL, three verifying servers,
// HAProxy in front) under a steady load of score posts through the
// balancer, while one server is killed with SIGKILL, then another, both are
// started again, and PostgreSQL is stopped for a few seconds and started
// again. Afterwards every player whose post was answered 200 is on the board
// with a verified replay, no replay is left pending in the database, and
// every answer that was not 200 came while a server or the database was
// down (or within the balancer's health checks of its return). The figures
// (posts, answers, errors and when, verification times) are printed.
//
// LANECUTTER_CHAOS_ROUNDS=N repeats the round of failures N times (default
// 1; scripts/chaos runs a longer one). Without haproxy or PostgreSQL the
// test is skipped, except in CI (CI set), where it fails.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pqxx/pqxx>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/util/base64.h"
#include "replay_format/replay.h"
#include "tests/support/child_process.h"
#include "tests/support/recorded_game.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 12;
// After a server or the database comes back, HAProxy takes it in again
// after two passing health checks two seconds apart; a little more for a
// busy machine.
constexpr double kRecoverySeconds = 8;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// scripts/cluster with `args`; its output, the test failing (with it) on a non-zero exit.
std::string Cluster(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"/bin/bash", LANECUTTER_SOURCE_DIR "/scripts/cluster"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string output;
  const int code = testing_support::RunToEnd(argv, &output, 120);
  EXPECT_EQ(code, 0) << "scripts/cluster " << args[0] << ": " << output;
  return output;
}

struct Answer {
  double at;   // seconds since the load began, when the answer came
  int status;  // 0: no answer
};

struct Player {
  std::string device, token, userId;
  std::string replay;  // this player's own game, posted again and again
  int64_t score = 0;
  std::vector<Answer> answers;
  bool accepted = false;  // some post was answered 200

  /// Posts the game under `name`, noting the answer and when it came.
  void Post(httplib::Client& http, const std::string& name, Clock::time_point start) {
    const nlohmann::json body = {
        {"eventKey", "SUBMIT_SCORE"},
        {"attributes",
         {{"SCORE", score}, {"NAME", name}, {"IMAGE", "aHR0cDovL2EuYi9j"}, {"REPLAY", engine::Base64Encode(replay)}}}};
    const auto r = http.Post("/v1/events", {{"Authorization", "Bearer " + token}}, body.dump(), "application/json");
    answers.push_back({SecondsSince(start), r ? r->status : 0});
    accepted = accepted || (r && r->status == 200);
  }
};

/// A time span in which errors are expected: from a failure until the
/// balancer has taken the failed part in again.
struct Outage {
  std::string what;
  double from, to;
};

class ClusterChaosTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* ci = std::getenv("CI");
    const bool required = ci && *ci;
    bool haveHaproxy = false;
    for (const char* tool : {"/usr/sbin/haproxy", "/usr/bin/haproxy"}) haveHaproxy = haveHaproxy || access(tool, X_OK) == 0;
    bool havePostgres = false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
      havePostgres = havePostgres || std::filesystem::exists(entry.path() / "bin" / "initdb");
    if (!haveHaproxy || !havePostgres) {
      const std::string why = "haproxy or PostgreSQL is not installed (scripts/setup.sh installs them)";
      if (required) FAIL() << why;
      GTEST_SKIP() << why << "; the cluster's chaos test did not run";
    }
    // PostgreSQL runs as "nobody" when the test runs as root: the folder must be open to it.
    chmod(dir_.path().c_str(), 0755);
    cluster_ = (dir_ / "cluster").string();
  }
  void TearDown() override {
    if (up_) Cluster({"down", "--dir", cluster_});
  }

  testing_support::TempDir dir_;
  std::string cluster_;
  bool up_ = false;
};

TEST_F(ClusterChaosTest, NothingAcceptedIsLostWhenServersAndTheDatabaseFail) {
  const char* roundsText = std::getenv("LANECUTTER_CHAOS_ROUNDS");
  const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 1;

  // Each player's own game. The time the first takes alone is about what
  // verifying one costs, which sets how often the players post; the others
  // are recorded side by side.
  std::vector<Player> players(kPlayers);
  auto record = [&players](int i) {
    players[i].device = "chaos-device-" + std::to_string(100000 + i);
    const Replay game = testing_support::RecordBotGame(11 + i, players[i].device);
    players[i].replay = EncodeReplay(game);
    players[i].score = game.score;
  };
  const Clock::time_point recording = Clock::now();
  record(0);
  const double gameCost = SecondsSince(recording);
  {
    std::vector<std::thread> recorders;
    for (int i = 1; i < kPlayers; ++i) recorders.emplace_back(record, i);
    for (std::thread& t : recorders) t.join();
  }
  // The verifiers (one thread per server) are kept to about half of two
  // processors, so that a queue that fills is not mistaken for a failure.
  const double postEvery = std::max(1.0, kPlayers * gameCost);

  const std::string up = Cluster({"up", "--servers", "3", "--dir", cluster_, "--program", LANECUTTER_SERVER_BINARY,
                                  "--", "--verify", "on", "--verify-threads", "1", "--verify-lease", "3", "--threads",
                                  "4", "--auth-rate", "1000"});
  up_ = true;
  const size_t lastLine = up.rfind("http://127.0.0.1:");
  ASSERT_NE(lastLine, std::string::npos) << up;
  const int port = std::atoi(up.c_str() + lastLine + 17);
  ASSERT_GT(port, 0) << up;

  for (Player& p : players) {
    httplib::Client http("127.0.0.1", port);
    const auto r = http.Post("/v1/auth/device", nlohmann::json{{"deviceId", p.device}, {"displayName", "P"}}.dump(),
                             "application/json");
    ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    const auto body = nlohmann::json::parse(r->body);
    p.token = body["token"];
    p.userId = body["userId"];
  }

  // The load: each player posts its game every postEvery seconds, on one
  // kept-alive connection through the balancer, until told to stop.
  const Clock::time_point start = Clock::now();
  std::atomic<bool> loading{true};
  std::vector<std::thread> load;
  for (int i = 0; i < kPlayers; ++i)
    load.emplace_back([&, i] {
      Player& p = players[i];
      httplib::Client http("127.0.0.1", port);
      http.set_connection_timeout(5, 0);
      http.set_read_timeout(10, 0);
      // Spread over the interval, so that the posts do not come in bursts.
      Clock::time_point next = start + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(postEvery * i / kPlayers));
      for (int k = 0; loading; ++k) {
        std::this_thread::sleep_until(next);
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(postEvery));
        if (!loading) break;
        p.Post(http, "P" + std::to_string(i) + "-" + std::to_string(k), start);
      }
    });

  // The failures, each round on other servers, every step a few seconds apart.
  std::vector<Outage> outages;
  auto wait = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
  wait(4);
  for (int round = 0; round < rounds; ++round) {
    const std::string first = std::to_string(1 + round % 3), second = std::to_string(1 + (round + 1) % 3);
    Outage a{"server " + first + " killed", SecondsSince(start), 0};
    Cluster({"kill", first, "--dir", cluster_});
    wait(4);
    Outage b{"server " + second + " killed", SecondsSince(start), 0};
    Cluster({"kill", second, "--dir", cluster_});
    wait(4);
    Cluster({"start", first, "--dir", cluster_});
    a.to = SecondsSince(start) + kRecoverySeconds;
    wait(2);
    Cluster({"start", second, "--dir", cluster_});
    b.to = SecondsSince(start) + kRecoverySeconds;
    outages.push_back(a);
    outages.push_back(b);
    wait(kRecoverySeconds);
    Outage db{"PostgreSQL stopped", SecondsSince(start), 0};
    Cluster({"db-stop", "--dir", cluster_});
    wait(4);
    Cluster({"db-start", "--dir", cluster_});
    db.to = SecondsSince(start) + kRecoverySeconds;
    outages.push_back(db);
    wait(kRecoverySeconds);
  }
  loading = false;
  for (std::thread& t : load) t.join();

  // A last post from every player at once, and a server killed as soon as
  // they are answered, not to come back: what it accepted and had not
  // decided (queued, or claimed and in play) is left to the other two.
  {
    std::vector<std::thread> burst;
    for (Player& p : players)
      burst.emplace_back([&p, port, start] {
        httplib::Client http("127.0.0.1", port);
        http.set_read_timeout(10, 0);
        p.Post(http, "last", start);
      });
    for (std::thread& t : burst) t.join();
  }
  const std::string last = std::to_string(1 + (rounds + 1) % 3);
  Cluster({"kill", last, "--dir", cluster_});
  const double loadSeconds = SecondsSince(start);

  // Every player's latest post ends decided; how long after the load that takes.
  httplib::Client reader("127.0.0.1", port);
  reader.set_read_timeout(10, 0);
  const Clock::time_point settling = Clock::now();
  std::map<std::string, nlohmann::json> stands;
  // Thirty seconds for them all: ten times the lease, which frees what a dead server held.
  const Clock::time_point deadline = settling + std::chrono::seconds(30);
  for (Player& p : players) {
    const httplib::Headers bearer = {{"Authorization", "Bearer " + p.token}};
    for (bool first = true; first || Clock::now() < deadline; first = false) {
      const auto r = reader.Get("/v1/leaderboards/Score_LeaderBoard/replays/" + p.userId, bearer);
      const auto answer = r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
      stands[p.userId] = answer;
      if (answer.is_object() && answer.contains("verified") && answer["verified"] != "pending") break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }
  const double settleSeconds = SecondsSince(settling);

  // Each error is put down to the failure it came in, if any.
  struct Errors {
    int count = 0;
    double first = 1e9, last = 0;
    std::map<int, int> byStatus;
  };
  int posts = 0, ok = 0;
  std::map<std::string, Errors> errors;
  for (const Player& p : players)
    for (const Answer& a : p.answers) {
      ++posts;
      if (a.status == 200) {
        ++ok;
        continue;
      }
      std::string during = "no failure";
      for (const Outage& o : outages)
        if (a.at >= o.from && a.at <= o.to) during = o.what;
      Errors& e = errors[during];
      ++e.count;
      e.first = std::min(e.first, a.at);
      e.last = std::max(e.last, a.at);
      ++e.byStatus[a.status];
    }

  const auto board = nlohmann::json::parse(
      reader.Get("/v1/leaderboards/Score_LeaderBoard?count=100", {{"Authorization", "Bearer " + players[0].token}})
          ->body);
  std::map<std::string, int64_t> ranked;
  for (const auto& entry : board["entries"]) ranked[entry["data"]["userId"]] = entry["data"]["SCORE"];
  for (const Player& p : players) {
    if (!p.accepted) continue;
    EXPECT_EQ(stands[p.userId].value("verified", nlohmann::json()), true) << p.userId << ": "
                                                                          << stands[p.userId].dump().substr(0, 200);
    EXPECT_EQ(ranked.count(p.userId) ? ranked[p.userId] : -1, p.score) << p.userId << " is not on the board";
  }
  pqxx::connection db("host=" + cluster_ + "/pg user=postgres dbname=postgres");
  pqxx::work tx(db);
  const auto pending = tx.exec1("SELECT count(*) FROM replays WHERE state = 0")[0].as<int>();
  const auto refused = tx.exec1("SELECT count(*) FROM replays WHERE state = 2")[0].as<int>();
  EXPECT_EQ(pending, 0);
  EXPECT_EQ(refused, 0);  // every game posted is its player's own, and verifies
  EXPECT_EQ(errors.count("no failure"), 0u) << errors["no failure"].count << " errors outside the failures, from "
                                            << errors["no failure"].first << " s to " << errors["no failure"].last << " s";
  EXPECT_GT(ok, posts / 2);

  // Verification times from the servers' own lines.
  int plays = 0;
  double longest = 0, total = 0;
  for (int k = 1; k <= 3; ++k) {
    std::ifstream log(cluster_ + "/server" + std::to_string(k) + ".log");
    for (std::string line; std::getline(log, line);) {
      const size_t at = line.find(" verified in ");
      if (at == std::string::npos) continue;
      const double seconds = std::atof(line.c_str() + at + 13);
      ++plays;
      total += seconds;
      longest = std::max(longest, seconds);
    }
  }
  std::printf("chaos: %d round(s), load %.1f s, a post every %.1f s per player (%d players, a game costs %.3f s)\n",
              rounds, loadSeconds, postEvery, kPlayers, gameCost);
  std::printf("chaos: %d posts, %d answered 200\n", posts, ok);
  for (const Outage& o : outages) std::printf("chaos: %s from %.1f s to %.1f s (with recovery)\n", o.what.c_str(), o.from, o.to);
  for (const auto& [what, e] : errors) {
    std::string statuses;
    for (const auto& [status, count] : e.byStatus) statuses += " " + std::to_string(count) + " x " + std::to_string(status);
    std::printf("chaos: %d errors (%s) while %s, from %.1f s to %.1f s\n", e.count, statuses.c_str() + 1, what.c_str(),
                e.first, e.last);
  }
  std::printf("chaos: %d replays played (mean %.3f s, longest %.3f s); all decided %.1f s after the load\n", plays,
              plays ? total / plays : 0.0, longest, settleSeconds);
}

}  // namespace
