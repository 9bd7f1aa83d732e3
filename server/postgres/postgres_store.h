// The PostgreSQL store: for many server processes behind a load balancer,
// all sharing one database. Each process keeps a small pool of connections;
// every write is its own committed transaction (PostgreSQL syncs and groups
// commits itself), and the tie order of scores comes from one database
// sequence, so it holds across processes. The schema is made on first use,
// under an advisory lock so that processes starting together do not race.
// The processes share the verifying too: pending replays are claimed with
// leases (backend/replay_claims.h), a claim being a time on the row.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/replay_claims.h"
#include "backend/store.h"

namespace server {

class PostgresStore : public backend::Store, public backend::ReplayClaims {
 public:
  /// Connects with a libpq connection string or URL and makes the schema.
  /// Throws StoreError when the database cannot be reached.
  explicit PostgresStore(std::string connection, int poolSize = 4);
  ~PostgresStore() override;

  std::string UpsertDevice(const std::string& deviceId, const std::string& displayName,
                           const std::string& newUserId) override;
  void AddSession(const std::string& tokenDigest, const backend::Session& session) override;
  std::optional<backend::Session> FindSession(const std::string& tokenDigest) override;
  void DropExpiredSessions(int64_t now) override;
  void SubmitScore(const std::string& board, const std::string& userId, int64_t score, const std::string& name,
                   const std::string& image) override;
  std::vector<backend::LeaderboardRow> Top(const std::string& board, int count) override;
  backend::Standing StandingOf(const std::string& board, const std::string& userId, int count) override;
  void PutReplay(const std::string& board, const backend::ReplayEntry& entry) override;
  std::optional<backend::ReplayEntry> FindReplay(const std::string& board, const std::string& userId) override;
  std::optional<std::string> DeviceOf(const std::string& userId) override;
  std::vector<backend::PendingReplay> PendingReplays(int limit) override;
  bool SetReplayState(const std::string& board, const std::string& userId, const std::string& replay,
                      backend::Verification state, const std::string& reason) override;
  bool ClaimReplay(const std::string& board, const std::string& userId, const std::string& replay,
                   int leaseSeconds) override;
  std::optional<backend::PendingReplay> ClaimUnheldReplay(int leaseSeconds) override;
  std::vector<backend::PlayerEntry> EntriesOf(const std::string& userId) override;
  bool RemoveScore(const std::string& board, const std::string& userId) override;
  bool SetBanned(const std::string& userId, bool banned) override;
  bool IsBanned(const std::string& userId) override;
  bool DeleteUser(const std::string& userId) override;
  void Ping() override;
  uint64_t CommitCount() const override;
  std::string Describe() const override;

 private:
  struct Pool;  // the connections, kept out of this header with libpqxx

  std::unique_ptr<Pool> pool_;
  std::string description_;
};

}  // namespace server
