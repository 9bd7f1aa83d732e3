// The SQLite store: one database file, in write-ahead-log mode (unless it
// is made with no read connections, below). Writes are committed in groups:
// callers that arrive while a commit is running wait and go together in the
// next transaction, which is synced to disk before any of them returns, so
// every accepted post is durable and throughput does not stop at one disk
// sync per post. A group's leader waits briefly for as many writers as the
// last group had, so concurrent writers keep sharing one sync. Reads use their own connections
// and run beside the writer. Checkpoints (copying the log into the database
// file) run on a thread of their own, holding commits back only for the last
// few pages, so the log is started over several times a second and its file
// stays under 16 MiB however long the posting goes on.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "backend/store.h"

struct sqlite3;

namespace backend {

class SqliteStore : public Store {
 public:
  /// Opens (or makes) the database; its folder is made if missing. Throws
  /// StoreError when the file cannot be opened or is not this store's.
  /// With no `readers` the store is one connection in rollback-journal mode
  /// and starts no thread: the database stays one file between calls, as a
  /// single player's store (or one a browser copies whole) wants it.
  /// `log` hears the checkpointer's failures and recoveries (standard error
  /// when none is given).
  using Log = std::function<void(const std::string& line)>;
  explicit SqliteStore(const std::filesystem::path& file, int readers = 4, Log log = {});
  ~SqliteStore() override;

  std::string UpsertDevice(const std::string& deviceId, const std::string& displayName,
                           const std::string& newUserId) override;
  void AddSession(const std::string& tokenDigest, const Session& session) override;
  std::optional<Session> FindSession(const std::string& tokenDigest) override;
  void DropExpiredSessions(int64_t now) override;
  void SubmitScore(const std::string& board, const std::string& userId, int64_t score, const std::string& name,
                   const std::string& image) override;
  std::vector<LeaderboardRow> Top(const std::string& board, int count) override;
  Standing StandingOf(const std::string& board, const std::string& userId, int count) override;
  void PutReplay(const std::string& board, const ReplayEntry& entry) override;
  std::optional<ReplayEntry> FindReplay(const std::string& board, const std::string& userId) override;
  std::optional<std::string> DeviceOf(const std::string& userId) override;
  std::vector<PendingReplay> PendingReplays(int limit) override;
  bool SetReplayState(const std::string& board, const std::string& userId, const std::string& replay,
                      Verification state, const std::string& reason) override;
  std::vector<PlayerEntry> EntriesOf(const std::string& userId) override;
  bool RemoveScore(const std::string& board, const std::string& userId) override;
  bool SetBanned(const std::string& userId, bool banned) override;
  bool IsBanned(const std::string& userId) override;
  bool DeleteUser(const std::string& userId) override;
  void Ping() override;
  uint64_t CommitCount() const override { return commits_.load(); }
  std::string Describe() const override;

 private:
  struct Write;
  class Connection;

  /// Runs `work` inside the next group commit; returns once it is durable.
  void Commit(const std::function<void(Connection&)>& work);
  /// Runs `work` on a free read connection.
  template <class Result>
  Result Read(const std::function<Result(Connection&)>& work);
  /// Read with no read connections: on the writer, between commits.
  template <class Result>
  Result ReadOnWriter(const std::function<Result(Connection&)>& work);
  /// Runs `work` while no commit can start.
  void WithWriterHeld(const std::function<void()>& work);

  std::filesystem::path file_;
  const Log log_;
  std::unique_ptr<Connection> writer_;

  std::mutex writeMutex_;
  std::condition_variable written_;
  std::vector<Write*> queued_;
  bool committing_ = false;
  std::condition_variable arrived_;  // a group's leader waits here for its writers
  size_t writersExpected_ = 1;       // in the last group and queued behind it
  std::chrono::steady_clock::duration lastSync_{};
  std::atomic<uint64_t> commits_{0};

  std::mutex readMutex_;
  std::condition_variable readerFree_;
  std::vector<std::unique_ptr<Connection>> readers_;

  void Checkpoints();
  void Checkpoint(Connection& c);
  /// SQLite's commit hook: wakes the checkpointer early when the log is long.
  static int LogGrew(void* self, sqlite3* db, const char* name, int pages);
  std::unique_ptr<Connection> checkpointer_;
  std::atomic<bool> checkpointFailing_{false};
  std::mutex stopMutex_;
  std::condition_variable stopRequested_;  // also: the log is long
  bool stopping_ = false;
  bool logLong_ = false;
  std::thread checkpointThread_;
};

}  // namespace backend
