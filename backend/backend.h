// The game backend's operations, as the HTTP API and the in-process client
// both use them: device authentication, events (a score post) and
// leaderboard reads. Input is checked by the validation rules, tokens are
// made from the system's random source and kept only as SHA-256 digests,
// sessions expire after 30 days, and each token and each client address is
// rate-limited. No HTTP here: a reply is a status and a JSON body.
//
// Safe to call from many threads at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "backend/api_error.h"
#include "backend/rate_limiter.h"
#include "backend/store.h"
#include "backend/store_watch.h"
#include "backend/verification_queue.h"

namespace backend {

struct Reply {
  int status = 200;
  nlohmann::json body = nlohmann::json::object();
  int retryAfterSeconds = 0;  // above 0: when the client may try again (a Retry-After header)

  static Reply Error(const ApiError& e) { return {e.status, {{"error", e.message}}}; }
  /// 503: nothing was done, and the same request may be sent again later.
  static Reply Unavailable(const std::string& message, int retryAfterSeconds) {
    return {503, {{"error", message}}, retryAfterSeconds};
  }
};

struct BackendLimits {
  bool enabled = true;  // off for the in-process backend, which has one player
  /// The in-process backend's avatars are packed pictures with file: addresses.
  bool fileImages = false;
  double tokenPerSecond = 5;
  double tokenBurst = 20;
  double authPerSecond = 2;  // per client address
  double authBurst = 30;
};

class Backend {
 public:
  static constexpr int64_t kSessionSeconds = 30 * 24 * 3600;
  /// Seconds since the epoch, as a double for the rate limits.
  using Clock = std::function<double()>;

  /// Store failures are logged through `log` (rate-limited; standard error
  /// when none is given).
  explicit Backend(Store& store, BackendLimits limits = {}, Clock clock = SystemClock, StoreWatch::Log log = {});

  /// GET /v1/health: `{"ok": true, "store": "ok"}`, or 503 with
  /// `{"ok": false, "store": "unavailable"}` while the store fails.
  Reply Health();
  /// GET /v1/ready: whether this server should be sent traffic now: 200
  /// `{"ready": true}`, or 503 naming what stops it (the store unavailable,
  /// the verification queue full).
  Reply Ready();
  uint64_t postsAccepted() const { return postsAccepted_.load(); }
  uint64_t storeFailures() const { return storeWatch_.failures(); }

  /// POST /v1/auth/device: `{"userId", "token"}`.
  Reply AuthenticateDevice(const nlohmann::json& body, const std::string& clientAddress);
  /// Score posts are verified by playing their replays on `queue` (null:
  /// they are ranked as posted, the replays kept unchecked). Not owned.
  void VerifyWith(VerificationQueue* queue) { verification_ = queue; }

  /// POST /v1/events with the bearer token: `{}`, or with a replay
  /// `{"verified": "pending"}` once it is stored; a banned player's post is
  /// refused with 403 and `{"code": "banned"}`; verifying, a post without
  /// one is refused from the ranking and not stored (`{"verified": false}`),
  /// and 503 with a Retry-After when the queue is full. The token is checked
  /// before the body, so a caller without one learns nothing of its input.
  /// `requestHost`: the Host the request was sent to, where the server's own
  /// avatars are (see IsValidImage); empty for the in-process backend.
  Reply LogEvent(std::string_view token, const Checked<nlohmann::json>& body, std::string_view requestHost = {});
  /// DELETE /v1/me with the bearer token: the caller's account and
  /// everything kept of it (sessions, scores, replays) are removed at once:
  /// `{"deleted": true}`. The token stops working with it.
  Reply DeleteMe(std::string_view token);
  /// GET /v1/leaderboards/<shortCode>/replays/<userId> with the bearer
  /// token: the user's latest replay (Base64) and where its verification stands.
  Reply Replay(std::string_view token, std::string_view shortCode, std::string_view userId);
  /// GET /v1/leaderboards/<shortCode>?count=N with the bearer token.
  Reply Leaderboard(std::string_view token, std::string_view shortCode, std::optional<std::string_view> count);
  /// GET /v1/leaderboards/<shortCode>/around-me?count=N with the bearer
  /// token: `{"rank", "total", "entries"}`, the caller's rank (null without
  /// an entry), the board's size and up to N entries around the caller's
  /// own (included), shaped as Leaderboard's.
  Reply AroundMe(std::string_view token, std::string_view shortCode, std::optional<std::string_view> count);

  static double SystemClock();

 private:
  /// The user id of a live session, or 401; also spends the token's rate.
  Checked<std::string> Authorize(std::string_view token);
  /// A request for rows of a board: the caller and the number of rows asked.
  struct BoardRequest {
    std::string user;
    int count;
  };
  /// Checks a board request's token, board and count, as both board answers need.
  Checked<BoardRequest> CheckBoardRequest(std::string_view token, std::string_view shortCode,
                                          std::optional<std::string_view> count);
  template <class Work>
  Reply Guarded(Work&& work);
  /// Whether the texts of what was read back from the store can be answered:
  /// a damaged store (a SQLite file changed outside) may hold bytes that are
  /// not UTF-8, which no JSON answer carries. What holds them is left out,
  /// with one line, so that the rest is still served.
  bool Answerable(std::initializer_list<std::string_view> texts, const char* what) const;
  /// Rows as Leaderboard answers them, the first ranked `firstRank`.
  nlohmann::json Entries(const std::vector<LeaderboardRow>& rows, int64_t firstRank) const;

  Store& store_;
  VerificationQueue* verification_ = nullptr;
  const BackendLimits limits_;
  const Clock clock_;
  RateLimiter tokenLimiter_;
  RateLimiter authLimiter_;

  const StoreWatch::Log log_;
  StoreWatch storeWatch_;
  std::atomic<uint64_t> postsAccepted_{0};

  // Sessions already looked up, by token digest: most requests then need
  // no read of the store. An entry is trusted for a few seconds only, so a
  // session deleted from the database stops working soon after.
  static constexpr size_t kSessionCacheSize = 200'000;
  static constexpr double kSessionCacheSeconds = 2;
  struct CachedSession {
    Session session;
    double readAt;
  };
  std::shared_mutex cacheMutex_;
  std::unordered_map<std::string, CachedSession> sessionCache_;
  std::atomic<double> nextExpirySweep_{0};
};

}  // namespace backend
