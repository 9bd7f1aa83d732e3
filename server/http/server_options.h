// The command line of lanecutter-server. Parsing runs nothing; bad input
// gives one line naming the problem.
//
//   lanecutter-server [--bind ADDR] [--port N] [--db FILE | --postgres URL]
//                     [--threads N] [--avatars DIR] [--request-timeout S]
//                     [--idle-timeout S] [--max-connections N]
//                     [--connections-per-address N] [--body-memory MIB]
//                     [--auth-rate N] [--verify on|off] [--verify-threads N]
//                     [--verify-queue N] [--verify-lease SECONDS]
//                     [--verify-delay-ms MS] [--allow-origin URL]...
//                     [--trusted-proxy ADDR]...
//                     [--metrics-bind ADDR:PORT] [--log-format text|json]
//                     [--config FILE]
//
// (--config is read by LoadServerOptions, server_config_file.h.)
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "server/http/server_log.h"

namespace server {

struct ServerOptions {
  bool help = false;
  std::string bind = "127.0.0.1";
  int port = 8080;  // 0: any free port (the start line names it)
  std::filesystem::path db;  // empty with no --postgres: the default file
  std::string postgres;      // a libpq connection string or URL
  int threads = 16;
  std::filesystem::path avatars;  // empty: avatars/ in the packed resources
  int requestTimeoutSeconds = 5;  // for a whole request to arrive, or its answer to leave
  int idleTimeoutSeconds = 2;     // a connection with no request under way closes
  int maxConnections = 20'000;    // lowered to what the file limit allows
  int connectionsPerAddress = 500;
  int bodyMemoryMiB = 256;  // held by all the requests still arriving, together
  double authPerSecond = 2;  // device authentications per client address
  bool verify = true;        // off: scores are ranked as posted
  int verifyThreads = 0;     // 0: one per processor
  int verifyQueue = 256;     // replays waiting at most; past it a post gets 503
  int verifyLeaseSeconds = 30;  // shared store: a claim on a replay not decided within it passes to another process
  int verifyDelayMs = 0;        // tests only: each replay waits this long before it is played
  std::vector<std::string> allowOrigins;  // web pages' origins answered with CORS; none by default
  std::vector<std::string> trustedProxies;  // whose X-Forwarded-For names the client
  std::string metricsBind;                // GET /metrics listens here only; empty: nowhere
  int metricsPort = 0;                    // 0: any free port (a start line names it)
  LogFormat logFormat = LogFormat::Text;
};

std::variant<ServerOptions, std::string> ParseServerOptions(const std::vector<std::string>& args);
std::string ServerUsage();
/// $XDG_DATA_HOME/lanecutter-server/backend.db, else under ~/.local/share.
std::filesystem::path DefaultDatabase();

}  // namespace server
