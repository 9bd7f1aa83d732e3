// lanecutter-server-load: a load test of lanecutter-server on loopback.
// For each store it starts a server process and measures, over kept-alive
// connections:
//   health  GET /v1/health: the HTTP layer's ceiling on this machine;
//   auth    POST /v1/auth/device for distinct devices;
//   post    POST /v1/events SUBMIT_SCORE, spread over all those users;
//   top10   GET /v1/leaderboards/Score_LeaderBoard?count=10 with a board
//           of --board-users users (seeded straight into the store), and
//           the store's own top-10 read in-process;
//   sync    score posts at each of --sweep connection counts, with
//           verification off and on: posts a second, latency, and how many
//           posts shared each disk sync (group commit). Verifying, a post
//           refused with 503 (the queue full) is sent again after 0.5 s, so
//           the rate is the verifiers' and the latency includes the waits.
//
//   lanecutter-server-load [--store sqlite|postgres|both] [--users N]
//       [--connections C] [--health N] [--posts-per-user N]
//       [--board-users N] [--reads N] [--dir DIR]
//       [--sweep 8,64,256] [--sweep-posts N] [--verify on|off|both]
//       [--phases all|sync|log] [--log-posts N] [--pg-commit-delay MICROSECONDS]
//
// `--phases log` posts --log-posts scores (default 1,000,000) to a SQLite
// server at --connections and reports the largest its write-ahead log
// file grew, sampled every 10 ms.
#include <sqlite3.h>

#include <pqxx/pqxx>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/server_load/http_connection.h"
#include "backend/sqlite_store.h"
#include "engine/util/base64.h"
#include "replay_format/replay.h"
#include "server/postgres/postgres_store.h"
#include "tests/support/backend_server.h"
#include "tests/support/recorded_game.h"
#include "tests/support/throwaway_postgres.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string store = "both";
  int users = 10'000;
  int connections = 8;
  int health = 100'000;
  int postsPerUser = 1;
  int boardUsers = 1'000'000;
  int reads = 20'000;
  std::filesystem::path dir = ".";
  std::vector<int> sweep = {8, 64, 256};
  int sweepPosts = 20'000;  // per connection count, at least 40 per connection
  std::string verify = "both";
  std::string phases = "all";
  int logPosts = 1'000'000;
  int pgCommitDelay = 0;  // microseconds; 0: PostgreSQL's default
};

// The figures behind one printed row. latencyMs holds one value per request, in no useful order
// until Percentile sorts it.
struct Phase {
  std::string name;
  int requests = 0;
  // TopReads also counts in-process reads here that don't return ten rows.
  int failed = 0;  // not 200
  double seconds = 0;
  std::vector<double> latencyMs;
};

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void Print(const std::string& store, Phase& p) {
  std::printf("| %-8s | %-7s | %9d | %7.2f | %9.0f | %7.3f | %7.3f | %7d |\n", store.c_str(), p.name.c_str(),
              p.requests, p.seconds, p.requests / p.seconds, Percentile(p.latencyMs, 0.50),
              Percentile(p.latencyMs, 0.99), p.failed);
  std::fflush(stdout);
}

/// `count` requests over `connections` connections; request i is made by
/// `make(i, method, path, headers, body)`.
using MakeRequest = std::function<void(int, std::string&, std::string&, std::string&, std::string&)>;
/// With `retryUnavailable`, a 503 is sent again after half a second, as a
/// client backing off would (within its token's rate), and the request's
/// time includes the pauses.
Phase Run(const std::string& name, int port, int connections, int count, const MakeRequest& make,
          std::vector<std::string>* answers = nullptr, bool retryUnavailable = false) {
  Phase phase{name, count, 0, 0, {}};
  std::atomic<int> next{0}, failed{0};
  std::vector<std::vector<double>> latencies(static_cast<size_t>(connections));
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < connections; ++c)
    threads.emplace_back([&, c] {
      HttpConnection connection(port);
      std::string method, path, headers, body, answer;
      for (int i; (i = next++) < count;) {
        make(i, method, path, headers, body);
        const auto t0 = Clock::now();
        int status = connection.Request(method, path, headers, body, answers ? &answer : nullptr);
        for (int retry = 0; retryUnavailable && status == 503 && retry < 120; ++retry) {
          std::this_thread::sleep_for(std::chrono::milliseconds(500));
          status = connection.Request(method, path, headers, body, answers ? &answer : nullptr);
        }
        latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (status != 200) ++failed;
        if (answers) (*answers)[static_cast<size_t>(i)] = answer;
      }
    });
  for (auto& t : threads) t.join();
  phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  phase.failed = failed;
  for (auto& l : latencies) phase.latencyMs.insert(phase.latencyMs.end(), l.begin(), l.end());
  return phase;
}

// Pads the number to twelve digits: "load" and 42 give "load-000000000042". The prefix keeps
// posting users and readers apart.
std::string DeviceId(const char* prefix, int i) {
  char id[40];
  std::snprintf(id, sizeof id, "%s-%012d", prefix, i);
  return id;
}

/// Authenticates `count` devices; their tokens.
std::vector<std::string> Register(const std::string& store, int port, int connections, int count, const char* prefix) {
  // Run stores answer i at index i, so token i belongs to device i whichever thread asked for it.
  std::vector<std::string> answers(static_cast<size_t>(count));
  Phase auth = Run("auth", port, connections, count,
                   [prefix](int i, std::string& m, std::string& p, std::string& h, std::string& b) {
                     m = "POST", p = "/v1/auth/device", h.clear();
                     b = nlohmann::json{{"deviceId", DeviceId(prefix, i)}, {"displayName", "Player"}}.dump();
                   },
                   &answers);
  Print(store, auth);
  std::vector<std::string> tokens;
  for (const std::string& a : answers) {
    // With exceptions off, bad JSON gives a value that is not an object. Such an answer adds an
    // empty token, which keeps the later tokens at their device's index.
    const auto j = nlohmann::json::parse(a, nullptr, false);
    tokens.push_back(j.is_object() && j.contains("token") ? j["token"].get<std::string>() : "");
  }
  return tokens;
}

// Gives the server two threads per connection, 16 for the default 8. The --auth-rate value is far
// above the 10,000 devices a default run registers, all of them from this one machine.
std::vector<std::string> ServerArgs(const std::string& storeFlag, const std::string& storeValue, const Options& o) {
  return {storeFlag, storeValue, "--threads", std::to_string(o.connections * 2), "--auth-rate", "1000000"};
}

// Measures health first as the baseline for the closing ratio, then registers the users whose
// tokens the posts need. All three phases use the same server process. If it does not start, its
// output goes to stderr and the remaining runs still take place.
void PostsAndHealth(const std::string& store, const std::vector<std::string>& args, const Options& o) {
  testing_support::BackendServer server(args);
  if (!server.ok()) {
    std::fprintf(stderr, "server did not start: %s\n", server.process().output().c_str());
    return;
  }
  Phase health = Run("health", server.port(), o.connections, o.health,
                     [](int, std::string& m, std::string& p, std::string& h, std::string& b) {
                       m = "GET", p = "/v1/health", h.clear(), b.clear();
                     });
  Print(store, health);
  const std::vector<std::string> tokens = Register(store, server.port(), o.connections, o.users, "load");
  const int users = o.users;
  // Users take turns by i % users: with 10,000 users and two posts each, requests 3 and 10,003
  // both come from user 3.
  Phase posts = Run("post", server.port(), o.connections, o.users * o.postsPerUser,
                    [&tokens, users](int i, std::string& m, std::string& p, std::string& h, std::string& b) {
                      m = "POST", p = "/v1/events";
                      h = "Authorization: Bearer " + tokens[static_cast<size_t>(i % users)] + "\r\n";
                      // The multiplication scatters the scores instead of letting them rise with
                      // i: request 200 sends 1,583,800 % 1,000,000 = 583,800.
                      b = R"({"eventKey":"SUBMIT_SCORE","attributes":{"SCORE":)" + std::to_string(i * 7919 % 1000000) +
                          R"(,"NAME":"Player","IMAGE":"aHR0cDovL2V4YW1wbGUub3JnL2EucG5n"}})";
                    });
  Print(store, posts);
  // The post rate as a share of the health rate: 5,000 posts per second against 20,000 health
  // requests print 25 %.
  std::printf("| %-8s | post/health | %.0f %% |\n", store.c_str(),
              100.0 * (posts.requests / posts.seconds) / (health.requests / health.seconds));
}

void TopReads(const std::string& store, backend::Store& direct, const std::vector<std::string>& args,
              const Options& o) {
  // The store's own read, in-process.
  Phase inProcess{"top10-store", 10'000, 0, 0, {}};
  const auto start = Clock::now();
  for (int i = 0; i < inProcess.requests; ++i) {
    const auto t0 = Clock::now();
    if (direct.Top("Score_LeaderBoard", 10).size() != 10) ++inProcess.failed;
    inProcess.latencyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  inProcess.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  Print(store, inProcess);

  testing_support::BackendServer server(args);
  if (!server.ok()) return;
  // Enough readers that none meets its rate limit.
  const int readers = std::max(1, o.reads / 15);
  const std::vector<std::string> tokens = Register(store, server.port(), o.connections, readers, "reader");
  Phase reads = Run("top10", server.port(), o.connections, o.reads,
                    [&tokens, readers](int i, std::string& m, std::string& p, std::string& h, std::string& b) {
                      m = "GET", p = "/v1/leaderboards/Score_LeaderBoard?count=10", b.clear();
                      h = "Authorization: Bearer " + tokens[static_cast<size_t>(i % readers)] + "\r\n";
                    });
  Print(store, reads);
}

/// A value of the server's metrics page (its listener's port), or -1.
double MetricValue(int metricsPort, const std::string& series) {
  HttpConnection c(metricsPort);
  std::string page;
  if (c.Request("GET", "/metrics", "", "", &page) != 200) return -1;
  const size_t at = page.find("\n" + series + " ");
  return at == std::string::npos ? -1 : std::atof(page.c_str() + at + series.size() + 2);
}

int MetricsPort(testing_support::BackendServer& server) {
  const std::string& out = server.process().output();
  const std::string mark = "metrics on http://127.0.0.1:";
  const size_t at = out.find(mark);
  return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + mark.size());
}

/// Disk syncs so far: the store's commits (SQLite syncs each once), or
/// PostgreSQL's own count of log syncs, which groups concurrent commits.
using SyncCount = std::function<double()>;

/// Score posts at each connection count of `o.sweep` on one server: one
/// row each with posts a second, latency, syncs and posts per sync.
void SyncSweep(const std::string& store, std::vector<std::string> args, bool verify, const Options& o,
               const std::function<SyncCount(int metricsPort)>& syncs) {
  args.insert(args.end(), {"--threads", "256", "--auth-rate", "1000000", "--metrics-bind", "127.0.0.1:0", "--verify",
                           verify ? "on" : "off"});
  testing_support::BackendServer server(args);
  if (!server.ok()) {
    std::fprintf(stderr, "server did not start: %s\n", server.process().output().c_str());
    return;
  }
  const int metricsPort = MetricsPort(server);
  const SyncCount synced = syncs(metricsPort);
  // A verifying server writes a line per replay: read, so that it never
  // waits on a full pipe.
  std::atomic<bool> reading{true};
  std::thread reader([&] {
    while (reading) server.process().WaitForLine("\n", 0.2);
  });
  struct StopReading {
    std::atomic<bool>& reading;
    std::thread& reader;
    ~StopReading() {
      reading = false;
      reader.join();
    }
  } stopReading{reading, reader};
  const char* prefix = verify ? "sync-on" : "sync-off";
  // Each token may post 20 at once and 5 a second: enough users that none
  // meets the limit over all the runs. Verifying, each user posts a bot
  // game of their own (a replay is bound to its player); 64 of them may post
  // 320 a second, more than the verifiers take.
  constexpr int kVerifyingUsers = 64;
  struct Game {
    std::string replay;  // Base64
    int64_t score;
  };
  std::vector<Game> games;
  for (int i = 0; verify && i < kVerifyingUsers; ++i) {
    const Replay& game = testing_support::RecordedBotGame(7, DeviceId(prefix, i));
    games.push_back({engine::Base64Encode(EncodeReplay(game)), game.score});
  }
  int total = 0;
  // Verifying, the rate is the verifiers': a few thousand posts show it
  // once the queue's first fill is a small part of them.
  const auto postsAt = [&](int connections) {
    return verify ? std::max(3000, 8 * connections) : std::max(o.sweepPosts, 40 * connections);
  };
  for (int c : o.sweep) total += postsAt(c);
  const int users = verify ? kVerifyingUsers : total / 10 + 1;
  const std::vector<std::string> tokens = Register(store, server.port(), 64, users, prefix);
  for (int connections : o.sweep) {
    const int count = postsAt(connections);
    const double syncsBefore = synced();
    Phase posts = Run("post", server.port(), connections, count,
                      [&](int i, std::string& m, std::string& p, std::string& h, std::string& b) {
                        m = "POST", p = "/v1/events";
                        h = "Authorization: Bearer " + tokens[static_cast<size_t>(i % users)] + "\r\n";
                        const Game* game = verify ? &games[static_cast<size_t>(i % users)] : nullptr;
                        b = R"({"eventKey":"SUBMIT_SCORE","attributes":{"SCORE":)" +
                            std::to_string(game ? game->score : i * 7919 % 1000000) +
                            R"(,"NAME":"Player","IMAGE":"aHR0cDovL2V4YW1wbGUub3JnL2EucG5n")" +
                            (game ? R"(,"REPLAY":")" + game->replay + "\"" : std::string()) + "}}";
                      },
                      nullptr, /*retryUnavailable=*/verify);
    const double syncCount = synced() - syncsBefore;
    const int accepted = posts.requests - posts.failed;
    std::printf("| %-8s | %-6s | %5d | %7d | %9.0f | %7.3f | %7.3f | %8.0f | %6.1f | %7d |\n", store.c_str(),
                verify ? "on" : "off", connections, accepted, accepted / posts.seconds,
                Percentile(posts.latencyMs, 0.50), Percentile(posts.latencyMs, 0.99), syncCount,
                syncCount > 0 ? accepted / syncCount : 0.0, posts.failed);
  }
  if (verify)
    std::printf("| %-8s | verdicts so far: %.0f verified, %.0f failed |\n", store.c_str(),
                MetricValue(metricsPort, R"(lanecutter_verifications_total{result="verified"})"),
                MetricValue(metricsPort, R"(lanecutter_verifications_total{result="failed"})"));
}

void SyncSweeps(const std::string& store, const std::vector<std::string>& args, const Options& o,
                const std::function<SyncCount(int metricsPort)>& syncs) {
  for (const bool verify : {false, true})
    if (o.verify == "both" || o.verify == (verify ? "on" : "off")) SyncSweep(store, args, verify, o, syncs);
}

/// Posts o.logPosts scores to a SQLite server; the largest size its log reached.
void LogBound(const Options& o) {
  const auto file = o.dir / "load-log.db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  testing_support::BackendServer server(
      {"--db", file.string(), "--threads", std::to_string(std::min(256, o.connections * 2)), "--auth-rate", "1000000"});
  if (!server.ok()) {
    std::fprintf(stderr, "server did not start: %s\n", server.process().output().c_str());
    return;
  }
  const int users = std::max(1, o.logPosts / 50);
  const std::vector<std::string> tokens = Register("sqlite", server.port(), o.connections, users, "log");
  std::atomic<bool> posting{true};
  std::atomic<uintmax_t> largest{0};
  std::thread watcher([&] {
    const std::filesystem::path log = file.string() + "-wal";
    while (posting) {
      std::error_code ec;
      const uintmax_t size = std::filesystem::file_size(log, ec);
      if (!ec && size > largest) largest = size;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  Phase posts = Run("post", server.port(), o.connections, o.logPosts,
                    [&tokens, users](int i, std::string& m, std::string& p, std::string& h, std::string& b) {
                      m = "POST", p = "/v1/events";
                      h = "Authorization: Bearer " + tokens[static_cast<size_t>(i % users)] + "\r\n";
                      b = R"({"eventKey":"SUBMIT_SCORE","attributes":{"SCORE":)" + std::to_string(i % 1000000) +
                          R"(,"NAME":"Player","IMAGE":"aHR0cDovL2V4YW1wbGUub3JnL2EucG5n"}})";
                    });
  posting = false;
  watcher.join();
  Print("sqlite", posts);
  std::error_code ec;
  std::printf("| sqlite   | %d posts: largest log %.1f MiB, database %.1f MiB |\n", o.logPosts,
              static_cast<double>(largest) / (1 << 20), static_cast<double>(std::filesystem::file_size(file, ec)) / (1 << 20));
}

// Fills the board directly through SQLite, without going through the server; the scores table must
// exist already. One transaction and one reused statement keep a million inserts quick, since a
// commit per row would cost a disk sync each time.
void SeedSqlite(const std::filesystem::path& file, int users) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO scores(board, user_id, score, reached, name, image) "
                     "VALUES('Score_LeaderBoard', ?1, ?2, ?3, 'Player', 'aHR0cDovL2V4YW1wbGUub3JnL2EucG5n')",
                     -1, &s, nullptr);
  for (int i = 0; i < users; ++i) {
    const std::string user = "seed-" + std::to_string(i);
    // SQLITE_TRANSIENT makes SQLite copy the text, because `user` is gone at the end of the round.
    sqlite3_bind_text(s, 1, user.c_str(), -1, SQLITE_TRANSIENT);
    // User 1 gets 2,654,435,761 % 100,000,000 = 54,435,761. The factor shares no divisor with
    // 100,000,000, so the first 100,000,000 users all get different scores. The product needs 64
    // bits from user 1 on.
    sqlite3_bind_int64(s, 2, (static_cast<int64_t>(i) * 2654435761LL) % 100'000'000);
    sqlite3_bind_int64(s, 3, -i);
    sqlite3_step(s);
    // A stepped statement must be reset before it can take new values and run again.
    sqlite3_reset(s);
  }
  // sqlite3_close refuses to close a connection that still has an unfinalized statement.
  sqlite3_finalize(s);
  // ANALYZE runs after the commit, so the query planner's statistics describe the full table.
  sqlite3_exec(db, "COMMIT; ANALYZE", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void SqliteRuns(const Options& o) {
  const auto posts = o.dir / "load-posts.db";
  const auto board = o.dir / "load-board.db";
  for (const auto& f : {posts, board})
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(f.string() + suffix);
  if (o.phases == "sync") {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(posts.string() + suffix);
    SyncSweeps("sqlite", {"--db", posts.string()}, o, [](int metricsPort) -> SyncCount {
      return [metricsPort] { return MetricValue(metricsPort, "lanecutter_store_commits_total"); };
    });
    return;
  }
  PostsAndHealth("sqlite", ServerArgs("--db", posts.string(), o), o);
  { backend::SqliteStore make(board); }
  SeedSqlite(board, o.boardUsers);
  backend::SqliteStore direct(board, 1);
  TopReads("sqlite", direct, ServerArgs("--db", board.string(), o), o);
}

void PostgresRuns(const Options& o) {
  std::string why;
  auto* pg = testing_support::ThrowawayPostgres::Get(&why, /*durable=*/true);
  if (!pg) {
    std::fprintf(stderr, "no PostgreSQL: %s\n", why.c_str());
    return;
  }
  if (o.phases == "sync") {
    const std::string address = pg->FreshSchema();
    if (o.pgCommitDelay > 0) {
      // PostgreSQL's own wait for more commits to share a log sync.
      pqxx::connection c(address);
      pqxx::nontransaction admin(c);
      admin.exec("ALTER SYSTEM SET commit_delay = " + std::to_string(o.pgCommitDelay));
      admin.exec("SELECT pg_reload_conf()");
      std::printf("| postgres | commit_delay %d us |\n", o.pgCommitDelay);
    }
    SyncSweeps("postgres", {"--postgres", address}, o, [address](int) -> SyncCount {
      return [address] {
        // Each PostgreSQL process adds its counts to the shared ones at
        // most once a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        pqxx::connection c(address);
        return pqxx::nontransaction(c).exec1("SELECT wal_sync FROM pg_stat_wal")[0].as<double>();
      };
    });
    return;
  }
  PostsAndHealth("postgres", ServerArgs("--postgres", pg->FreshSchema(), o), o);
  const std::string board = pg->FreshSchema();
  server::PostgresStore direct(board, 1);
  {
    pqxx::connection c(board);
    pqxx::work w(c);
    w.exec("INSERT INTO scores SELECT 'Score_LeaderBoard', 'seed-' || g, (g::bigint * 2654435761) % 100000000, -g, "
           "'Player', 'aHR0cDovL2V4YW1wbGUub3JnL2EucG5n' FROM generate_series(1, " +
           std::to_string(o.boardUsers) + ") g");
    w.commit();
    pqxx::nontransaction(c).exec("ANALYZE scores");
  }
  TopReads("postgres", direct, ServerArgs("--postgres", board, o), o);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--store") o.store = value;
    else if (flag == "--users") o.users = std::stoi(value);
    else if (flag == "--connections") o.connections = std::stoi(value);
    else if (flag == "--health") o.health = std::stoi(value);
    else if (flag == "--posts-per-user") o.postsPerUser = std::stoi(value);
    else if (flag == "--board-users") o.boardUsers = std::stoi(value);
    else if (flag == "--reads") o.reads = std::stoi(value);
    else if (flag == "--dir") o.dir = value;
    else if (flag == "--sweep-posts") o.sweepPosts = std::stoi(value);
    else if (flag == "--verify") o.verify = value;
    else if (flag == "--phases") o.phases = value;
    else if (flag == "--log-posts") o.logPosts = std::stoi(value);
    else if (flag == "--pg-commit-delay") o.pgCommitDelay = std::stoi(value);
    else if (flag == "--sweep") {
      o.sweep.clear();
      for (size_t at = 0; at < value.size();) {
        const size_t comma = std::min(value.find(',', at), value.size());
        o.sweep.push_back(std::stoi(value.substr(at, comma - at)));
        at = comma + 1;
      }
    }
    else {
      std::fprintf(stderr, "lanecutter-server-load: unknown option '%s'\n", flag.c_str());
      return 2;
    }
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (o.phases == "log") {
    std::printf("| store    | phase   |  requests |       s |     req/s | p50 ms  | p99 ms  | not 200 |\n");
    LogBound(o);
    return 0;
  }
  if (o.phases == "sync") {
    std::printf("| store    | verify | conns |   posts |   posts/s | p50 ms  | p99 ms  |    syncs | /sync  | not 200 |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  } else {
    std::printf("%d connections, %d users, %d board users\n", o.connections, o.users, o.boardUsers);
    std::printf("| store    | phase   |  requests |       s |     req/s | p50 ms  | p99 ms  | not 200 |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---:|\n");
  }
  if (o.store == "sqlite" || o.store == "both") SqliteRuns(o);
  if (o.store == "postgres" || o.store == "both") PostgresRuns(o);
  return 0;
}
