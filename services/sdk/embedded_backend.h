// The backend in-process: the backend core on a SQLite file in the player's
// data directory, so a fresh installation has a working local leaderboard
// with no server and no network. It is always available. Calls run on the
// platform's worker (each accepted post is synced to disk, and the platform
// is told the data files changed) and their results are delivered in the
// frame loop. A settling backend (headless runs) waits at each frame's start,
// for at most engine::WebRequests::kSettleLimitMs, until the calls made
// before it have run, exactly as headless web requests do, so a script gives
// the same report on any machine.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "backend/backend.h"
#include "backend/sqlite_store.h"
#include "services/sdk/availability_notices.h"
#include "services/sdk/backend_sdk.h"
#include "services/sdk/main_thread_queue.h"
#include "services/sdk/worker_thread.h"

namespace engine {
class PreferenceStore;
}

namespace sdk {

class EmbeddedBackend : public BackendSdk {
 public:
  /// Throws backend::StoreError when the file cannot be used.
  EmbeddedBackend(const std::filesystem::path& file, engine::PreferenceStore& prefs, bool settle = false);
  ~EmbeddedBackend() override;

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
  void DeleteAccount(std::function<void(const DeleteAccountResponse&)> done) override;
  void Standing(const std::string& shortCode, int count, std::function<void(const StandingResponse&)> done) override;
  std::string AvatarAddress(int n) const override;
  int eventsAccepted() const override { return eventsAccepted_; }

 private:
  backend::SqliteStore store_;
  backend::Backend backend_;
  const std::string deviceId_;
  std::string token_;  // the worker's only
  AvailabilityNotices notices_;
  MainThreadQueue results_;
  int eventsAccepted_ = 0;
  const bool settle_;
  std::unique_ptr<WorkerThread> worker_;  // last: stopped first
};

}  // namespace sdk
