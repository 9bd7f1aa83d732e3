/*
 * Keeps accounts, sessions, scores, replays and bans in PostgreSQL tables, reached through a
 * bounded pool of connections. The constructor opens the first connection and creates the schema;
 * after that each store method hands a lambda to Pool::Transact, which lends it a connection, runs
 * it as one transaction and turns pqxx failures into StoreError. Results leave the lambda through
 * captured variables, and since the lambda can run a second time after a lost connection, it has
 * to cope with what its first run left there. The SQL itself sits in Prepare, named there and
 * called by name from the methods.
 */
#include "server/postgres/postgres_store.h"

#include <pqxx/pqxx>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "backend/standing.h"

namespace server {
namespace {

// Run at each start, so every statement has to tolerate objects that already exist. The advisory
// lock makes processes starting together take turns, and it is released when the transaction ends;
// it works only while all of them use the same number. A column added inside CREATE TABLE IF NOT
// EXISTS never reaches a table made earlier, which is why claimed_until comes by ALTER TABLE. No
// foreign keys tie the tables together, so removing a user's records is left to DeleteUser.
constexpr const char* kSchema = R"sql(
SELECT pg_advisory_xact_lock(7274211);
CREATE TABLE IF NOT EXISTS users(
  user_id TEXT PRIMARY KEY,
  device_id TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  token_digest TEXT PRIMARY KEY,
  user_id TEXT NOT NULL,
  expires_at BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions(expires_at);
CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions(user_id);
CREATE TABLE IF NOT EXISTS scores(
  board TEXT NOT NULL,
  user_id TEXT NOT NULL,
  score BIGINT NOT NULL,
  reached BIGINT NOT NULL,
  name TEXT NOT NULL,
  image TEXT NOT NULL,
  PRIMARY KEY(board, user_id));
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, score DESC, reached ASC);
CREATE INDEX IF NOT EXISTS scores_by_user ON scores(user_id);
CREATE SEQUENCE IF NOT EXISTS score_reached;
CREATE TABLE IF NOT EXISTS replays(
  board TEXT NOT NULL,
  user_id TEXT NOT NULL,
  score BIGINT NOT NULL,
  name TEXT NOT NULL,
  image TEXT NOT NULL,
  replay BYTEA NOT NULL,
  state INTEGER NOT NULL,
  reason TEXT NOT NULL,
  PRIMARY KEY(board, user_id));
CREATE INDEX IF NOT EXISTS replays_pending ON replays(board, user_id) WHERE state = 0;
-- Until when a process holds a pending replay it is playing (null: nobody).
ALTER TABLE replays ADD COLUMN IF NOT EXISTS claimed_until TIMESTAMPTZ;
CREATE INDEX IF NOT EXISTS replays_by_user ON replays(user_id);
CREATE TABLE IF NOT EXISTS banned(
  user_id TEXT PRIMARY KEY,
  device_id TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS banned_devices ON banned(device_id);
)sql";

/// libpq's messages run over several lines; the log wants one.
std::string OneLine(const char* message) {
  std::string line;
  for (const char* c = message; *c; ++c) {
    const bool space = *c == '\n' || *c == '\t' || *c == '\r';
    // A run of line breaks and tabs shrinks to one space, and leading ones vanish: "a\n\tb\n"
    // becomes "a b " here, and the loop below drops the last space. Ordinary spaces are copied as
    // they are.
    if (space && (line.empty() || line.back() == ' ')) continue;
    line += space ? ' ' : *c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Prepared statements belong to a single connection, so Connect calls this for each one it opens.
// Parameters are bound by position: changing the order of $1, $2 and so on means changing the
// exec_prepared call of the same name.
void Prepare(pqxx::connection& c) {
  // On a device already known, the proposed user_id is discarded and RETURNING gives the stored
  // one, so a device keeps its account and only the display name changes.
  c.prepare("upsert_device",
            "INSERT INTO users(user_id, device_id, display_name) VALUES($1, $2, $3) "
            "ON CONFLICT(device_id) DO UPDATE SET display_name = excluded.display_name RETURNING user_id");
  c.prepare("add_session", "INSERT INTO sessions(token_digest, user_id, expires_at) VALUES($1, $2, $3)");
  c.prepare("find_session", "SELECT user_id, expires_at FROM sessions WHERE token_digest = $1");
  // A session expiring exactly at the given time is dropped too.
  c.prepare("drop_sessions", "DELETE FROM sessions WHERE expires_at <= $1");
  // Only a strictly better score moves reached. With 500 stored at reached 7, another 500 leaves 7
  // in place, while 600 takes the new sequence number; equal scores therefore rank by who got
  // there first. Name and image are replaced even when the score is not. The sequence may skip
  // numbers, as nextval is spent on losing posts too, but only its order matters.
  c.prepare("submit_score",
            "INSERT INTO scores(board, user_id, score, reached, name, image) "
            "VALUES($1, $2, $3, nextval('score_reached'), $4, $5) "
            "ON CONFLICT(board, user_id) DO UPDATE SET "
            "reached = CASE WHEN excluded.score > scores.score THEN excluded.reached ELSE scores.reached END, "
            "score = GREATEST(scores.score, excluded.score), name = excluded.name, image = excluded.image");
  // A new replay replaces the player's former one on that board. Clearing claimed_until matters: a
  // lease taken on the old replay would otherwise keep the new one from being claimed until it ran
  // out.
  c.prepare("put_replay",
            "INSERT INTO replays(board, user_id, score, name, image, replay, state, reason) "
            "VALUES($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT(board, user_id) DO UPDATE SET "
            "score = excluded.score, name = excluded.name, image = excluded.image, replay = excluded.replay, "
            "state = excluded.state, reason = excluded.reason, claimed_until = NULL");
  c.prepare("find_replay",
            "SELECT score, name, image, replay, state, reason FROM replays WHERE board = $1 AND user_id = $2");
  c.prepare("device_of", "SELECT device_id FROM users WHERE user_id = $1");
  c.prepare("pending_replays",
            "SELECT board, user_id, score, name, image, replay, reason FROM replays WHERE state = 0 LIMIT $1");
  // The replay's bytes are part of the key, so a verdict on a replay that has since been replaced
  // matches no row and cannot mark the newer one.
  c.prepare("set_replay_state",
            "UPDATE replays SET state = $4, reason = $5 WHERE board = $1 AND user_id = $2 AND replay = $3");
  // A claim is taken only from a replay nobody holds; two processes claiming
  // the same row at once are ordered by its row lock, and the second sees
  // the first's lease.
  c.prepare("claim_replay",
            "UPDATE replays SET claimed_until = now() + $4 * interval '1 second' "
            "WHERE board = $1 AND user_id = $2 AND replay = $3 AND state = 0 "
            "AND (claimed_until IS NULL OR claimed_until < now())");
  // SKIP LOCKED lets processes asking at the same moment pass over a row another is just taking,
  // rather than wait for it. When nothing is free the subquery yields no row, the comparison is
  // null and no row is updated.
  c.prepare("claim_unheld_replay",
            "UPDATE replays SET claimed_until = now() + $1 * interval '1 second' "
            "WHERE (board, user_id) = (SELECT board, user_id FROM replays WHERE state = 0 "
            "AND (claimed_until IS NULL OR claimed_until < now()) LIMIT 1 FOR UPDATE SKIP LOCKED) "
            "RETURNING board, user_id, score, name, image, replay, reason");
  // Both halves must yield the same five columns, so scores carry a constant where replays have
  // their state. Ordering by column 2 puts the scores (false) before the replays (true), each
  // group by board.
  c.prepare("entries_of",
            "SELECT board, false, score, name, 3 FROM scores WHERE user_id = $1 "
            "UNION ALL SELECT board, true, score, name, state FROM replays WHERE user_id = $1 ORDER BY 2, 1");
  c.prepare("remove_score", "DELETE FROM scores WHERE board = $1 AND user_id = $2");
  c.prepare("remove_replay", "DELETE FROM replays WHERE board = $1 AND user_id = $2");
  // The device is copied into the ban, so the ban still matches that device after the users row is
  // gone. An unknown user selects nothing, and a repeated ban changes nothing.
  c.prepare("ban",
            "INSERT INTO banned(user_id, device_id) SELECT user_id, device_id FROM users WHERE user_id = $1 "
            "ON CONFLICT DO NOTHING");
  c.prepare("unban",
            "DELETE FROM banned WHERE user_id = $1 OR device_id IN (SELECT device_id FROM users WHERE user_id = $1)");
  c.prepare("is_banned",
            "SELECT 1 FROM banned WHERE user_id = $1 OR device_id IN (SELECT device_id FROM users WHERE user_id = $1)");
  c.prepare("user_known", "SELECT 1 FROM users WHERE user_id = $1");
  c.prepare("delete_user", "DELETE FROM users WHERE user_id = $1");
  c.prepare("delete_user_sessions", "DELETE FROM sessions WHERE user_id = $1");
  c.prepare("delete_user_scores", "DELETE FROM scores WHERE user_id = $1");
  c.prepare("delete_user_replays", "DELETE FROM replays WHERE user_id = $1");
  c.prepare("top", "SELECT user_id, score, name, image FROM scores WHERE board = $1 "
                   "ORDER BY score DESC, reached ASC LIMIT $2");
  c.prepare("board_size", "SELECT COUNT(*) FROM scores WHERE board = $1");
  c.prepare("own_score", "SELECT score, reached, name, image FROM scores WHERE board = $1 AND user_id = $2");
  // Negating reached lets one row comparison express "higher score, or the same score earlier".
  // Against (500, reached 7), a row with 500 reached at 3 compares as (500, -3) > (500, -7) and
  // counts as above. It must agree with the ORDER BY of "top", or ranks and listings would differ.
  c.prepare("ranked_above", "SELECT COUNT(*) FROM scores WHERE board = $1 AND (score, -reached) > ($2, -$3::BIGINT)");
  // Sorted upwards, so the limit keeps the rows nearest the player, the closest first.
  c.prepare("rows_above", "SELECT user_id, score, name, image FROM scores WHERE board = $1 "
                          "AND (score, -reached) > ($2, -$3::BIGINT) ORDER BY score ASC, reached DESC LIMIT $4");
  c.prepare("rows_below", "SELECT user_id, score, name, image FROM scores WHERE board = $1 "
                          "AND (score, -reached) < ($2, -$3::BIGINT) ORDER BY score DESC, reached ASC LIMIT $4");
}

}  // namespace

// Invariant: idle connections, unopened slots and connections on loan add up to the pool size. The
// mutex guards idle and unopened. The constructor fills the members by position, so their order
// here matters.
struct PostgresStore::Pool {
  const std::string address;
  std::mutex mutex;
  std::condition_variable freed;
  std::vector<std::unique_ptr<pqxx::connection>> idle;
  int unopened;
  // Atomic, so CommitCount can read it without taking the mutex.
  std::atomic<uint64_t> commits{0};

  std::unique_ptr<pqxx::connection> Connect() const {
    try {
      auto c = std::make_unique<pqxx::connection>(address);
      Prepare(*c);
      return c;
    } catch (const pqxx::failure& e) {
      // libpq's message names the host and database, never the password.
      throw backend::StoreError("cannot connect to PostgreSQL: " + OneLine(e.what()));
    }
  }

  // Turns idle connections back into unopened slots. Their sum, which is what a waiting thread
  // tests, stays the same, so nobody needs waking. Connections on loan are not touched; each
  // borrower finds out for itself.
  void DropIdle() {
    std::lock_guard lock(mutex);
    unopened += static_cast<int>(idle.size());
    idle.clear();
  }

  /// Runs `work` in one transaction on a pooled connection, committing it;
  /// a connection found broken is replaced and the work tried once more.
  void Transact(const std::function<void(pqxx::transaction_base&)>& work) {
    // Two attempts at most: the loop ends by returning or throwing, and only a broken connection
    // on attempt 0 comes round again.
    for (int attempt = 0;; ++attempt) {
      std::unique_ptr<pqxx::connection> c;
      {
        std::unique_lock lock(mutex);
        // With every connection on loan, the caller blocks here until one is given back; there is
        // no time limit.
        freed.wait(lock, [this] { return !idle.empty() || unopened > 0; });
        if (!idle.empty()) {
          c = std::move(idle.back());
          idle.pop_back();
        } else {
          // The slot is reserved under the lock, but the connection is opened later without it, so
          // a slow connect does not hold up the other threads.
          --unopened;
        }
      }
      // Has to run exactly once per borrowed slot. A live connection goes back to idle; an empty
      // c, whether never opened or reset after a failure, returns as an unopened slot. Missing a
      // call would shrink the pool for good.
      auto giveBack = [this, &c] {
        std::lock_guard lock(mutex);
        if (c) idle.push_back(std::move(c));
        else ++unopened;
        freed.notify_one();
      };
      try {
        if (!c) c = Connect();
        pqxx::work tx(*c);
        work(tx);
        tx.commit();
        ++commits;
        giveBack();
        return;
      } catch (const pqxx::broken_connection& e) {
        // The database went away, and every idle connection with it: they
        // are all dropped, so the retry (and each request after it) makes
        // a fresh one rather than meeting the next broken one.
        c.reset();
        // By now the transaction has been destroyed, as the exception left its block, so c could
        // be closed. With a pool of 16, 5 idle, 10 unopened and this one on loan, unopened goes to
        // 15 here and to 16 in giveBack.
        DropIdle();
        giveBack();
        if (attempt > 0) throw backend::StoreError("lost the PostgreSQL connection: " + OneLine(e.what()));
      } catch (const pqxx::failure& e) {
        // broken_connection is a pqxx::failure as well, so it must be caught ahead of this
        // handler. Other failures, such as a violated constraint, are not retried; a connection
        // still open is kept, its transaction rolled back.
        if (c && !c->is_open()) {
          c.reset();
          DropIdle();
        }
        giveBack();
        throw backend::StoreError("database error: " + OneLine(e.what()));
      } catch (...) {
        // Reached by Connect's StoreError, so a failed connect is not retried, and by whatever
        // else the work throws. The slot still has to go back first.
        giveBack();
        throw;
      }
    }
  }
};

// Connects at once, so an unreachable database fails construction rather than the first request. A
// pool size below 1 is raised to 1, since an empty pool would leave Transact waiting forever.
PostgresStore::PostgresStore(std::string connection, int poolSize)
    : pool_(new Pool{std::move(connection), {}, {}, {}, std::max(1, poolSize)}) {
  std::unique_ptr<pqxx::connection> first = pool_->Connect();
  try {
    pqxx::work schema(*first);
    schema.exec(kSchema);
    schema.commit();
  } catch (const pqxx::failure& e) {
    throw backend::StoreError("cannot make the leaderboard tables: " + OneLine(e.what()));
  }
  description_ = std::string("postgresql database '") + first->dbname() + "'";
  if (const char* host = first->hostname()) description_ += std::string(" on ") + (*host ? host : "local socket");
  pool_->idle.push_back(std::move(first));
  // The first connection was opened outside Transact, so its slot is taken off by hand to keep the
  // count right.
  --pool_->unopened;
}

PostgresStore::~PostgresStore() = default;

std::string PostgresStore::Describe() const { return description_; }

// A round trip through the pool; it throws StoreError when the database cannot answer, and counts
// as a commit like any other transaction.
void PostgresStore::Ping() {
  pool_->Transact([](pqxx::transaction_base& tx) { tx.exec("SELECT 1"); });
}

uint64_t PostgresStore::CommitCount() const { return pool_->commits.load(); }

std::string PostgresStore::UpsertDevice(const std::string& deviceId, const std::string& displayName,
                                        const std::string& newUserId) {
  std::string userId;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    const pqxx::result r = tx.exec_prepared("upsert_device", newUserId, deviceId, displayName);
    if (!r.empty()) userId = r[0][0].as<std::string>();
  });
  if (userId.empty()) throw backend::StoreError("the device's account was not written");
  return userId;
}

void PostgresStore::AddSession(const std::string& tokenDigest, const backend::Session& session) {
  pool_->Transact([&](pqxx::transaction_base& tx) {
    tx.exec_prepared("add_session", tokenDigest, session.userId, session.expiresAt);
  });
}

// Expired sessions not yet dropped are returned as well; the caller has to compare expiresAt.
std::optional<backend::Session> PostgresStore::FindSession(const std::string& tokenDigest) {
  std::optional<backend::Session> found;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    const pqxx::result r = tx.exec_prepared("find_session", tokenDigest);
    if (!r.empty()) found = backend::Session{r[0][0].as<std::string>(), r[0][1].as<int64_t>()};
  });
  return found;
}

void PostgresStore::DropExpiredSessions(int64_t now) {
  pool_->Transact([&](pqxx::transaction_base& tx) { tx.exec_prepared("drop_sessions", now); });
}

void PostgresStore::SubmitScore(const std::string& board, const std::string& userId, int64_t score,
                                const std::string& name, const std::string& image) {
  pool_->Transact([&](pqxx::transaction_base& tx) { tx.exec_prepared("submit_score", board, userId, score, name, image); });
}

std::vector<backend::LeaderboardRow> PostgresStore::Top(const std::string& board, int count) {
  std::vector<backend::LeaderboardRow> rows;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    for (const auto& row : tx.exec_prepared("top", board, count))
      rows.push_back({row[0].as<std::string>(), row[1].as<int64_t>(), row[2].as<std::string>(), row[3].as<std::string>()});
  });
  return rows;
}

// For a player with no score on the board, only the total is filled in. Otherwise the rank is one
// more than the number of rows above, so 4 better rows give rank 5.
backend::Standing PostgresStore::StandingOf(const std::string& board, const std::string& userId, int count) {
  backend::Standing standing;
  const auto rowOf = [](const pqxx::row& row) {
    return backend::LeaderboardRow{row[0].as<std::string>(), row[1].as<int64_t>(), row[2].as<std::string>(),
                                   row[3].as<std::string>()};
  };
  // One transaction: the rank and the rows are read from the same snapshot.
  pool_->Transact([&](pqxx::transaction_base& tx) {
    // A retried transaction starts over.
    standing = {};
    standing.total = tx.exec_prepared("board_size", board)[0][0].as<int64_t>();
    const pqxx::result own = tx.exec_prepared("own_score", board, userId);
    if (own.empty()) return;
    const int64_t score = own[0][0].as<int64_t>(), reached = own[0][1].as<int64_t>();
    const int64_t rank = tx.exec_prepared("ranked_above", board, score, reached)[0][0].as<int64_t>() + 1;
    std::vector<backend::LeaderboardRow> above, below;
    // In a window of count rows holding the player's own, either side can supply at most count -
    // 1: with a count of 5, up to 4 rows above and 4 below are fetched for StandingAround.
    for (const auto& row : tx.exec_prepared("rows_above", board, score, reached, count - 1)) above.push_back(rowOf(row));
    for (const auto& row : tx.exec_prepared("rows_below", board, score, reached, count - 1)) below.push_back(rowOf(row));
    standing = backend::StandingAround(rank, standing.total,
                                       {userId, score, own[0][2].as<std::string>(), own[0][3].as<std::string>()},
                                       std::move(above), std::move(below), count);
  });
  return standing;
}

namespace {

// Passes the length along, so zero bytes inside a replay do not cut it short.
pqxx::binarystring Bytes(const std::string& bytes) { return pqxx::binarystring(bytes.data(), bytes.size()); }

}  // namespace

void PostgresStore::PutReplay(const std::string& board, const backend::ReplayEntry& e) {
  pool_->Transact([&](pqxx::transaction_base& tx) {
    tx.exec_prepared("put_replay", board, e.userId, e.score, e.name, e.image, Bytes(e.replay),
                     static_cast<int>(e.state), e.reason);
  });
}

std::optional<backend::ReplayEntry> PostgresStore::FindReplay(const std::string& board, const std::string& userId) {
  std::optional<backend::ReplayEntry> found;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    const pqxx::result r = tx.exec_prepared("find_replay", board, userId);
    if (r.empty()) return;
    const pqxx::binarystring bytes(r[0][3]);
    found = backend::ReplayEntry{userId,
                        r[0][0].as<int64_t>(),
                        r[0][1].as<std::string>(),
                        r[0][2].as<std::string>(),
                        bytes.str(),
                        static_cast<backend::Verification>(r[0][4].as<int>()),
                        r[0][5].as<std::string>()};
  });
  return found;
}

std::optional<std::string> PostgresStore::DeviceOf(const std::string& userId) {
  std::optional<std::string> device;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    const pqxx::result r = tx.exec_prepared("device_of", userId);
    if (!r.empty()) device = r[0][0].as<std::string>();
  });
  return device;
}

// Claimed replays are included, as only the state is tested. No order is asked for, so which rows
// a limit leaves out is up to the database.
std::vector<backend::PendingReplay> PostgresStore::PendingReplays(int limit) {
  std::vector<backend::PendingReplay> found;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    found.clear();  // a retried transaction starts over
    for (const auto& row : tx.exec_prepared("pending_replays", limit)) {
      const pqxx::binarystring bytes(row[5]);
      found.push_back({row[0].as<std::string>(),
                       {row[1].as<std::string>(), row[2].as<int64_t>(), row[3].as<std::string>(),
                        row[4].as<std::string>(), bytes.str(), backend::Verification::Pending,
                        row[6].as<std::string>()}});
    }
  });
  return found;
}

// False when the replay was replaced, already decided or is still held. The lease is measured by
// the database's clock, so the processes' own clocks need not agree. No holder is recorded: a
// process cannot extend its own running lease this way either.
bool PostgresStore::ClaimReplay(const std::string& board, const std::string& userId, const std::string& replay,
                                int leaseSeconds) {
  bool claimed = false;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    claimed = tx.exec_prepared("claim_replay", board, userId, Bytes(replay), leaseSeconds).affected_rows() > 0;
  });
  return claimed;
}

std::optional<backend::PendingReplay> PostgresStore::ClaimUnheldReplay(int leaseSeconds) {
  std::optional<backend::PendingReplay> claimed;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    claimed.reset();  // a retried transaction starts over
    const pqxx::result r = tx.exec_prepared("claim_unheld_replay", leaseSeconds);
    if (r.empty()) return;
    const pqxx::binarystring bytes(r[0][5]);
    claimed = backend::PendingReplay{r[0][0].as<std::string>(),
                                     {r[0][1].as<std::string>(), r[0][2].as<int64_t>(), r[0][3].as<std::string>(),
                                      r[0][4].as<std::string>(), bytes.str(), backend::Verification::Pending,
                                      r[0][6].as<std::string>()}};
  });
  return claimed;
}

// False means the stored replay is no longer the one judged, or has been removed; nothing was
// written then.
bool PostgresStore::SetReplayState(const std::string& board, const std::string& userId, const std::string& replay,
                                   backend::Verification state, const std::string& reason) {
  bool changed = false;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    changed = tx.exec_prepared("set_replay_state", board, userId, Bytes(replay), static_cast<int>(state), reason)
                  .affected_rows() > 0;
  });
  return changed;
}

std::vector<backend::PlayerEntry> PostgresStore::EntriesOf(const std::string& userId) {
  std::vector<backend::PlayerEntry> entries;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    entries.clear();  // a retried transaction starts over
    for (const auto& row : tx.exec_prepared("entries_of", userId))
      entries.push_back({row[0].as<std::string>(), row[1].as<bool>(), row[2].as<int64_t>(), row[3].as<std::string>(),
                         static_cast<backend::Verification>(row[4].as<int>())});
  });
  return entries;
}

// Score and replay go in one transaction. Either one is enough for true, so a replay without a
// ranked score counts as removed too.
bool PostgresStore::RemoveScore(const std::string& board, const std::string& userId) {
  bool removed = false;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    const auto scores = tx.exec_prepared("remove_score", board, userId).affected_rows();
    const auto replays = tx.exec_prepared("remove_replay", board, userId).affected_rows();
    removed = scores + replays > 0;
  });
  return removed;
}

// The result tells whether the account exists, not whether the ban changed. Lifting a ban also
// removes bans recorded for the account's device under another user id.
bool PostgresStore::SetBanned(const std::string& userId, bool banned) {
  bool known = false;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    tx.exec_prepared(banned ? "ban" : "unban", userId);
    known = !tx.exec_prepared("user_known", userId).empty();
  });
  return known;
}

// Matches by user id or by the account's current device, so a new account on a banned device is
// banned as well.
bool PostgresStore::IsBanned(const std::string& userId) {
  bool banned = false;
  pool_->Transact([&](pqxx::transaction_base& tx) { banned = !tx.exec_prepared("is_banned", userId).empty(); });
  return banned;
}

// The result reflects the users row alone, yet the other records are deleted even without one. The
// ban is left in place on purpose of its device match: a new table keyed by user needs its own
// delete statement in this list.
bool PostgresStore::DeleteUser(const std::string& userId) {
  bool deleted = false;
  pool_->Transact([&](pqxx::transaction_base& tx) {
    deleted = tx.exec_prepared("delete_user", userId).affected_rows() > 0;
    for (const char* records : {"delete_user_sessions", "delete_user_scores", "delete_user_replays"})
      tx.exec_prepared(records, userId);
  });
  return deleted;
}

}  // namespace server
