/*
 * Answers clients' requests for sign-in, score posts, replays, leaderboards and account removal
 * with a status and a JSON body. Work that needs the store runs inside Guarded, which turns a
 * thrown store or random-source failure into a 503. A request with a bearer token passes Authorize
 * first, which finds the session by the token's digest in a short-lived cache or else in the
 * store. A posted score then goes straight to the board or, when a queue is set, to verification.
 * Threads share the session cache under cacheMutex_, and the sweep time and post counter as
 * atomics.
 */
#include "backend/backend.h"

#include <chrono>
#include <cstdio>
#include <mutex>

#include "backend/name_rules.h"
#include "backend/random_token.h"
#include "backend/sha256.h"
#include "backend/validation.h"

namespace backend {
namespace {

// One answer covers a missing, an unknown and an expired token, so the caller cannot tell which it
// was.
const ApiError kUnauthorized{401, "missing, unknown or expired token"};
const ApiError kTooMany{429, "too many requests; try again shortly"};
// A banned player learns why: the code is for clients, the text for people.
const Reply kBanned{403, {{"error", "this player is banned from the leaderboard"}, {"code", "banned"}}};
// When a client refused with 503 may try again: a store is usually back
// within seconds, and the verification queue drains at several a second.
constexpr int kStoreRetrySeconds = 5;
constexpr int kQueueRetrySeconds = 2;

StoreWatch::Log StandardErrorLog() {
  return [](const std::string& line) { std::fprintf(stderr, "backend: %s\n", line.c_str()); };
}

}  // namespace

// Stops at the first bad text, so one call logs at most one line. Texts must pass here before they
// go into a reply, because nlohmann::json by default throws when it serializes a string that is
// not UTF-8, and one damaged row would then cost the whole answer.
bool Backend::Answerable(std::initializer_list<std::string_view> texts, const char* what) const {
  for (const std::string_view text : texts)
    if (!IsUtf8(text)) {
      log_(std::string(what) + " read from the store holds text that is not UTF-8; it is left out");
      return false;
    }
  return true;
}

double Backend::SystemClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Members are initialized in the order the class declares them, whatever the order here.
// storeWatch_ is built from log_, so log_ must stay declared before it.
Backend::Backend(Store& store, BackendLimits limits, Clock clock, StoreWatch::Log log)
    : store_(store),
      limits_(limits),
      clock_(std::move(clock)),
      tokenLimiter_(limits.tokenPerSecond, limits.tokenBurst),
      authLimiter_(limits.authPerSecond, limits.authBurst),
      log_(log ? std::move(log) : StandardErrorLog()),
      storeWatch_(store, log_) {}

Reply Backend::Health() {
  if (storeWatch_.Available(clock_())) return Reply{200, {{"ok", true}, {"store", "ok"}}};
  return Reply{503, {{"ok", false}, {"store", "unavailable"}}, kStoreRetrySeconds};
}

Reply Backend::Ready() {
  // The store is asked first, so when it is down and the queue is also full, the reply names the
  // store.
  if (!storeWatch_.Available(clock_()))
    return Reply{503, {{"ready", false}, {"store", "unavailable"}}, kStoreRetrySeconds};
  if (verification_ && verification_->full())
    return Reply{503, {{"ready", false}, {"verification", "full"}}, kQueueRetrySeconds};
  return Reply{200, {{"ready", true}}};
}

// Runs the work of one operation and turns what it throws into a reply. Handlers are tried in
// order, so a StoreError reaches the first one whatever it derives from, and is reported to
// storeWatch_. Exceptions of other kinds pass through to the caller.
template <class Work>
Reply Backend::Guarded(Work&& work) {
  try {
    return work();
  } catch (const StoreError& e) {
    storeWatch_.Failed(e, clock_());
    return Reply::Unavailable("the leaderboard store is unavailable; try again later", kStoreRetrySeconds);
  } catch (const std::runtime_error&) {  // the random source
    return Reply::Error({503, "the server cannot make a token now; try again later"});
  }
}

Reply Backend::AuthenticateDevice(const nlohmann::json& body, const std::string& clientAddress) {
  const double now = clock_();
  // The address is charged before the body is checked, so malformed requests spend its allowance
  // too.
  if (limits_.enabled && !authLimiter_.Allow(clientAddress, now)) return Reply::Error(kTooMany);
  Checked<DeviceAuth> auth = CheckDeviceAuth(body);
  if (auto* e = std::get_if<ApiError>(&auth)) return Reply::Error(*e);
  const DeviceAuth& device = std::get<DeviceAuth>(auth);
  return Guarded([&] {
    const int64_t seconds = static_cast<int64_t>(now);
    // The due time starts at 0, so the first sign-in sweeps. If two threads both load the same due
    // time, the exchange succeeds for one and fails for the other, which then skips the sweep. The
    // new time is set before the sweep runs, so a sweep that throws is next tried an hour later.
    double due = nextExpirySweep_.load();
    if (now >= due && nextExpirySweep_.compare_exchange_strong(due, now + 3600))  // hourly, by one caller
      store_.DropExpiredSessions(seconds);
    // NewUserId() is only a proposal: the session and the reply use the id that the store returns.
    const std::string userId = store_.UpsertDevice(device.deviceId, device.displayName, NewUserId());
    if (!Answerable({userId}, "an account")) return Reply::Error({500, "this device's account cannot be read"});
    const std::string token = NewSessionToken();
    // The store gets the digest and the expiry time, while the token itself leaves only in the
    // reply below. Authorize must hash in the same way to find the session again.
    store_.AddSession(Sha256Hex(token), {userId, seconds + kSessionSeconds});
    return Reply{200, {{"userId", userId}, {"token", token}}};
  });
}

// Looks for the session in the cache, then in the store, and only then judges expiry and rate. It
// may throw StoreError, so callers run it inside Guarded.
Checked<std::string> Backend::Authorize(std::string_view token) {
  // The length is bounded before hashing, so an oversized token costs neither a digest nor a store
  // read.
  if (token.empty() || token.size() > 256) return kUnauthorized;
  const std::string digest = Sha256Hex(token);
  const double now = clock_();
  std::optional<Session> session;
  {
    std::shared_lock lock(cacheMutex_);
    auto it = sessionCache_.find(digest);
    // An entry read at 100.0 still serves at 101.9, but at 102.0 the difference is no longer below
    // 2 and the store is read again.
    if (it != sessionCache_.end() && now - it->second.readAt < kSessionCacheSeconds) session = it->second.session;
  }
  if (!session) {
    // The store is read with no lock held, so a slow read does not block other requests. Two
    // threads may therefore look up the same digest at once, and insert_or_assign lets the later
    // one overwrite the earlier.
    session = store_.FindSession(digest);
    if (session && !Answerable({session->userId}, "a session")) session.reset();
    std::unique_lock lock(cacheMutex_);
    if (session) {
      // A full cache is emptied as a whole rather than entry by entry. This loses nothing but
      // time, since each session is read from the store again when next used.
      if (sessionCache_.size() >= kSessionCacheSize) sessionCache_.clear();
      sessionCache_.insert_or_assign(digest, CachedSession{*session, now});
    } else {
      sessionCache_.erase(digest);
    }
  }
  // Expiry is checked for cached sessions as well, so one that runs out while cached is refused at
  // once. A session whose expiry equals the current time is already over.
  if (!session || static_cast<double>(session->expiresAt) <= now) return kUnauthorized;
  // The limit comes after the session check, so only live sessions spend from it. It is keyed by
  // digest, which gives two tokens of one user separate allowances.
  if (limits_.enabled && !tokenLimiter_.Allow(digest, now)) return kTooMany;
  return session->userId;
}

Reply Backend::LogEvent(std::string_view token, const Checked<nlohmann::json>& body, std::string_view requestHost) {
  return Guarded([&] {
    Checked<std::string> user = Authorize(token);
    if (auto* e = std::get_if<ApiError>(&user)) return Reply::Error(*e);
    if (auto* e = std::get_if<ApiError>(&body)) return Reply::Error(*e);
    Checked<ScoreSubmission> event =
        CheckEvent(std::get<nlohmann::json>(body), limits_.fileImages ? ImageAddresses::WebAndFiles : ImageAddresses::Web,
                   requestHost);
    if (auto* e = std::get_if<ApiError>(&event)) return Reply::Error(*e);
    const ScoreSubmission& s = std::get<ScoreSubmission>(event);
    const std::string& userId = std::get<std::string>(user);
    // The ban is asked of the store for each post and not kept in the session cache.
    if (store_.IsBanned(userId)) return kBanned;
    ReplayEntry entry{userId, s.score, s.name, s.image, s.replay, Verification::Pending, ""};
    // With no queue the score is ranked as posted. A replay, if there is one, is kept as
    // Unchecked, and Replay later reports that state with its own reason.
    if (!verification_) {
      store_.SubmitScore(kScoreLeaderboard, userId, s.score, s.name, s.image);
      if (!s.replay.empty()) {
        entry.state = Verification::Unchecked;
        store_.PutReplay(kScoreLeaderboard, entry);
      }
      ++postsAccepted_;
      return Reply{};
    }
    // This is a 200 although nothing is stored, and it is not counted in postsAccepted_.
    if (s.replay.empty()) return Reply{200, {{"verified", false}, {"reason", "no replay was posted with the score"}}};
    if (!verification_->Accept(kScoreLeaderboard, entry))
      return Reply::Unavailable("the server is too busy to verify the replay now; post it again later",
                                kQueueRetrySeconds);
    ++postsAccepted_;
    return Reply{200, {{"verified", "pending"}}};
  });
}

Reply Backend::DeleteMe(std::string_view token) {
  return Guarded([&] {
    Checked<std::string> user = Authorize(token);
    if (auto* e = std::get_if<ApiError>(&user)) return Reply::Error(*e);
    // The store comes first: if it throws, the cache entry stays and the caller gets a 503 instead
    // of a confirmation.
    store_.DeleteUser(std::get<std::string>(user));
    {
      std::unique_lock lock(cacheMutex_);  // this token at once; the user's others within the cache's seconds
      sessionCache_.erase(Sha256Hex(token));
    }
    return Reply{200, {{"deleted", true}}};
  });
}

// The token only has to belong to a live session. The userId asked for may be another player's.
Reply Backend::Replay(std::string_view token, std::string_view shortCode, std::string_view userId) {
  return Guarded([&] {
    Checked<std::string> user = Authorize(token);
    if (auto* e = std::get_if<ApiError>(&user)) return Reply::Error(*e);
    if (shortCode != kScoreLeaderboard) return Reply::Error({404, "no such leaderboard"});
    const std::optional<ReplayEntry> found = store_.FindReplay(kScoreLeaderboard, std::string(userId));
    if (!found || !Answerable({found->userId, found->name, found->reason}, "a replay entry"))
      return Reply::Error({404, "no replay of that player"});
    // The field has mixed types: true, the string "pending", or false. Failed and Unchecked both
    // give false, and the reason added below tells them apart.
    nlohmann::json verified = found->state == Verification::Verified  ? nlohmann::json(true)
                              : found->state == Verification::Pending ? nlohmann::json("pending")
                                                                      : nlohmann::json(false);
    nlohmann::json body = {{"userId", found->userId}, {"SCORE", found->score}, {"NAME", found->name},
                           {"verified", verified},    {"replay", Base64(found->replay)}};
    if (found->state == Verification::Failed) body["reason"] = found->reason;
    if (found->state == Verification::Unchecked) body["reason"] = "this server does not verify replays";
    return Reply{200, std::move(body)};
  });
}

// Checks in the order token, board, count, so the first failure decides the status. Authorize may
// throw StoreError, which is why both callers call this inside Guarded.
Checked<Backend::BoardRequest> Backend::CheckBoardRequest(std::string_view token, std::string_view shortCode,
                                                          std::optional<std::string_view> count) {
  Checked<std::string> user = Authorize(token);
  if (auto* e = std::get_if<ApiError>(&user)) return *e;
  if (shortCode != kScoreLeaderboard) return ApiError{404, "no such leaderboard"};
  Checked<int> n = CheckCount(count);
  if (auto* e = std::get_if<ApiError>(&n)) return *e;
  return BoardRequest{std::move(std::get<std::string>(user)), std::get<int>(n)};
}

Reply Backend::Leaderboard(std::string_view token, std::string_view shortCode, std::optional<std::string_view> count) {
  return Guarded([&] {
    Checked<BoardRequest> request = CheckBoardRequest(token, shortCode, count);
    if (auto* e = std::get_if<ApiError>(&request)) return Reply::Error(*e);
    return Reply{200, {{"entries", Entries(store_.Top(kScoreLeaderboard, std::get<BoardRequest>(request).count), 1)}}};
  });
}

Reply Backend::AroundMe(std::string_view token, std::string_view shortCode, std::optional<std::string_view> count) {
  return Guarded([&] {
    Checked<BoardRequest> request = CheckBoardRequest(token, shortCode, count);
    if (auto* e = std::get_if<ApiError>(&request)) return Reply::Error(*e);
    const BoardRequest& asked = std::get<BoardRequest>(request);
    const Standing standing = store_.StandingOf(kScoreLeaderboard, asked.user, asked.count);
    // A rank of 0 or below means that the caller has no entry, and a default-constructed json
    // value is null.
    return Reply{200,
                 {{"rank", standing.rank > 0 ? nlohmann::json(standing.rank) : nlohmann::json()},
                  {"total", standing.total},
                  {"entries", Entries(standing.rows, standing.firstRank)}}};
  });
}

// Numbers the rows upward from firstRank. With firstRank 4 and three rows of which the second is
// unreadable, the entries carry ranks 4 and 6.
nlohmann::json Backend::Entries(const std::vector<LeaderboardRow>& rows, int64_t firstRank) const {
  nlohmann::json entries = nlohmann::json::array();
  int64_t rank = firstRank;
  for (const LeaderboardRow& row : rows) {
    // A row left out keeps its place: the ranks below it stay true.
    if (Answerable({row.userId, row.name, row.image}, "a leaderboard row")) {
      nlohmann::json entry = {
          {"rank", rank},
          {"data", {{"NAME", row.name}, {"SCORE", row.score}, {"IMAGE", row.image}, {"userId", row.userId}}}};
      // Verifying, only scores whose replays played again to them are listed.
      if (verification_) entry["verified"] = true;
      entries.push_back(std::move(entry));
    }
    ++rank;
  }
  return entries;
}

}  // namespace backend
