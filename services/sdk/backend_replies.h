// The backend's JSON replies (as the HTTP API sends them and the in-process
// backend returns them) read into SDK responses. A reply from a server is
// outside input: anything of the wrong shape is an error, never a crash.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "services/sdk/backend_sdk.h"

namespace sdk {

/// `{"eventKey": key, "attributes": {...}}`.
nlohmann::json EventBody(const std::string& eventKey, const EventAttributes& attributes);

/// On success also gives the session token.
AuthenticationResponse ReadAuthentication(int status, const nlohmann::json& body, std::string* token);
/// `retryAfterSeconds`: the answer's Retry-After, kept for passing failures.
LogEventResponse ReadLogEvent(int status, const nlohmann::json& body, long retryAfterSeconds = 0);
LeaderboardDataResponse ReadLeaderboard(int status, const nlohmann::json& body);
StandingResponse ReadStanding(int status, const nlohmann::json& body);
ReplayDataResponse ReadReplay(int status, const nlohmann::json& body);
DeleteAccountResponse ReadDeleteAccount(int status, const nlohmann::json& body);

}  // namespace sdk
