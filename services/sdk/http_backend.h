// The backend over HTTP: a lanecutter-server (or several behind one address)
// reached through the engine's web requests, with their time-outs and size
// caps. Availability is the server's health, checked at start and every
// 10 seconds; the session token lives for the run only (a new
// authentication follows every availability notice), and a call the server
// answers 401 (it forgot the session) logs in again once and is sent anew.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/sdk/availability_notices.h"
#include "services/sdk/backend_sdk.h"
#include "services/sdk/main_thread_queue.h"

namespace engine {
class PreferenceStore;
class WebRequest;
class WebRequests;
}  // namespace engine

namespace sdk {

class HttpBackend : public BackendSdk {
 public:
  static constexpr double kHealthInterval = 10;
  /// Seconds of real time.
  using Clock = std::function<double()>;

  /// `address` is "http://host:port" or "https://...", without a path.
  HttpBackend(std::string address, engine::WebRequests& web, engine::PreferenceStore& prefs, Clock clock = RealClock);

  void BeginFrame() override;
  int AddAvailabilityListener(AvailabilityListener listener) override { return notices_.Add(std::move(listener)); }
  void RemoveAvailabilityListener(int id) override { notices_.Remove(id); }
  void AuthenticateDevice(const std::string& profileId, const std::string& displayName,
                          std::function<void(const AuthenticationResponse&)> done) override;
  void LogEvent(const std::string& eventKey, const EventAttributes& attributes,
                std::function<void(const LogEventResponse&)> done) override;
  void ReplayData(const std::string& shortCode, const std::string& userId,
                  std::function<void(const ReplayDataResponse&)> done) override;
  void LeaderboardData(const std::string& shortCode, int count,
                       std::function<void(const LeaderboardDataResponse&)> done) override;
  void SetSessionListener(SessionListener listener) override { sessionListener_ = std::move(listener); }
  void DeleteAccount(std::function<void(const DeleteAccountResponse&)> done) override;
  void Standing(const std::string& shortCode, int count, std::function<void(const StandingResponse&)> done) override;
  std::string AvatarAddress(int n) const override;
  int eventsAccepted() const override { return eventsAccepted_; }

  static double RealClock();

 private:
  /// What came back: the status (503 when nothing did), the JSON body (null
  /// when it is not JSON) and the Retry-After seconds.
  struct Answer {
    int status = 0;
    nlohmann::json body;
    long retryAfterSeconds = 0;
  };
  using Finish = std::function<void(const Answer&)>;
  using MakeRequest = std::function<std::shared_ptr<engine::WebRequest>()>;
  void Send(std::shared_ptr<engine::WebRequest> request, Finish finish);
  /// A request with the session token: `make` starts it with the token of
  /// the moment, again after a 401 has logged in anew.
  void SendAuthorized(MakeRequest make, Finish finish);
  void Authenticate(const std::string& profileId, const std::string& displayName,
                    std::function<void(const Answer&, const AuthenticationResponse&)> done);
  std::vector<std::string> AuthorizedHeaders() const;

  const std::string address_;
  engine::WebRequests& web_;
  const std::string deviceId_;
  const Clock clock_;
  AvailabilityNotices notices_;
  MainThreadQueue refusals_;  // answers that need no request, delivered in the frame loop
  std::shared_ptr<engine::WebRequest> health_;
  double nextHealthCheck_ = 0;
  struct Pending {
    std::shared_ptr<engine::WebRequest> request;
    Finish finish;
  };
  std::vector<Pending> pending_;
  std::string token_;
  std::string profileId_, displayName_;  // of the last authentication asked for
  SessionListener sessionListener_;
  int eventsAccepted_ = 0;
};

}  // namespace sdk
