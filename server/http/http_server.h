// The server's connections, served so that no number of idle or slow ones
// holds a thread: every connection waits in one epoll set, and a thread
// takes a connection only when something has arrived on it. That thread
// reads what came (RequestReader: every size capped), has a complete
// request answered by the router (a cpp-httplib server holding the routes;
// nothing of its own I/O is used) and writes the answer itself, so a
// request costs no hand-over between threads. Every connection has a
// deadline: an idle one closes after the idle time-out, a request must
// arrive whole within the request time-out (408), and an answer must be
// taken within it too. Past the connection cap, or the cap per client
// address, a new connection gets one refusing answer (503, or 429 for its
// address) and is closed. When the requests still arriving hold more than
// the body memory between them, the one that needs more is refused with
// 503 instead, so memory stays bounded however many send at once. Behind a reverse proxy named as trusted, a
// request's client address (what the handlers see, and rate-limit by) is
// the last one the proxy added to X-Forwarded-For.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace server {

struct HttpServerSettings {
  int maxConnections = 20'000;
  int perAddress = 500;
  int idleTimeoutSeconds = 2;     // no request under way
  int requestTimeoutSeconds = 5;  // one request's arrival, or one answer's departure
  size_t maxBodyBytes = 0;        // as sent and once decompressed
  size_t bodyMemoryBytes = 256u << 20;  // held by all the requests still arriving, together
  int workers = 16;  // threads serving connections (and answering requests)
  std::vector<std::string> trustedProxies;  // addresses as getnameinfo writes them
};

class HttpServer {
 public:
  explicit HttpServer(const HttpServerSettings& settings);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  /// Where routes, error handlers and routing hooks are installed.
  httplib::Server& router();

  /// Listens on `host`:`port` (0: any free port); the port, or -1 with
  /// `error` saying why.
  int Bind(const std::string& host, int port, std::string& error);
  /// Serves, on `workers` threads (this one among them), until Stop(): then
  /// no connection is taken, idle ones close, and requests under way are
  /// answered before it returns. False when the event loop itself failed
  /// (`error` says why).
  bool Run(std::string& error);
  /// From any thread.
  void Stop();

  /// The connection cap in force: the asked one, lowered to what the
  /// process's file limit allows.
  int maxConnections() const;

 private:
  struct Loop;
  std::unique_ptr<Loop> loop_;
};

}  // namespace server
