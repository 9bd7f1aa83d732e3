// A stand-in game-backend SDK for tests of the online services: it records
// every call, answers each in the next frame (success unless told to fail)
// and sends availability notices when the test says.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/sdk/backend_sdk.h"
#include "services/sdk/main_thread_queue.h"

namespace testing_support {

class ScriptedBackend : public sdk::BackendSdk {
 public:
  struct Event {
    std::string key;
    sdk::EventAttributes attributes;
    // Gives -1 when the attribute is absent, so a real value of -1 looks the same. An attribute
    // that holds another type makes std::get throw.
    int64_t Number(const std::string& name) const;
    std::string Text(const std::string& name) const;
  };

  std::vector<std::string> authentications;  // the display names, in order
  std::vector<std::string> authenticatedProfiles;  // the profile ids, in order
  std::vector<Event> events;
  bool failAuthentication = false;
  bool holdAuthentication = false;  // never answers, as a server that has gone quiet
  bool failEvents = false;  // refused for good
  /// The next this many events fail for a passing reason, asking for this wait.
  int eventsFailingTransiently = 0;
  long retryAfterSeconds = 0;
  std::string userId = "user-1";
  /// The leaderboard's answer, and the requests made (short code, count).
  std::vector<sdk::LeaderboardEntry> leaderboard;
  bool failLeaderboard = false;
  std::vector<std::pair<std::string, int>> leaderboardRequests;
  int deleteRequests = 0;
  bool failDelete = false;
  /// The standing's answer, and how many were asked.
  sdk::StandingResponse standing{false, 0, 0, {}, ""};
  int standingRequests = 0;

  /// Notifies every subscriber now (as a real SDK would, in the frame loop).
  void Notify(bool available) {
    // Iterates over a copy, so a listener may add or remove subscriptions while it is being
    // called. One removed during the round is still called in that round.
    const auto listeners = listeners_;
    for (const auto& [id, l] : listeners) l(available);
  }
  size_t subscribers() const { return listeners_.size(); }

  void BeginFrame() override { answers_.RunQueued(); }
  int AddAvailabilityListener(AvailabilityListener listener) override {
    listeners_[++lastId_] = std::move(listener);
    return lastId_;
  }
  void RemoveAvailabilityListener(int id) override { listeners_.erase(id); }
  void AuthenticateDevice(const std::string& profileId, const std::string& displayName,
                          std::function<void(const sdk::AuthenticationResponse&)> done) override {
    authentications.push_back(displayName);
    authenticatedProfiles.push_back(profileId);
    if (holdAuthentication) return;
    const sdk::AuthenticationResponse r{failAuthentication, failAuthentication ? "" : userId, ""};
    answers_.Add([r, done] { done(r); });
  }
  void LogEvent(const std::string& eventKey, const sdk::EventAttributes& attributes,
                std::function<void(const sdk::LogEventResponse&)> done) override {
    events.push_back({eventKey, attributes});
    sdk::LogEventResponse r{failEvents, ""};
    if (eventsFailingTransiently > 0) {
      --eventsFailingTransiently;
      r = {true, "the backend answered 503", true, retryAfterSeconds};
    }
    if (!r.hasErrors) ++accepted_;
    answers_.Add([r, done] { done(r); });
  }
  void LeaderboardData(const std::string& shortCode, int count,
                       std::function<void(const sdk::LeaderboardDataResponse&)> done) override {
    leaderboardRequests.emplace_back(shortCode, count);
    sdk::LeaderboardDataResponse r;
    r.hasErrors = failLeaderboard;
    if (failLeaderboard) r.error = "scripted failure";
    else r.entries = leaderboard;
    answers_.Add([r, done] { done(r); });
  }
  void Standing(const std::string&, int, std::function<void(const sdk::StandingResponse&)> done) override {
    ++standingRequests;
    answers_.Add([r = standing, done] { done(r); });
  }
  void ReplayData(const std::string&, const std::string&,
                  std::function<void(const sdk::ReplayDataResponse&)> done) override {
    answers_.Add([done] {
      sdk::ReplayDataResponse r;
      r.error = "the scripted backend keeps no replays";
      done(r);
    });
  }
  void DeleteAccount(std::function<void(const sdk::DeleteAccountResponse&)> done) override {
    ++deleteRequests;
    const sdk::DeleteAccountResponse r{failDelete, failDelete ? "scripted failure" : ""};
    answers_.Add([r, done] { done(r); });
  }
  std::string AvatarAddress(int n) const override { return "http://avatars.test/" + std::to_string(n) + ".png"; }
  int eventsAccepted() const override { return accepted_; }

 private:
  std::map<int, AvailabilityListener> listeners_;
  int lastId_ = 0;
  int accepted_ = 0;
  sdk::MainThreadQueue answers_;
};

inline int64_t ScriptedBackend::Event::Number(const std::string& name) const {
  for (const auto& [n, v] : attributes)
    if (n == name) return std::get<int64_t>(v);
  return -1;
}

inline std::string ScriptedBackend::Event::Text(const std::string& name) const {
  // An absent attribute gives an empty string, the same as one that was logged empty.
  for (const auto& [n, v] : attributes)
    if (n == name) return std::get<std::string>(v);
  return {};
}

}  // namespace testing_support
