/*
 * Decides which web origins may read the API's answers. ParseAllowedOrigin brings a configured
 * origin into the form browsers send, and AllowedOrigin then compares whole strings exactly, so
 * the lists given to CorsPreflight and InstallCors must have been through it first. InstallCors
 * hooks in twice: before routing, where preflights are answered without reaching a route, and
 * after routing, where the other answers get their headers.
 */
#include "server/http/cors.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace server {

std::string ParseAllowedOrigin(const std::string& text) {
  std::string origin = text;
  // Drops one slash only; a second one fails the host or port check below. After its scheme,
  // "Game-Host:8443/" becomes "game-host:8443".
  if (!origin.empty() && origin.back() == '/') origin.pop_back();
  std::transform(origin.begin(), origin.end(), origin.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The index where the host begins, 7 or 8, with 0 standing for neither scheme.
  const size_t start = origin.rfind("http://", 0) == 0 ? 7 : origin.rfind("https://", 0) == 0 ? 8 : 0;
  if (start == 0 || origin.size() == start) return {};
  // Searches from the host on, because the scheme has a colon of its own.
  const size_t colon = origin.find(':', start);
  const size_t hostEnd = colon == std::string::npos ? origin.size() : colon;
  if (hostEnd == start) return {};
  for (size_t i = start; i < hostEnd; ++i) {
    const char c = origin[i];
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return {};
  }
  if (colon != std::string::npos) {
    const std::string port = origin.substr(colon + 1);
    // The order matters: std::stoi throws on an empty text, and the limit of five digits keeps the
    // number within an int. So 99999 converts and is then refused as over 65535.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](unsigned char c) {
          return std::isdigit(c);
        }) || std::stoi(port) > 65535)
      return {};
  }
  return origin;
}

namespace {

/// The allowed origin a request names, or null.
std::function<const std::string*(const httplib::Request&)> AllowedOrigin(std::vector<std::string> origins) {
  // The function owns the list, and the pointer it returns points into that list, so it is valid
  // only while this function object lives.
  return [origins = std::move(origins)](const httplib::Request& req) -> const std::string* {
    const auto it = req.headers.find("Origin");
    if (it == req.headers.end()) return nullptr;
    const auto found = std::find(origins.begin(), origins.end(), it->second);
    return found == origins.end() ? nullptr : &*found;
  };
}

}  // namespace

PreflightAnswer CorsPreflight(std::vector<std::string> allowedOrigins) {
  if (allowedOrigins.empty()) return {};
  return [allowed = AllowedOrigin(std::move(allowedOrigins))](const httplib::Request& req, httplib::Response& res) {
    // An OPTIONS request without this header is no preflight and goes on to the routes.
    if (req.method != "OPTIONS" || !req.has_header("Access-Control-Request-Method")) return false;
    if (const std::string* origin = allowed(req)) {
      res.status = 204;
      res.set_header("Access-Control-Allow-Origin", *origin);
      res.set_header("Access-Control-Allow-Methods", "GET, POST, DELETE");
      res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      res.set_header("Access-Control-Max-Age", std::to_string(kPreflightMaxAgeSeconds));
    } else {
      res.status = 403;
      res.set_content(nlohmann::json{{"error", "this origin may not call the API"}}.dump(), "application/json");
    }
    return true;
  };
}

void InstallCors(httplib::Server& http, std::vector<std::string> allowedOrigins) {
  if (allowedOrigins.empty()) return;
  // Copies the list, since the last use below moves it away. Moving it here first would leave that
  // later lookup with no origins to match.
  http.set_pre_routing_handler([preflight = CorsPreflight(allowedOrigins)](const httplib::Request& req,
                                                                         httplib::Response& res) {
    return preflight(req, res) ? httplib::Server::HandlerResponse::Handled : httplib::Server::HandlerResponse::Unhandled;
  });
  auto allowed = AllowedOrigin(std::move(allowedOrigins));

  // Every answer depends on the Origin asked with, so caches keep them apart.
  http.set_post_routing_handler([allowed](const httplib::Request& req, httplib::Response& res) {
    res.set_header("Vary", "Origin");
    // set_header adds a header and does not replace one, so going on would send
    // Access-Control-Allow-Origin twice, which browsers reject.
    if (req.method == "OPTIONS" && req.has_header("Access-Control-Request-Method")) return;  // set above
    if (const std::string* origin = allowed(req)) {
      res.set_header("Access-Control-Allow-Origin", *origin);
      // The page's client reads how long a refusal asks it to wait.
      res.set_header("Access-Control-Expose-Headers", "Retry-After");
    }
  });
}

}  // namespace server
