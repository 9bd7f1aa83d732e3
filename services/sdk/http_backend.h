// The backend over HTTP: a lanecutter-server (or several behind one address)
// reached through the engine's web requests, with their time-outs and size
// caps. Availability is the server's health, checked at start and every
// 10 seconds; the session token lives for the run only (a new
// authentication follows every availability notice).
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
  void AuthenticateDevice(const std::string& displayName,
                          std::function<void(const AuthenticationResponse&)> done) override;
  void LogEvent(const std::string& eventKey, const EventAttributes& attributes,
                std::function<void(const LogEventResponse&)> done) override;
  void ReplayData(const std::string& shortCode, const std::string& userId,
                  std::function<void(const ReplayDataResponse&)> done) override;
  void LeaderboardData(const std::string& shortCode, int count,
                       std::function<void(const LeaderboardDataResponse&)> done) override;
  std::string AvatarAddress(int n) const override;
  int eventsAccepted() const override { return eventsAccepted_; }

  static double RealClock();

 private:
  using Finish = std::function<void(int status, const nlohmann::json& body)>;
  void Send(std::shared_ptr<engine::WebRequest> request, Finish finish);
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
  int eventsAccepted_ = 0;
};

}  // namespace sdk
