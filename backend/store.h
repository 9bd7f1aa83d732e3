// The backend's storage: accounts (one per device), sessions (by token
// digest) and leaderboards (each user's best score). One interface, two
// stores: SQLite (one file, the embedded default) and PostgreSQL (shared by
// many server processes). Every write is durable when the call returns.
//
// Calls may come from many threads at once. A store that cannot do its work
// (a broken connection, a full disk) throws StoreError; nothing is half done.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Session {
  std::string userId;
  int64_t expiresAt;  // seconds since the epoch
};

struct LeaderboardRow {
  std::string userId;
  int64_t score;
  std::string name;
  std::string image;
};

/// Where a user stands on a board: its rank (0: it has no entry there), how
/// many entries the board has, and its own row among the rows just around
/// it, best first, the first of them ranked `firstRank`.
struct Standing {
  int64_t rank = 0;
  int64_t total = 0;
  int64_t firstRank = 0;
  std::vector<LeaderboardRow> rows;
};

/// Where a posted replay stands: waiting for a verifier, played again to the
/// posted score, refused, or kept without checking (a server that verifies nothing).
enum class Verification { Pending = 0, Verified = 1, Failed = 2, Unchecked = 3 };

/// The latest replay a user posted, with the post it came with.
struct ReplayEntry {
  std::string userId;
  int64_t score = 0;
  std::string name;
  std::string image;
  std::string replay;  // the file's bytes
  Verification state = Verification::Pending;
  std::string reason;  // why it failed
};

struct PendingReplay {
  std::string board;
  ReplayEntry entry;
};

/// One thing kept of a user on a board: the ranked best score, or the
/// latest replay posted (with where its verification stands).
struct PlayerEntry {
  std::string board;
  bool replay = false;
  int64_t score = 0;
  std::string name;
  Verification state = Verification::Unchecked;  // of a replay
};

class Store {
 public:
  virtual ~Store() = default;

  /// The user of this device; a new device becomes user `newUserId`. The
  /// display name is updated either way.
  virtual std::string UpsertDevice(const std::string& deviceId, const std::string& displayName,
                                   const std::string& newUserId) = 0;
  /// The device id the user is known by; nothing for an unknown user.
  virtual std::optional<std::string> DeviceOf(const std::string& userId) = 0;
  virtual void AddSession(const std::string& tokenDigest, const Session& session) = 0;
  virtual std::optional<Session> FindSession(const std::string& tokenDigest) = 0;
  /// Removes sessions that expired before `now`.
  virtual void DropExpiredSessions(int64_t now) = 0;

  /// Keeps the user's best score on the board; name and image always follow
  /// the latest post. A score that beats the user's best counts as reached
  /// now, which orders ties: who reached a score first ranks first.
  virtual void SubmitScore(const std::string& board, const std::string& userId, int64_t score,
                           const std::string& name, const std::string& image) = 0;
  /// The best `count` rows, best first, read from the ranking index.
  virtual std::vector<LeaderboardRow> Top(const std::string& board, int count) = 0;
  /// The user's standing, with up to `count` rows (its own included),
  /// centred on its own where the board allows (backend/standing.h).
  virtual Standing StandingOf(const std::string& board, const std::string& userId, int count) = 0;

  /// Keeps `entry` as the user's replay on the board, replacing the one before.
  virtual void PutReplay(const std::string& board, const ReplayEntry& entry) = 0;
  virtual std::optional<ReplayEntry> FindReplay(const std::string& board, const std::string& userId) = 0;
  /// Up to `limit` replays still pending, on any board: work acknowledged
  /// before a restart, resumed at start.
  virtual std::vector<PendingReplay> PendingReplays(int limit) = 0;
  /// Sets the state of the user's replay while it is still `replay`; false
  /// when a newer post has replaced it.
  virtual bool SetReplayState(const std::string& board, const std::string& userId, const std::string& replay,
                              Verification state, const std::string& reason) = 0;

  // One player's records, for operators (lanecutter-server admin) and for a
  // player deleting their own account.

  /// Ranked scores first, then replays, each by board.
  virtual std::vector<PlayerEntry> EntriesOf(const std::string& userId) = 0;
  /// Removes the user's score and replay from the board; false when it held neither.
  virtual bool RemoveScore(const std::string& board, const std::string& userId) = 0;
  /// Bans the user, and the device they log in from, from posting; or lifts
  /// the ban. A ban outlives the account (a deleted player logging in again
  /// from the same device is still banned). False for an unknown user.
  virtual bool SetBanned(const std::string& userId, bool banned) = 0;
  virtual bool IsBanned(const std::string& userId) = 0;
  /// Removes the user with their sessions, scores and replays, all at once;
  /// false for an unknown user.
  virtual bool DeleteUser(const std::string& userId) = 0;

  /// Throws StoreError unless the store can take a write now (health
  /// probes); a store that lost its connection makes a new one.
  virtual void Ping() = 0;
  /// Transactions this process committed (each synced to disk once): with
  /// the posts counted beside it, how well concurrent writes share a sync.
  virtual uint64_t CommitCount() const = 0;

  /// Names the store for the start log line (no passwords).
  virtual std::string Describe() const = 0;
};

}  // namespace backend
