/*
 * Keeps users, sessions, scores, replays and bans in one SQLite file. Once the store is built,
 * writes go through Commit, which gathers the calls of several threads into one transaction on the
 * single writing connection, so that they share a sync. Reads borrow a connection from a pool
 * through Read, or take the writer itself when the store has no readers. With readers the file is
 * in WAL mode, and a thread running Checkpoints copies the log back into it. `committing_` marks
 * the writer as taken, by a group commit or by WithWriterHeld.
 */
#include "backend/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "backend/standing.h"

namespace backend {
namespace {

// Stored in the file's user_version together with the schema. A file with another nonzero number
// is refused at open, because IF NOT EXISTS would leave its tables in their old shape.
constexpr int kSchemaVersion = 1;

// The log is copied into the database file four times a second, and sooner
// once it holds this many pages (4 MiB of 4 KiB pages). A log started over
// is cut back to kLogFileBytes, so a burst leaves no large file behind.
constexpr auto kCheckpointInterval = std::chrono::milliseconds(250);
constexpr int kCheckpointPages = 1024;
constexpr int64_t kLogFileBytes = 4 << 20;
// The longest a group's leader waits for the writers of the group before.
constexpr std::chrono::steady_clock::duration kMostGroupWait = std::chrono::milliseconds(5);

// Run at every open, so each statement leaves existing tables and the counter's value alone. The
// primary keys allow one score and one replay for a player on a board. scores_by_rank holds the
// ranking order itself: the higher score first, and among equal scores the lower `reached`, the
// one that got there earlier. replays_pending holds just the rows with state 0.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users(
  user_id TEXT PRIMARY KEY,
  device_id TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  token_digest TEXT PRIMARY KEY,
  user_id TEXT NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions(expires_at);
CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions(user_id);
CREATE TABLE IF NOT EXISTS scores(
  board TEXT NOT NULL,
  user_id TEXT NOT NULL,
  score INTEGER NOT NULL,
  reached INTEGER NOT NULL,
  name TEXT NOT NULL,
  image TEXT NOT NULL,
  PRIMARY KEY(board, user_id));
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, score DESC, reached ASC);
CREATE INDEX IF NOT EXISTS scores_by_user ON scores(user_id);
CREATE TABLE IF NOT EXISTS replays(
  board TEXT NOT NULL,
  user_id TEXT NOT NULL,
  score INTEGER NOT NULL,
  name TEXT NOT NULL,
  image TEXT NOT NULL,
  replay BLOB NOT NULL,
  state INTEGER NOT NULL,
  reason TEXT NOT NULL,
  PRIMARY KEY(board, user_id));
CREATE INDEX IF NOT EXISTS replays_pending ON replays(board, user_id) WHERE state = 0;
CREATE INDEX IF NOT EXISTS replays_by_user ON replays(user_id);
CREATE TABLE IF NOT EXISTS banned(
  user_id TEXT PRIMARY KEY,
  device_id TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS banned_devices ON banned(device_id);
CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO counters(name, value) VALUES('reached', 0);
)sql";

/// Bytes bound as a BLOB rather than text.
struct Blob {
  // A reference, not a copy: the string has to outlive the stepping of the statement it is bound
  // to.
  const std::string& bytes;
};

}  // namespace

/// One connection with its prepared statements, used by one thread at a time.
class SqliteStore::Connection {
 public:
  explicit Connection(const std::filesystem::path& file) {
    // NOMUTEX turns off SQLite's own locking of the connection, so one thread at a time must be
    // kept to from outside: `committing_` does it for the writer, the pool for the readers, and
    // the checkpointer is left to its thread.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      // A failed open usually still gives a connection, which holds the reason and must be closed
      // once that is read.
      const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StoreError("cannot open the database '" + file.string() + "': " + reason);
    }
    // A lock held by another connection is waited for, up to 5 seconds, before a call fails as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Connection() {
    // sqlite3_close refuses a connection that still has statements, so they go first. An entry
    // whose prepare failed is null, which sqlite3_finalize ignores.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs the statements in `sql` in turn and stops at the first that fails; the ones before it
  // have taken effect.
  void Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string reason = message ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      throw StoreError("database error: " + reason);
    }
  }

  /// A reset statement of `sql` with the texts and integers bound in order.
  template <class... Args>
  sqlite3_stmt* Bind(const char* sql, const Args&... args) {
    // Prepared on first use and kept for the connection's life. The key is the pointer, not the
    // text, so `sql` must be a string literal: a buffer reused at the same address would find the
    // statement of another text. Binding the same literal again resets the statement, which ends
    // any rows still being read from it.
    sqlite3_stmt*& stmt = statements_[sql];
    if (!stmt && sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail();
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    int index = 0;
    (BindOne(stmt, ++index, args), ...);
    return stmt;
  }
  /// Steps once: true with a row, false when done.
  bool Step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    return false;
  }
  static std::string Text(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length, since the fetch may convert the value and change how
    // many bytes it has. NULL comes back as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  }

  sqlite3* db() const { return db_; }

 private:
  void BindOne(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must stay
    // unchanged until the statement has been stepped. The data pointer of an empty std::string is
    // not null, so it binds as empty text and not as NULL, which the NOT NULL columns would
    // reject.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  void BindOne(sqlite3_stmt* stmt, int index, int64_t value) { sqlite3_bind_int64(stmt, index, value); }
  void BindOne(sqlite3_stmt* stmt, int index, Blob blob) {
    sqlite3_bind_blob(stmt, index, blob.bytes.data(), static_cast<int>(blob.bytes.size()), SQLITE_STATIC);
  }
  [[noreturn]] void Fail() { throw StoreError(std::string("database error: ") + sqlite3_errmsg(db_)); }

  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;  // keyed by the literal's address
};

/// One caller's part of a group commit.
struct SqliteStore::Write {
  // Points at the caller's function. The Write lies on the stack of a caller blocked in Commit, so
  // the leader may use it until it sets `done`; the caller reads `error` after that.
  const std::function<void(Connection&)>* work;
  bool done = false;
  std::optional<std::string> error;
};

SqliteStore::SqliteStore(const std::filesystem::path& file, int readers, Log log)
    : file_(file),
      log_(log ? std::move(log)
               : Log([](const std::string& line) { std::fprintf(stderr, "lanecutter-server: %s\n", line.c_str()); })) {
  std::error_code ec;
  // A failure is not reported here: without the directory the open below fails and throws.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  writer_ = std::make_unique<Connection>(file);
  // Readers beside a writer need WAL mode. SQLite's automatic checkpoints are off there, as the
  // checkpoint thread does that work. Without readers there is one connection, a plain rollback
  // journal and no thread.
  if (readers > 0)
    writer_->Exec(("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; PRAGMA wal_autocheckpoint=0; "
                   "PRAGMA journal_size_limit=" + std::to_string(kLogFileBytes) + ";")
                      .c_str());
  else
    writer_->Exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  sqlite3_stmt* version = writer_->Bind("PRAGMA user_version");
  // A new file reads as 0. The check comes before the schema is run, so a file of another version
  // gets no tables from this one.
  const int found = writer_->Step(version) ? sqlite3_column_int(version, 0) : 0;
  sqlite3_reset(version);
  if (found != 0 && found != kSchemaVersion)
    throw StoreError("'" + file.string() + "' holds a leaderboard database of another version (" +
                     std::to_string(found) + ")");
  // The tables and the version number are committed together, so a process that dies in between
  // leaves neither. IMMEDIATE takes the write lock at the start, so two processes opening a new
  // file take turns.
  writer_->Exec("BEGIN IMMEDIATE");
  writer_->Exec(kSchema);
  writer_->Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
  writer_->Exec("COMMIT");
  for (int i = 0; i < readers; ++i) {
    readers_.push_back(std::make_unique<Connection>(file));
    // Any write that strays onto a reader fails instead of bypassing Commit.
    readers_.back()->Exec("PRAGMA query_only=ON;");
  }
  if (readers == 0) return;
  checkpointer_ = std::make_unique<Connection>(file);
  // A connection learns that the file is in WAL mode, and opens its log,
  // only when it first reads: until then a checkpoint on it does nothing.
  checkpointer_->Exec("SELECT count(*) FROM counters");
  sqlite3_wal_hook(writer_->db(), &SqliteStore::LogGrew, this);
  checkpointThread_ = std::thread([this] { Checkpoints(); });
}

SqliteStore::~SqliteStore() {
  {
    // Set under the mutex, so the thread cannot check `stopping_`, miss the change and then sleep
    // through the notification. The join comes before the members go, since the thread's last
    // checkpoint still uses its connection.
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopRequested_.notify_one();
  if (checkpointThread_.joinable()) checkpointThread_.join();
}

// SQLite calls this within the COMMIT that grew the log, on the thread leading the group. It just
// raises a flag, because copying here would make the whole group wait. A result other than
// SQLITE_OK would make that COMMIT report an error although it has taken effect.
int SqliteStore::LogGrew(void* self, sqlite3*, const char*, int pages) {
  auto* store = static_cast<SqliteStore*>(self);
  if (pages >= kCheckpointPages) {
    std::lock_guard lock(store->stopMutex_);
    store->logLong_ = true;
    store->stopRequested_.notify_one();
  }
  return SQLITE_OK;
}

void SqliteStore::Checkpoints() {
  // A log is started over (and its file cut back) only by a commit that
  // begins when every page of it has been copied. Under steady posting a
  // commit always runs beside the copy, so the copy is done in two steps:
  // the bulk beside the commits, then the few pages they added meanwhile
  // with the next commit held back for that moment. The last one at close
  // empties the file.
  std::unique_lock lock(stopMutex_);
  for (;;) {
    const bool last =
        stopRequested_.wait_for(lock, kCheckpointInterval, [this] { return stopping_ || logLong_; }) && stopping_;
    // Cleared before the copy, so a log that grows long again meanwhile starts another round at
    // once.
    logLong_ = false;
    // The mutex must be free during the copy: LogGrew takes it inside a commit, and WithWriterHeld
    // waits for that commit to end, so holding it would block both for good.
    lock.unlock();
    if (last) {
      sqlite3_wal_checkpoint_v2(checkpointer_->db(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      return;
    }
    Checkpoint(*checkpointer_);
    WithWriterHeld([this] { Checkpoint(*checkpointer_); });
    lock.lock();
  }
}

void SqliteStore::Checkpoint(Connection& c) {
  // Passive: it never waits for a reader; pages a reader still needs are
  // copied next time.
  const int rc = sqlite3_wal_checkpoint_v2(c.db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // `checkpointFailing_` holds the last known state, so each change is logged once: failure,
  // failure, success gives one line for the first failure and one for the recovery. SQLITE_BUSY
  // counts as neither.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY && !checkpointFailing_.exchange(true))
    log_("the database log cannot be copied into '" + file_.string() + "': " + sqlite3_errmsg(c.db()));
  else if (rc == SQLITE_OK && checkpointFailing_.exchange(false))
    log_("the database log is copied into '" + file_.string() + "' again");
}

void SqliteStore::Ping() {
  // A write that changes nothing still needs the disk: a full one fails it.
  Commit([](Connection& c) { c.Step(c.Bind("UPDATE counters SET value = value WHERE name = 'reached'")); });
}

std::string SqliteStore::Describe() const { return "sqlite " + file_.string(); }

// Returns once the write is on disk, or throws its error. Callers queue up, and one of them
// becomes the leader and runs the work of the whole group on its own thread. The lambdas may
// capture locals by reference because their owners stay blocked here until then. `work` must not
// call Commit or WithWriterHeld itself: it would wait for the very group it is part of.
void SqliteStore::Commit(const std::function<void(Connection&)>& work) {
  Write mine{&work, false, std::nullopt};
  std::unique_lock lock(writeMutex_);
  queued_.push_back(&mine);
  // Matters to a leader that is waiting for its group to fill; with none waiting the notification
  // is lost without harm.
  if (queued_.size() >= writersExpected_) arrived_.notify_one();
  while (!mine.done) {
    if (committing_) {
      written_.wait(lock);
      continue;
    }
    // Lead one group: everything queued so far, this caller's write included.
    // The writers of the group before are on their way back (an answer and
    // the next request): waiting a moment for them, a fraction of a sync at
    // most, lets all the writers share each sync instead of half of them
    // taking turns with the other half.
    committing_ = true;
    // With 8 writers expected and 3 queued, a leader whose last sync took 4 ms waits up to 2 ms
    // for the other 5. After a 20 ms sync it would wait 5 ms, the cap.
    if (queued_.size() < writersExpected_)
      arrived_.wait_for(lock, std::min(lastSync_ / 2, kMostGroupWait),
                        [this] { return queued_.size() >= writersExpected_; });
    std::vector<Write*> group;
    // Taking the queue empties it, so writes that arrive during the sync form the next group. This
    // caller's own write is still in it: a write leaves the queue with a group, and `committing_`
    // stays set until that group is done.
    group.swap(queued_);
    lock.unlock();
    const auto syncStarted = std::chrono::steady_clock::now();
    std::optional<std::string> failed;
    try {
      writer_->Exec("BEGIN IMMEDIATE");
      for (Write* w : group) {
        // A savepoint per write: one failing write does not undo the others.
        writer_->Exec("SAVEPOINT one");
        try {
          (*w->work)(*writer_);
          writer_->Exec("RELEASE one");
        } catch (const StoreError& e) {
          w->error = e.what();
          // Some errors, such as a full disk, can make SQLite roll back the whole transaction. The
          // savepoint is then gone, this line throws to the outer handler, and the group fails as
          // one.
          writer_->Exec("ROLLBACK TO one; RELEASE one");
        }
      }
      writer_->Exec("COMMIT");
      ++commits_;
    } catch (const StoreError& e) {
      failed = e.what();
      // Autocommit is off while a transaction is open, so this rolls back just when SQLite has not
      // done so itself.
      if (!sqlite3_get_autocommit(writer_->db())) sqlite3_exec(writer_->db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    lock.lock();
    lastSync_ = std::chrono::steady_clock::now() - syncStarted;
    // The group's writers may soon be back, and those queued during the sync are here already: a
    // group of 6 with 2 queued makes 8 expected next time.
    writersExpected_ = group.size() + queued_.size();
    for (Write* w : group) {
      // A failed transaction undid every write in it, so all the callers get its error, also those
      // whose own savepoint went well.
      if (failed) w->error = failed;
      w->done = true;
    }
    committing_ = false;
    // Wakes the group's callers to return and the queued ones to choose the next leader, as well
    // as anyone in WithWriterHeld.
    written_.notify_all();
  }
  if (mine.error) throw StoreError(*mine.error);
}

template <class Result>
Result SqliteStore::Read(const std::function<Result(Connection&)>& work) {
  // The checkpointer exists exactly when the store was opened with readers, so it tells the two
  // modes apart.
  if (!checkpointer_) return ReadOnWriter(work);
  std::unique_ptr<Connection> connection;
  {
    std::unique_lock lock(readMutex_);
    // With all the readers lent out, the call waits until one is given back.
    readerFree_.wait(lock, [this] { return !readers_.empty(); });
    connection = std::move(readers_.back());
    readers_.pop_back();
  }
  struct GiveBack {
    SqliteStore& store;
    std::unique_ptr<Connection>& connection;
    // Returns the connection also when `work` throws; otherwise each failed read would shrink the
    // pool until reads waited forever.
    ~GiveBack() {
      std::lock_guard lock(store.readMutex_);
      store.readers_.push_back(std::move(connection));
      store.readerFree_.notify_one();
    }
  } giveBack{*this, connection};
  return work(*connection);
}

template <class Result>
Result SqliteStore::ReadOnWriter(const std::function<Result(Connection&)>& work) {
  // Optional, so that Result needs no default value. If `work` throws, the exception passes
  // through before it is read.
  std::optional<Result> result;
  WithWriterHeld([&] { result = work(*writer_); });
  return std::move(*result);
}

void SqliteStore::WithWriterHeld(const std::function<void()>& work) {
  // Taken as a commit takes it: no group commit runs until `work` is done.
  {
    std::unique_lock lock(writeMutex_);
    // Holding `committing_` rather than the mutex lets writers go on queueing during `work`; they
    // are committed as a group afterwards.
    written_.wait(lock, [this] { return !committing_; });
    committing_ = true;
  }
  struct GiveBack {
    SqliteStore& store;
    ~GiveBack() {
      std::lock_guard lock(store.writeMutex_);
      store.committing_ = false;
      store.written_.notify_all();
    }
  } giveBack{*this};
  work();
}

std::string SqliteStore::UpsertDevice(const std::string& deviceId, const std::string& displayName,
                                      const std::string& newUserId) {
  std::string userId;
  Commit([&](Connection& c) {
    // `newUserId` is used for a device not seen before. A known device keeps its id and gets the
    // new display name, and RETURNING gives the id that holds in either case.
    sqlite3_stmt* s = c.Bind(
        "INSERT INTO users(user_id, device_id, display_name) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(device_id) DO UPDATE SET display_name = excluded.display_name RETURNING user_id",
        newUserId, deviceId, displayName);
    if (c.Step(s)) userId = Connection::Text(s, 0);
    // Steps to the end, because a write statement still in progress would keep the transaction
    // from committing.
    while (c.Step(s)) {
    }
  });
  if (userId.empty()) throw StoreError("the device's account was not written");
  return userId;
}

void SqliteStore::AddSession(const std::string& tokenDigest, const Session& session) {
  Commit([&](Connection& c) {
    c.Step(c.Bind("INSERT INTO sessions(token_digest, user_id, expires_at) VALUES(?1, ?2, ?3)", tokenDigest,
                  session.userId, session.expiresAt));
  });
}

std::optional<Session> SqliteStore::FindSession(const std::string& tokenDigest) {
  return Read<std::optional<Session>>([&](Connection& c) -> std::optional<Session> {
    // Expiry is not checked here: a session past its time is still found until DropExpiredSessions
    // removes it, so `expiresAt` is handed back with it.
    sqlite3_stmt* s = c.Bind("SELECT user_id, expires_at FROM sessions WHERE token_digest = ?1", tokenDigest);
    if (!c.Step(s)) return std::nullopt;
    Session session{Connection::Text(s, 0), sqlite3_column_int64(s, 1)};
    sqlite3_reset(s);
    return session;
  });
}

void SqliteStore::DropExpiredSessions(int64_t now) {
  // A session that expires exactly at `now` is dropped too.
  Commit([&](Connection& c) { c.Step(c.Bind("DELETE FROM sessions WHERE expires_at <= ?1", now)); });
}

void SqliteStore::SubmitScore(const std::string& board, const std::string& userId, int64_t score,
                              const std::string& name, const std::string& image) {
  Commit([&](Connection& c) {
    // Gives each post the next number in the order of commits. It belongs to the same savepoint as
    // the score, so a post that fails takes no number.
    sqlite3_stmt* counter = c.Bind("UPDATE counters SET value = value + 1 WHERE name = 'reached' RETURNING value");
    if (!c.Step(counter)) throw StoreError("the score counter is missing");
    const int64_t reached = sqlite3_column_int64(counter, 0);
    while (c.Step(counter)) {
    }
    // The right-hand sides read the row as it was, so `reached` moves only
    // when the best score does.
    c.Step(c.Bind(
        "INSERT INTO scores(board, user_id, score, reached, name, image) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT(board, user_id) DO UPDATE SET "
        "reached = CASE WHEN excluded.score > scores.score THEN excluded.reached ELSE scores.reached END, "
        "score = MAX(scores.score, excluded.score), name = excluded.name, image = excluded.image",
        board, userId, score, reached, name, image));
  });
}

std::vector<LeaderboardRow> SqliteStore::Top(const std::string& board, int count) {
  return Read<std::vector<LeaderboardRow>>([&](Connection& c) {
    std::vector<LeaderboardRow> rows;
    // The index is in the order asked for, so the read stops after `count` rows without sorting.
    // INDEXED BY makes the statement fail if that index cannot be used, rather than scan the
    // board.
    sqlite3_stmt* s = c.Bind(
        "SELECT user_id, score, name, image FROM scores INDEXED BY scores_by_rank WHERE board = ?1 "
        "ORDER BY score DESC, reached ASC LIMIT ?2",
        board, static_cast<int64_t>(count));
    while (c.Step(s))
      rows.push_back({Connection::Text(s, 0), sqlite3_column_int64(s, 1), Connection::Text(s, 2), Connection::Text(s, 3)});
    sqlite3_reset(s);  // ends the read transaction
    return rows;
  });
}

Standing SqliteStore::StandingOf(const std::string& board, const std::string& userId, int count) {
  return Read<Standing>([&](Connection& c) {
    Standing standing;
    sqlite3_stmt* s = c.Bind("SELECT COUNT(*) FROM scores WHERE board = ?1", board);
    if (c.Step(s)) standing.total = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    s = c.Bind("SELECT score, reached, name, image FROM scores WHERE board = ?1 AND user_id = ?2", board, userId);
    // A player without a score on the board gets the total alone, with rank and rows as Standing
    // starts out.
    if (!c.Step(s)) {
      sqlite3_reset(s);
      return standing;
    }
    const int64_t score = sqlite3_column_int64(s, 0), reached = sqlite3_column_int64(s, 1);
    const LeaderboardRow own{userId, score, Connection::Text(s, 2), Connection::Text(s, 3)};
    sqlite3_reset(s);
    // Everything is placed against the user's (score, reached), so the rank
    // and the rows agree even when a post lands between the reads.
    s = c.Bind("SELECT COUNT(*) FROM scores INDEXED BY scores_by_rank WHERE board = ?1 "
               "AND (score > ?2 OR (score = ?2 AND reached < ?3))",
               board, score, reached);
    // The rank is one more than the rows ahead. For a user with score 80 reached at 7, the rows
    // (90, 9) and (80, 5) are ahead and (80, 8) is not, so the rank is 3.
    if (c.Step(s)) standing.rank = sqlite3_column_int64(s, 0) + 1;
    sqlite3_reset(s);
    const auto rowOf = [](sqlite3_stmt* row) {
      return LeaderboardRow{Connection::Text(row, 0), sqlite3_column_int64(row, 1), Connection::Text(row, 2),
                            Connection::Text(row, 3)};
    };
    // Both lists start with the row nearest to the user, so LIMIT cuts off the far ends; `above`
    // is therefore in reverse ranking order. The user's own row takes one of the `count` places,
    // which leaves at most count - 1 on either side.
    std::vector<LeaderboardRow> above, below;
    s = c.Bind("SELECT user_id, score, name, image FROM scores INDEXED BY scores_by_rank WHERE board = ?1 "
               "AND (score > ?2 OR (score = ?2 AND reached < ?3)) ORDER BY score ASC, reached DESC LIMIT ?4",
               board, score, reached, static_cast<int64_t>(count - 1));
    while (c.Step(s)) above.push_back(rowOf(s));
    sqlite3_reset(s);
    s = c.Bind("SELECT user_id, score, name, image FROM scores INDEXED BY scores_by_rank WHERE board = ?1 "
               "AND (score < ?2 OR (score = ?2 AND reached > ?3)) ORDER BY score DESC, reached ASC LIMIT ?4",
               board, score, reached, static_cast<int64_t>(count - 1));
    while (c.Step(s)) below.push_back(rowOf(s));
    sqlite3_reset(s);
    return StandingAround(standing.rank, standing.total, own, std::move(above), std::move(below), count);
  });
}

void SqliteStore::PutReplay(const std::string& board, const ReplayEntry& e) {
  Commit([&](Connection& c) {
    // Replaces the whole row, so a new post also overwrites the state and reason of the replay it
    // displaces.
    c.Step(c.Bind("INSERT OR REPLACE INTO replays(board, user_id, score, name, image, replay, state, reason) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                  board, e.userId, e.score, e.name, e.image, Blob{e.replay}, static_cast<int64_t>(e.state), e.reason));
  });
}

std::optional<ReplayEntry> SqliteStore::FindReplay(const std::string& board, const std::string& userId) {
  return Read<std::optional<ReplayEntry>>([&](Connection& c) {
    std::optional<ReplayEntry> found;
    sqlite3_stmt* s = c.Bind(
        "SELECT score, name, image, replay, state, reason FROM replays WHERE board = ?1 AND user_id = ?2", board, userId);
    if (c.Step(s)) {
      // SQLite gives a null pointer for an empty blob, which std::string must not be built from.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 3));
      found = ReplayEntry{userId,
                          sqlite3_column_int64(s, 0),
                          Connection::Text(s, 1),
                          Connection::Text(s, 2),
                          std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 3))),
                          static_cast<Verification>(sqlite3_column_int(s, 4)),
                          Connection::Text(s, 5)};
    }
    sqlite3_reset(s);
    return found;
  });
}

std::optional<std::string> SqliteStore::DeviceOf(const std::string& userId) {
  return Read<std::optional<std::string>>([&](Connection& c) {
    std::optional<std::string> device;
    sqlite3_stmt* s = c.Bind("SELECT device_id FROM users WHERE user_id = ?1", userId);
    if (c.Step(s)) device = Connection::Text(s, 0);
    sqlite3_reset(s);
    return device;
  });
}

std::vector<PendingReplay> SqliteStore::PendingReplays(int limit) {
  return Read<std::vector<PendingReplay>>([&](Connection& c) {
    std::vector<PendingReplay> found;
    // The partial index serves a query just when its condition is repeated, so `state = 0` stands
    // as a literal here; a bound value would not match it, and INDEXED BY would then fail the
    // statement.
    sqlite3_stmt* s = c.Bind(
        "SELECT board, user_id, score, name, image, replay, reason FROM replays INDEXED BY replays_pending "
        "WHERE state = 0 LIMIT ?1",
        static_cast<int64_t>(limit));
    while (c.Step(s)) {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 5));
      found.push_back({Connection::Text(s, 0),
                       {Connection::Text(s, 1), sqlite3_column_int64(s, 2), Connection::Text(s, 3),
                        Connection::Text(s, 4),
                        std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 5))),
                        Verification::Pending, Connection::Text(s, 6)}});
    }
    sqlite3_reset(s);
    return found;
  });
}

bool SqliteStore::SetReplayState(const std::string& board, const std::string& userId, const std::string& replay,
                                 Verification state, const std::string& reason) {
  bool changed = false;
  Commit([&](Connection& c) {
    // Comparing the replay's bytes keeps a verdict on an older replay from landing on a newer
    // post. They must be bound as a Blob, since SQLite holds text and blob values to be unequal
    // even with the same bytes.
    c.Step(c.Bind("UPDATE replays SET state = ?4, reason = ?5 WHERE board = ?1 AND user_id = ?2 AND replay = ?3",
                  board, userId, Blob{replay}, static_cast<int64_t>(state), reason));
    // SQLite counts the rows matched, so setting the state a replay already has still returns
    // true.
    changed = sqlite3_changes(c.db()) > 0;
  });
  return changed;
}

std::vector<PlayerEntry> SqliteStore::EntriesOf(const std::string& userId) {
  return Read<std::vector<PlayerEntry>>([&](Connection& c) {
    std::vector<PlayerEntry> entries;
    // The second column tells scores (0) from replays (1) and sorts the scores first, each part by
    // board. The scores table has no state, so a fixed 3 fills that column.
    sqlite3_stmt* s = c.Bind(
        "SELECT board, 0, score, name, 3 FROM scores WHERE user_id = ?1 "
        "UNION ALL SELECT board, 1, score, name, state FROM replays WHERE user_id = ?1 ORDER BY 2, 1",
        userId);
    while (c.Step(s))
      entries.push_back({Connection::Text(s, 0), sqlite3_column_int(s, 1) != 0, sqlite3_column_int64(s, 2),
                         Connection::Text(s, 3), static_cast<Verification>(sqlite3_column_int(s, 4))});
    sqlite3_reset(s);
    return entries;
  });
}

bool SqliteStore::RemoveScore(const std::string& board, const std::string& userId) {
  bool removed = false;
  Commit([&](Connection& c) {
    c.Step(c.Bind("DELETE FROM scores WHERE board = ?1 AND user_id = ?2", board, userId));
    // sqlite3_changes tells of the latest statement, so it is read after each delete; either one
    // removing a row makes the result true.
    removed = sqlite3_changes(c.db()) > 0;
    c.Step(c.Bind("DELETE FROM replays WHERE board = ?1 AND user_id = ?2", board, userId));
    removed = removed || sqlite3_changes(c.db()) > 0;
  });
  return removed;
}

bool SqliteStore::SetBanned(const std::string& userId, bool banned) {
  bool known = false;
  Commit([&](Connection& c) {
    // The ban copies the device id, so it outlasts the account: DeleteUser leaves this table
    // alone, and a new account on the same device is still found by IsBanned. Lifting a ban goes
    // by device as well, so it also works from the new account.
    if (banned)
      c.Step(c.Bind("INSERT OR IGNORE INTO banned(user_id, device_id) SELECT user_id, device_id FROM users "
                    "WHERE user_id = ?1",
                    userId));
    else
      c.Step(c.Bind("DELETE FROM banned WHERE user_id = ?1 OR device_id IN "
                    "(SELECT device_id FROM users WHERE user_id = ?1)",
                    userId));
    // The result says whether the user exists, not whether anything changed: banning twice returns
    // true both times.
    sqlite3_stmt* s = c.Bind("SELECT 1 FROM users WHERE user_id = ?1", userId);
    known = c.Step(s);
    sqlite3_reset(s);
  });
  return known;
}

bool SqliteStore::IsBanned(const std::string& userId) {
  return Read<bool>([&](Connection& c) {
    sqlite3_stmt* s = c.Bind(
        "SELECT 1 FROM banned WHERE user_id = ?1 OR device_id IN (SELECT device_id FROM users WHERE user_id = ?1)",
        userId);
    const bool found = c.Step(s);
    sqlite3_reset(s);
    return found;
  });
}

bool SqliteStore::DeleteUser(const std::string& userId) {
  bool deleted = false;
  Commit([&](Connection& c) {
    // No table refers to another by a foreign key, so each is cleared by hand, in one savepoint:
    // all of it goes or none. The result reflects the users row alone, and leftovers of an unknown
    // user are removed all the same.
    c.Step(c.Bind("DELETE FROM users WHERE user_id = ?1", userId));
    deleted = sqlite3_changes(c.db()) > 0;
    c.Step(c.Bind("DELETE FROM sessions WHERE user_id = ?1", userId));
    c.Step(c.Bind("DELETE FROM scores WHERE user_id = ?1", userId));
    c.Step(c.Bind("DELETE FROM replays WHERE user_id = ?1", userId));
  });
  return deleted;
}

}  // namespace backend
