/*
 * Runs the game backend inside the process, away from the main thread. Each call queues a task on
 * worker_; the task asks backend_, converts the reply with the shared readers and queues a closure
 * in results_. BeginFrame runs those closures, so done is called in the frame loop and not inside
 * the call that asked. token_ is read and written only by the worker's tasks.
 */
#include "services/sdk/embedded_backend.h"

#include "engine/core/log.h"
#include "engine/io/web_requests.h"
#include "engine/runtime/platform_services.h"
#include "backend/store.h"
#include "services/sdk/avatar_address.h"
#include "services/sdk/backend_choice.h"
#include "services/sdk/backend_replies.h"
#include "services/sdk/device_id.h"

namespace sdk {
namespace {

// The one player of this machine needs no rate limits, and its avatars are
// the packed pictures, at file: addresses.
backend::BackendLimits NoLimits() {
  backend::BackendLimits limits;
  limits.enabled = false;
  limits.fileImages = true;
  return limits;
}

}  // namespace

// backend_ works on store_, so the store has to be constructed first, and members are constructed
// in the order of their declaration, not of this list.
EmbeddedBackend::EmbeddedBackend(const std::filesystem::path& file, engine::PreferenceStore& prefs, bool settle)
    : store_(file, 0), backend_(store_, NoLimits()), deviceId_(DeviceId(prefs)), settle_(settle),
      worker_(std::make_unique<WorkerThread>()) {}

// The worker goes first, because its tasks use backend_, token_ and results_ through this and must
// not outlive them.
EmbeddedBackend::~EmbeddedBackend() { worker_.reset(); }

void EmbeddedBackend::BeginFrame() {
  // Waiting before the queue is run lets the results of calls made in earlier frames arrive in
  // this one, however fast the machine is, as long as they finish within the limit.
  if (settle_) worker_->WaitUntilIdle(std::chrono::milliseconds(engine::WebRequests::kSettleLimitMs));
  // Only the first frame notifies the subscribers, since Set ignores an unchanged state. It comes
  // before RunQueued, so they hear that the backend is there ahead of any result.
  notices_.Set(true);
  results_.RunQueued();
}

void EmbeddedBackend::AuthenticateDevice(const std::string& profileId, const std::string& displayName,
                                         std::function<void(const AuthenticationResponse&)> done) {
  // The profile's id is worked out in the capture, on the calling thread; the task gets its own
  // copies of all its arguments and does not depend on the caller's strings.
  worker_->Add([this, deviceId = ProfileDeviceId(deviceId_, profileId), displayName, done = std::move(done)] {
    const backend::Reply reply =
        backend_.AuthenticateDevice({{"deviceId", deviceId}, {"displayName", displayName}}, "local");
    // token_ is written only on success, so a failed login leaves the token of the session before
    // it in place.
    AuthenticationResponse response = ReadAuthentication(reply.status, reply.body, &token_);
    results_.Add([response = std::move(response), done] {
      // Calls that may change the store ask for the data files to be persisted before done runs;
      // the calls that only read skip this step.
      engine::PersistDataFiles();
      done(response);
    });
  });
}

void EmbeddedBackend::LogEvent(const std::string& eventKey, const EventAttributes& attributes,
                               std::function<void(const LogEventResponse&)> done) {
  worker_->Add([this, body = EventBody(eventKey, attributes), done = std::move(done)] {
    const backend::Reply reply = backend_.LogEvent(token_, body);
    // No wait is passed on, so a passing failure here reports retryAfterSeconds 0 and the caller
    // has to choose its own delay.
    LogEventResponse response = ReadLogEvent(reply.status, reply.body);
    results_.Add([this, response = std::move(response), done] {
      engine::PersistDataFiles();
      // Adds 1 for an accepted event and 0 for a failed one. It runs in the frame loop, ahead of
      // done, so a callback that reads the count finds its own event in it.
      eventsAccepted_ += !response.hasErrors;
      done(response);
    });
  });
}

void EmbeddedBackend::LeaderboardData(const std::string& shortCode, int count,
                                      std::function<void(const LeaderboardDataResponse&)> done) {
  worker_->Add([this, shortCode, count, done = std::move(done)] {
    const std::string countText = std::to_string(count);
    const backend::Reply reply = backend_.Leaderboard(token_, shortCode, countText);
    LeaderboardDataResponse response = ReadLeaderboard(reply.status, reply.body);
    results_.Add([response = std::move(response), done] { done(response); });
  });
}

void EmbeddedBackend::Standing(const std::string& shortCode, int count,
                               std::function<void(const StandingResponse&)> done) {
  worker_->Add([this, shortCode, count, done = std::move(done)] {
    const std::string countText = std::to_string(count);
    const backend::Reply reply = backend_.AroundMe(token_, shortCode, countText);
    StandingResponse response = ReadStanding(reply.status, reply.body);
    results_.Add([response = std::move(response), done] { done(response); });
  });
}

void EmbeddedBackend::ReplayData(const std::string& shortCode, const std::string& userId,
                                 std::function<void(const ReplayDataResponse&)> done) {
  worker_->Add([this, shortCode, userId, done = std::move(done)] {
    const backend::Reply reply = backend_.Replay(token_, shortCode, userId);
    ReplayDataResponse response = ReadReplay(reply.status, reply.body);
    results_.Add([response = std::move(response), done] { done(response); });
  });
}

void EmbeddedBackend::DeleteAccount(std::function<void(const DeleteAccountResponse&)> done) {
  worker_->Add([this, done = std::move(done)] {
    const backend::Reply reply = backend_.DeleteMe(token_);
    DeleteAccountResponse response = ReadDeleteAccount(reply.status, reply.body);
    // Cleared inside the task, where token_ is used, and only once the deletion is confirmed;
    // after a failure the session goes on.
    if (!response.hasErrors) token_.clear();
    results_.Add([response = std::move(response), done] {
      engine::PersistDataFiles();
      done(response);
    });
  });
}

std::string EmbeddedBackend::AvatarAddress(int n) const { return Kivo::NativePlugin::AvatarAddress(n, kEmbeddedBackend); }

std::unique_ptr<BackendSdk> MakeEmbeddedBackend(const std::filesystem::path& store, engine::PreferenceStore& prefs,
                                                bool settle) {
  // Only a StoreError turns into null, which callers must expect; an exception of another type
  // passes through to them.
  try {
    return std::make_unique<EmbeddedBackend>(store, prefs, settle);
  } catch (const backend::StoreError& e) {
    engine::Log::Error(std::string("The embedded backend cannot start: ") + e.what() + "; playing without a leaderboard");
    return nullptr;
  }
}

}  // namespace sdk
