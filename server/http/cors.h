// Cross-origin answers for the web pages allowed to call the API (the web
// build served from another origin than the server's): a request whose
// Origin is on the list gets Access-Control-Allow-Origin naming it, and its
// preflight (OPTIONS with Access-Control-Request-Method) is answered with
// the methods and headers the API uses. Any other origin gets no CORS
// headers and its preflight is refused with 403, so the browser blocks the
// call. With an empty list nothing is installed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace httplib {
class Server;
class Request;
class Response;
}  // namespace httplib

namespace server {

/// How long a browser may keep a preflight's answer, in seconds.
inline constexpr int kPreflightMaxAgeSeconds = 600;

/// `allowedOrigins` as ParseAllowedOrigin gives them.
void InstallCors(httplib::Server& http, std::vector<std::string> allowedOrigins);

/// Answers a preflight (true) or leaves the request to the routes (false);
/// InstallCors runs it before routing. Empty with no origins.
using PreflightAnswer = std::function<bool(const httplib::Request&, httplib::Response&)>;
PreflightAnswer CorsPreflight(std::vector<std::string> allowedOrigins);

/// "http(s)://host[:port]" as a browser writes it in Origin (scheme and host
/// in lower case, no trailing '/'); empty when `text` is no such origin.
std::string ParseAllowedOrigin(const std::string& text);

}  // namespace server
