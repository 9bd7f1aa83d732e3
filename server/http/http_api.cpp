/*
 * Registers the /v1 routes on an httplib server and translates between HTTP and the backend. A
 * handler takes token, path parts, query and body out of the request, passes them to a Backend
 * method, and Send turns the returned Reply into status, headers and JSON. Avatars skip the
 * backend and go out as PNG bytes. Failures that reach httplib without a body get one from the
 * error handler. The handlers keep references to the backend and the avatars, so both must outlive
 * the server's use of these routes.
 */
#include "server/http/http_api.h"

#include <httplib.h>

#include <cctype>
#include <optional>
#include <string_view>

#include "backend/validation.h"

namespace server {
namespace {

const char* const kJson = "application/json";

void Send(httplib::Response& res, const backend::Reply& reply) {
  res.status = reply.status;
  // Zero or less means the reply asks for no wait, and the header is left out.
  if (reply.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
  res.set_content(reply.body.dump(), kJson);
}

// Supplies the text for failures whose answer has no body yet. A status without a case of its own
// falls into one of two groups: 502 gives "server error", 409 gives "request refused".
std::string StatusReason(int status) {
  switch (status) {
    case 400: return "malformed request";
    case 401: return "missing, unknown or expired token";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 408: return "request timed out";
    case 413: return "the body is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    case 414: return "the address is too long";
    case 429: return "too many requests";
    default: return status >= 500 ? "server error" : "request refused";
  }
}

/// The token of an `Authorization: Bearer <token>` header; empty without one.
std::string_view BearerToken(const httplib::Request& req) {
  auto it = req.headers.find("Authorization");
  if (it == req.headers.end()) return {};
  // A view into the request's own header, so the returned token is valid only while the request
  // lives.
  std::string_view value = it->second;
  // Lower case because the loop below lowers the header's characters before comparing; the
  // trailing space is part of the match.
  constexpr std::string_view kScheme = "bearer ";
  // Seven characters or fewer leave no room for a token, and the check keeps value[i] below in
  // range.
  if (value.size() <= kScheme.size()) return {};
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(value[i])) != kScheme[i]) return {};
  // Further spaces go too: "Bearer   abc" loses seven characters here and two in the loop, leaving
  // "abc".
  value.remove_prefix(kScheme.size());
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  return value;
}

/// The body as a JSON object, or the reply refusing it.
std::optional<nlohmann::json> JsonBody(const httplib::Request& req, httplib::Response& res) {
  // On an error the refusal is already written to `res`, so a caller that gets nullopt must simply
  // return.
  backend::Checked<nlohmann::json> body = backend::ParseBody(req.body);
  if (auto* e = std::get_if<backend::ApiError>(&body)) {
    Send(res, backend::Reply::Error(*e));
    return std::nullopt;
  }
  return std::get<nlohmann::json>(std::move(body));
}

/// Answers every method but `allowed` on `pattern` with 405.
void RefuseOtherMethods(httplib::Server& http, const std::string& pattern, const std::string& allowed) {
  // Captures `allowed` by value, since httplib keeps the handler long after this call has
  // returned.
  auto refuse = [allowed](const httplib::Request&, httplib::Response& res) {
    res.set_header("Allow", allowed);
    Send(res, backend::Reply::Error({405, "method not allowed; use " + allowed}));
  };
  // Skipping the allowed method leaves the route's real handler as the one registered for it.
  if (allowed != "GET") http.Get(pattern, refuse);
  if (allowed != "POST") http.Post(pattern, refuse);
  http.Put(pattern, refuse);
  http.Patch(pattern, refuse);
  if (allowed != "DELETE") http.Delete(pattern, refuse);
  http.Options(pattern, refuse);
}

}  // namespace

void InstallApi(httplib::Server& http, backend::Backend& backend, const Avatars& avatars) {
  // httplib calls this for error statuses set by the handlers as well; the check for an empty body
  // keeps the message Send has already written.
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) res.set_content(nlohmann::json{{"error", StatusReason(res.status)}}.dump(), kJson);
  });
  // The exception is dropped, so its text does not reach the client.
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Send(res, backend::Reply::Error({500, "server error"}));
  });

  http.Get("/v1/health", [&backend](const httplib::Request&, httplib::Response& res) { Send(res, backend.Health()); });
  RefuseOtherMethods(http, "/v1/health", "GET");
  http.Get("/v1/ready", [&backend](const httplib::Request&, httplib::Response& res) { Send(res, backend.Ready()); });
  RefuseOtherMethods(http, "/v1/ready", "GET");

  http.Post("/v1/auth/device", [&backend](const httplib::Request& req, httplib::Response& res) {
    if (auto body = JsonBody(req, res)) Send(res, backend.AuthenticateDevice(*body, req.remote_addr));
  });
  RefuseOtherMethods(http, "/v1/auth/device", "POST");

  http.Post("/v1/events", [&backend](const httplib::Request& req, httplib::Response& res) {
    // Unlike the device route, this hands over the parse result whole, error included, and leaves
    // the answer to a malformed body to LogEvent.
    Send(res, backend.LogEvent(BearerToken(req), backend::ParseBody(req.body), req.get_header_value("Host")));
  });
  RefuseOtherMethods(http, "/v1/events", "POST");

  http.Delete("/v1/me", [&backend](const httplib::Request& req, httplib::Response& res) {
    Send(res, backend.DeleteMe(BearerToken(req)));
  });
  RefuseOtherMethods(http, "/v1/me", "DELETE");

  // Each group takes one path segment, as [^/]+ stops at a slash. The three leaderboard patterns
  // therefore cannot match each other's paths, apart from what a segment may contain, and
  // matches[1] is the board in all of them.
  const std::string replay = R"(/v1/leaderboards/([^/]+)/replays/([^/]+))";
  http.Get(replay, [&backend](const httplib::Request& req, httplib::Response& res) {
    Send(res, backend.Replay(BearerToken(req), req.matches[1].str(), req.matches[2].str()));
  });
  RefuseOtherMethods(http, replay, "GET");

  const std::string aroundMe = R"(/v1/leaderboards/([^/]+)/around-me)";
  http.Get(aroundMe, [&backend](const httplib::Request& req, httplib::Response& res) {
    // Must be a named local: the optional passed below holds a view into it. has_param tells
    // "?count=", an empty value, from no count at all, which becomes nullopt.
    const std::string count = req.get_param_value("count");
    Send(res, backend.AroundMe(BearerToken(req), req.matches[1].str(),
                               req.has_param("count") ? std::optional<std::string_view>(count) : std::nullopt));
  });
  RefuseOtherMethods(http, aroundMe, "GET");

  const std::string board = R"(/v1/leaderboards/([^/]+))";
  http.Get(board, [&backend](const httplib::Request& req, httplib::Response& res) {
    const std::string count = req.get_param_value("count");
    Send(res, backend.Leaderboard(BearerToken(req), req.matches[1].str(),
                                  req.has_param("count") ? std::optional<std::string_view>(count) : std::nullopt));
  });
  RefuseOtherMethods(http, board, "GET");

  const std::string avatar = R"(/v1/avatars/([0-9]{1,3})\.png)";
  http.Get(avatar, [&avatars](const httplib::Request& req, httplib::Response& res) {
    // The pattern lets through one to three digits, so stoi gets 0 to 999 and can neither throw
    // nor overflow; "007" looks up 7.
    const std::string* picture = avatars.Find(std::stoi(req.matches[1].str()));
    if (!picture) return Send(res, backend::Reply::Error({404, "no such avatar"}));
    // Lets caches keep the picture for 86400 seconds, one day. It is set after the lookup, so a
    // 404 does not carry it.
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(*picture, "image/png");
  });
  RefuseOtherMethods(http, avatar, "GET");
}

}  // namespace server
