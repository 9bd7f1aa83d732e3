/*
 * Calls become web requests that wait in one pending list, and BeginFrame reads their answers and
 * runs the callers' callbacks. Calls that need the session token pass through SendAuthorized,
 * which puts a handler for status 401 in front of the caller's own finish; a login goes straight
 * to Send. Authenticate is the one place that stores a token, and while there is none the other
 * calls are refused through a queue that BeginFrame also runs. A refusal thus reaches its caller
 * from the frame loop, as an answer does, and not from inside the call.
 */
#include "services/sdk/http_backend.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/io/web_requests.h"
#include "services/sdk/avatar_address.h"
#include "services/sdk/backend_replies.h"
#include "services/sdk/device_id.h"

namespace sdk {
namespace {

const char* const kJsonType = "Content-Type: application/json";

/// Leaderboard short codes are names; anything else would change the path.
bool IsPlainName(const std::string& text) {
  // An empty name would leave a hole in the path; 64 characters pass and 65 do not. The ranges are
  // compared as plain ASCII, so the locale has no say and the bytes of an accented UTF-8 letter
  // fail.
  if (text.empty() || text.size() > 64) return false;
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

}  // namespace

double HttpBackend::RealClock() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is changed, so the health interval holds.
  // Its value means something only as a difference from another reading.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

HttpBackend::HttpBackend(std::string address, engine::WebRequests& web, engine::PreferenceStore& prefs, Clock clock)
    : address_(std::move(address)), web_(web), deviceId_(DeviceId(prefs)), clock_(std::move(clock)) {
  // With this request under way, BeginFrame waits for its answer and does not look at
  // nextHealthCheck_, still 0, until one has come. The address is read from the member because the
  // parameter has been moved from.
  health_ = web_.GetText(address_ + "/v1/health");
}

void HttpBackend::BeginFrame() {
  const double now = clock_();
  if (health_ && health_->isDone()) {
    const auto body = nlohmann::json::parse(health_->text(), nullptr, false);
    // value() throws on anything but an object, so is_object() has to come first. Text that is not
    // JSON parses to a discarded value, which is no object either and counts as unhealthy.
    const bool ok = health_->succeeded() && body.is_object() && body.value("ok", false) == true;
    health_.reset();
    // The interval runs from the frame that sees the answer, not from the sending: an answer seen
    // at 12.5 s puts the next check at 22.5 s, so two checks never overlap.
    nextHealthCheck_ = now + kHealthInterval;
    notices_.Set(ok);
  } else if (!health_ && now >= nextHealthCheck_) {
    health_ = web_.GetText(address_ + "/v1/health");
  }

  refusals_.RunQueued();
  // Finishing may send new requests: those are checked from the next frame.
  std::vector<Pending> done;
  // Finished requests are moved out before any callback runs, because a callback that sends would
  // grow pending_ and invalidate the iterator. Order is kept: with A, B and C pending and A and C
  // done, A finishes, then C, and B stays.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->request->isDone()) {
      done.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : done) {
    const engine::WebRequest& r = *p.request;
    // An answer with an error status carries no body here; its status says enough.
    const nlohmann::json body = r.succeeded() ? nlohmann::json::parse(r.text(), nullptr, false) : nlohmann::json();
    // A successful answer that is not JSON becomes 502, so a 200 with an HTML page is not taken
    // for a success. A response code of 0 becomes 503 on the next line, and other codes pass as
    // they are.
    const int status = r.succeeded() && body.is_discarded() ? 502 : static_cast<int>(r.responseCode());
    p.finish({status == 0 ? 503 : status, body.is_discarded() ? nlohmann::json() : body, r.retryAfterSeconds()});
  }
}

void HttpBackend::Send(std::shared_ptr<engine::WebRequest> request, Finish finish) {
  pending_.push_back({std::move(request), std::move(finish)});
}

void HttpBackend::SendAuthorized(MakeRequest make, Finish finish) {
  // `make` is copied, not moved, because the handler may need it a second time.
  Send(make(), [this, make, finish = std::move(finish)](const Answer& answer) {
    // An empty display name means there is no login to repeat, so the caller gets the 401 itself.
    if (answer.status != 401 || displayName_.empty()) return finish(answer);
    engine::Log::Warning("The backend no longer knows this session; logging in again");
    Authenticate(profileId_, displayName_,
                 [this, make, finish, answer](const Answer& login, const AuthenticationResponse& r) {
                   // A login that failed tells why (503, say); one that answered oddly leaves the 401.
                   if (r.hasErrors) return finish(login.status == 200 ? answer : login);
                   // The listener hears of the new session before the call is repeated. A login
                   // asked for through AuthenticateDevice does not come this way and is told to
                   // its own callback.
                   if (sessionListener_) sessionListener_(r.userId);
                   // The repeat goes through Send, not SendAuthorized, so a second 401 reaches the
                   // caller and cannot start a loop of logins.
                   Send(make(), finish);
                 });
  });
}

std::vector<std::string> HttpBackend::AuthorizedHeaders() const {
  return {kJsonType, "Authorization: Bearer " + token_};
}

void HttpBackend::Authenticate(const std::string& profileId, const std::string& displayName,
                               std::function<void(const Answer&, const AuthenticationResponse&)> done) {
  const nlohmann::json body = {{"deviceId", ProfileDeviceId(deviceId_, profileId)}, {"displayName", displayName}};
  Send(web_.PostText(address_ + "/v1/auth/device", body.dump(), {kJsonType}),
       [this, done = std::move(done)](const Answer& answer) {
         std::string token;
         const AuthenticationResponse response = ReadAuthentication(answer.status, answer.body, &token);
         // A failed login leaves the earlier token in place. A new one is stored before `done`
         // runs, because the repeat after a 401 builds its headers from it right there.
         if (!response.hasErrors) token_ = token;
         done(answer, response);
       });
}

void HttpBackend::AuthenticateDevice(const std::string& profileId, const std::string& displayName,
                                     std::function<void(const AuthenticationResponse&)> done) {
  // Kept before the answer is known, so a later 401 logs in with the profile asked for last, even
  // if this attempt fails.
  profileId_ = profileId;
  displayName_ = displayName;
  Authenticate(profileId, displayName,
               [done = std::move(done)](const Answer&, const AuthenticationResponse& r) { done(r); });
}

void HttpBackend::LogEvent(const std::string& eventKey, const EventAttributes& attributes,
                           std::function<void(const LogEventResponse&)> done) {
  if (token_.empty()) {
    // A login may yet come: the event is worth sending again.
    refusals_.Add([done = std::move(done)] { done({true, "not authenticated with the backend", true, 0}); });
    return;
  }
  // The body is built once, so a repeat after a 401 sends the same event; only the headers are
  // made anew.
  const std::string body = EventBody(eventKey, attributes).dump();
  SendAuthorized([this, body] { return web_.PostText(address_ + "/v1/events", body, AuthorizedHeaders()); },
                 [this, done = std::move(done)](const Answer& answer) {
                   const LogEventResponse response = ReadLogEvent(answer.status, answer.body, answer.retryAfterSeconds);
                   // Adds 1 for an accepted event and 0 for an error. This runs once per call, so
                   // an event repeated after a 401 counts once.
                   eventsAccepted_ += !response.hasErrors;
                   done(response);
                 });
}

void HttpBackend::LeaderboardData(const std::string& shortCode, int count,
                                  std::function<void(const LeaderboardDataResponse&)> done) {
  if (token_.empty() || !IsPlainName(shortCode)) {
    // The reason is settled now and carried along, since a login may have set the token by the
    // time the refusal is delivered.
    const std::string why = token_.empty() ? "not authenticated with the backend" : "not a leaderboard name";
    refusals_.Add([done = std::move(done), why] { done({true, {}, why}); });
    return;
  }
  const std::string url = address_ + "/v1/leaderboards/" + shortCode + "?count=" + std::to_string(count);
  SendAuthorized([this, url] { return web_.GetText(url, AuthorizedHeaders()); },
                 [done = std::move(done)](const Answer& answer) { done(ReadLeaderboard(answer.status, answer.body)); });
}

void HttpBackend::Standing(const std::string& shortCode, int count, std::function<void(const StandingResponse&)> done) {
  if (token_.empty() || !IsPlainName(shortCode)) {
    const std::string why = token_.empty() ? "not authenticated with the backend" : "not a leaderboard name";
    refusals_.Add([done = std::move(done), why] {
      StandingResponse r;
      r.error = why;
      done(r);
    });
    return;
  }
  const std::string url = address_ + "/v1/leaderboards/" + shortCode + "/around-me?count=" + std::to_string(count);
  SendAuthorized([this, url] { return web_.GetText(url, AuthorizedHeaders()); },
                 [done = std::move(done)](const Answer& answer) { done(ReadStanding(answer.status, answer.body)); });
}

void HttpBackend::ReplayData(const std::string& shortCode, const std::string& userId,
                             std::function<void(const ReplayDataResponse&)> done) {
  // The user id becomes a path segment too, so it has to meet the same rule as the short code.
  if (token_.empty() || !IsPlainName(shortCode) || !IsPlainName(userId)) {
    const std::string why = token_.empty() ? "not authenticated with the backend" : "not a leaderboard entry";
    refusals_.Add([done = std::move(done), why] {
      ReplayDataResponse r;
      r.error = why;
      done(r);
    });
    return;
  }
  const std::string url = address_ + "/v1/leaderboards/" + shortCode + "/replays/" + userId;
  SendAuthorized([this, url] { return web_.GetText(url, AuthorizedHeaders()); },
                 [done = std::move(done)](const Answer& answer) { done(ReadReplay(answer.status, answer.body)); });
}

void HttpBackend::DeleteAccount(std::function<void(const DeleteAccountResponse&)> done) {
  if (token_.empty()) {
    refusals_.Add([done = std::move(done)] { done({true, "not authenticated with the backend"}); });
    return;
  }
  // A forgotten session logs in again first: the device's account is the one deleted.
  SendAuthorized([this] { return web_.DeleteText(address_ + "/v1/me", AuthorizedHeaders()); },
                 [this, done = std::move(done)](const Answer& answer) {
                   const DeleteAccountResponse response = ReadDeleteAccount(answer.status, answer.body);
                   // A failed deletion keeps the token and the names, so the session goes on and
                   // the deletion can be asked for again.
                   if (!response.hasErrors) {
                     // Logged out: no answer of a call still under way logs in again by itself.
                     token_.clear();
                     // This is the name SendAuthorized tests on a 401. The profile id may stay, as
                     // it is used only together with a name and AuthenticateDevice replaces both.
                     displayName_.clear();
                   }
                   done(response);
                 });
}

std::string HttpBackend::AvatarAddress(int n) const { return Kivo::NativePlugin::AvatarAddress(n, address_); }

}  // namespace sdk
