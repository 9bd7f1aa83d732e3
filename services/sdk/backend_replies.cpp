/*
 * Checks and converts backend replies, a status plus a JSON body, into the SDK's response structs,
 * and builds the body of an event going the other way. Each response starts with hasErrors true,
 * and a reader clears it only once the status is 200 and the fields it needs have passed their
 * checks, so an early return is already a failure. ReadStanding takes its entries from
 * ReadLeaderboard.
 */
#include "services/sdk/backend_replies.h"

#include <optional>

#include "engine/util/base64.h"

namespace sdk {
namespace {

/// The reason a reply gives for its failure.
std::string Failure(int status, const nlohmann::json& body) {
  // A 404 whose body holds the error "no replay" reads "the backend answered 404: no replay". At
  // most 200 bytes of the backend's own text are taken over, and a body without a text error
  // leaves the status alone.
  std::string reason = "the backend answered " + std::to_string(status);
  if (body.is_object() && body.contains("error") && body["error"].is_string())
    reason += ": " + body["error"].get<std::string>().substr(0, 200);
  return reason;
}

}  // namespace

nlohmann::json EventBody(const std::string& eventKey, const EventAttributes& attributes) {
  nlohmann::json values = nlohmann::json::object();
  // The visit keeps each attribute's own JSON type: an int64_t becomes a number, a string stays
  // text. A name that occurs twice keeps its last value.
  for (const auto& [name, value] : attributes)
    std::visit([&values, &name = name](const auto& v) { values[name] = v; }, value);
  return {{"eventKey", eventKey}, {"attributes", std::move(values)}};
}

AuthenticationResponse ReadAuthentication(int status, const nlohmann::json& body, std::string* token) {
  AuthenticationResponse r;
  if (status != 200) {
    r.error = Failure(status, body);
  } else if (!body.is_object() || !body.contains("userId") || !body["userId"].is_string() ||
             !body.contains("token") || !body["token"].is_string() || body["token"].get<std::string>().empty()) {
    r.error = "the backend's authentication reply is malformed";
  } else {
    r.hasErrors = false;
    r.userId = body["userId"];
    if (token) *token = body["token"];
  }
  return r;
}

LogEventResponse ReadLogEvent(int status, const nlohmann::json& body, long retryAfterSeconds) {
  LogEventResponse r;
  if (status == 200) {
    r.hasErrors = false;
    return r;
  }
  r.error = Failure(status, body);
  // Time-outs, rate limits and a server (or its store) that cannot serve
  // now: the backend did nothing and the same event may come again.
  r.transient = status == 408 || status == 429 || status >= 500;
  // A 503 with a wait of 30 gives transient and 30; a 400 is final, and its wait stays 0 whatever
  // the caller passed.
  if (r.transient) r.retryAfterSeconds = retryAfterSeconds;
  return r;
}

LeaderboardDataResponse ReadLeaderboard(int status, const nlohmann::json& body) {
  LeaderboardDataResponse r;
  if (status != 200) {
    r.error = Failure(status, body);
    return r;
  }
  if (!body.is_object() || !body.contains("entries") || !body["entries"].is_array()) {
    r.error = "the backend's leaderboard reply is malformed";
    return r;
  }
  for (const nlohmann::json& entry : body["entries"]) {
    if (!entry.is_object() || !entry.contains("rank") || !entry["rank"].is_number_integer() ||
        !entry.contains("data") || !entry["data"].is_object()) {
      r.error = "the backend's leaderboard reply holds a malformed entry";
      // One bad entry fails the whole board; the entries read before it are dropped, so a caller
      // never shows a partial list.
      r.entries.clear();
      return r;
    }
    r.entries.push_back({entry["rank"].get<int>(), entry["data"]});
  }
  r.hasErrors = false;
  return r;
}

StandingResponse ReadStanding(int status, const nlohmann::json& body) {
  StandingResponse r;
  // This also proves that body is an object, which the lookups of rank and total below rely on.
  LeaderboardDataResponse entries = ReadLeaderboard(status, body);
  if (entries.hasErrors) {
    r.error = std::move(entries.error);
    return r;
  }
  // A missing field becomes null. For rank that is a valid answer, a player without an entry,
  // while a null total is refused below.
  const nlohmann::json& rank = body.contains("rank") ? body["rank"] : nlohmann::json();
  const nlohmann::json& total = body.contains("total") ? body["total"] : nlohmann::json();
  const bool rankOk = rank.is_null() || (rank.is_number_integer() && rank.get<int64_t>() >= 1);
  // Rank 3 of 10 passes; rank 5 of 3 is refused, since no place can lie beyond the size of the
  // board.
  if (!rankOk || !total.is_number_integer() || total.get<int64_t>() < 0 ||
      (rank.is_number_integer() && rank.get<int64_t>() > total.get<int64_t>())) {
    r.error = "the backend's standing reply is malformed";
    return r;
  }
  r.rank = rank.is_null() ? 0 : rank.get<int64_t>();
  r.total = total.get<int64_t>();
  r.entries = std::move(entries.entries);
  r.hasErrors = false;
  return r;
}

ReplayDataResponse ReadReplay(int status, const nlohmann::json& body) {
  ReplayDataResponse r;
  if (status != 200) {
    r.error = Failure(status, body);
    return r;
  }
  // get_ptr gives null when the value is not a string, so a missing replay, one of another type
  // and one that is not Base64 all end in the same error.
  const auto* text = body.is_object() && body.contains("replay") ? body["replay"].get_ptr<const std::string*>() : nullptr;
  std::optional<std::string> bytes;
  if (text) bytes = engine::Base64Decode(*text);
  if (!bytes) {
    r.error = "the backend's replay reply is malformed";
    return r;
  }
  r.replay = std::move(*bytes);
  // Kept as JSON because it may be a boolean or the text "pending"; a reply without it counts as
  // not verified.
  r.verified = body.value("verified", nlohmann::json(false));
  r.hasErrors = false;
  return r;
}

DeleteAccountResponse ReadDeleteAccount(int status, const nlohmann::json& body) {
  DeleteAccountResponse r;
  if (status != 200) r.error = Failure(status, body);
  else if (!body.is_object() || body.value("deleted", false) != true) r.error = "the backend's deletion reply is malformed";
  else r.hasErrors = false;
  return r;
}

}  // namespace sdk
