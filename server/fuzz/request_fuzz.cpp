// libFuzzer target: the backend's handling of request bodies and query
// values from outside, through the same Backend operations the HTTP server
// calls, on a store in memory. It checks that nothing throws, every reply is
// one of the API's statuses with a JSON object body, and nothing invalid
// reaches the store.
//
// The first input byte picks the operation; the rest is the body (or the
// count parameter).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "backend/backend.h"
#include "backend/validation.h"

namespace {

/// Just enough of a store, in memory, that checks what it is given.
class MemoryStore : public backend::Store {
 public:
  std::string UpsertDevice(const std::string& deviceId, const std::string& displayName,
                           const std::string& newUserId) override {
    if (!backend::IsValidDeviceId(deviceId) || !backend::IsValidName(displayName)) std::abort();
    return users_.try_emplace(deviceId, newUserId).first->second;
  }
  void AddSession(const std::string& digest, const backend::Session& session) override { sessions_[digest] = session; }
  std::optional<backend::Session> FindSession(const std::string& digest) override {
    auto it = sessions_.find(digest);
    if (it == sessions_.end()) return std::nullopt;
    return it->second;
  }
  void DropExpiredSessions(int64_t) override {}
  void SubmitScore(const std::string&, const std::string&, int64_t score, const std::string& name,
                   const std::string& image) override {
    if (score < 0 || score > backend::kMaxScore || !backend::IsValidName(name) || !backend::IsValidImage(image))
      std::abort();
  }
  std::vector<backend::LeaderboardRow> Top(const std::string&, int count) override {
    if (count < 1 || count > backend::kMaxLeaderboardCount) std::abort();
    return {};
  }
  backend::Standing StandingOf(const std::string&, const std::string&, int count) override {
    if (count < 1 || count > backend::kMaxLeaderboardCount) std::abort();
    return {};
  }
  void PutReplay(const std::string&, const backend::ReplayEntry& entry) override {
    if (entry.replay.empty() || entry.replay.size() > backend::kMaxReplayBytes) std::abort();
  }
  std::optional<backend::ReplayEntry> FindReplay(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> DeviceOf(const std::string&) override { return {}; }
  std::vector<backend::PendingReplay> PendingReplays(int) override { return {}; }
  bool SetReplayState(const std::string&, const std::string&, const std::string&, backend::Verification,
                      const std::string&) override {
    return false;
  }
  std::vector<backend::PlayerEntry> EntriesOf(const std::string&) override { return {}; }
  bool RemoveScore(const std::string&, const std::string&) override { return false; }
  bool SetBanned(const std::string&, bool) override { return false; }
  bool IsBanned(const std::string&) override { return false; }
  bool DeleteUser(const std::string&) override { return false; }
  void Ping() override {}
  uint64_t CommitCount() const override { return 0; }
  std::string Describe() const override { return "memory"; }

 private:
  std::map<std::string, std::string> users_;
  std::map<std::string, backend::Session> sessions_;
};

void Check(const backend::Reply& reply) {
  switch (reply.status) {
    case 200: case 400: case 401: case 403: case 404: case 429: break;
    default: std::abort();
  }
  if (!reply.body.is_object()) std::abort();
  if (reply.status != 200 && !(reply.body.contains("error") && reply.body["error"].is_string())) std::abort();
  reply.body.dump();  // the reply must serialise (valid UTF-8 only)
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryStore store;
  static backend::BackendLimits limits = [] {
    backend::BackendLimits l;
    l.enabled = false;
    return l;
  }();
  static backend::Backend backend(store, limits);
  static const std::string token = [] {
    const backend::Reply r =
        backend.AuthenticateDevice({{"deviceId", "fuzz-device-000001"}, {"displayName", "Fuzz"}}, "fuzz");
    return r.body["token"].get<std::string>();
  }();
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
    case 0: {
      const auto body = backend::ParseBody(text);
      if (auto* json = std::get_if<nlohmann::json>(&body)) Check(backend.AuthenticateDevice(*json, "fuzz"));
      break;
    }
    case 1:
      Check(backend.LogEvent(token, backend::ParseBody(text)));
      break;
    case 2:
      Check(backend.Leaderboard(token, backend::kScoreLeaderboard, text));
      break;
    case 3:
      Check(backend.AroundMe(token, backend::kScoreLeaderboard, text));
      break;
    default:
      Check(backend.LogEvent(text, backend::ParseBody(R"({"eventKey": "SUBMIT_SCORE"})")));
      break;
  }
  return 0;
}
