// The backend's HTTP API under /v1 on a cpp-httplib router (HttpServer
// reads and writes the connections): routes, JSON bodies, and JSON error
// bodies for every failure, including those httplib answers itself
// (malformed requests, unknown paths).
#pragma once

#include "backend/backend.h"
#include "server/http/avatars.h"

namespace httplib {
class Server;
}

namespace server {

// A score post carries its replay (at most 96 KiB, Base64 a third more).
inline constexpr size_t kMaxBodyBytes = 160 * 1024;

void InstallApi(httplib::Server& http, backend::Backend& backend, const Avatars& avatars);

}  // namespace server
