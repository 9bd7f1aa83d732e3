// A small HTTP server on 127.0.0.1 for tests of web requests: a thread with
// a plain socket that answers each request from a handler, one connection at
// a time. It stops when destroyed or, at the latest, after its lifetime, so
// a failing test cannot leave it running.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

class HttpTestServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool sendLength = true;  // false: the body ends when the connection closes
    bool hang = false;       // accept and never answer
  };
  using Handler = std::function<Response(const std::string& path)>;

  explicit HttpTestServer(Handler handler, double lifetimeSeconds = 20);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  /// The whole of the last request (request line, headers and body).
  std::string LastRequest() const;

  /// A local port on which nothing listens (for refused connections).
  static int UnusedPort();

 private:
  void Serve(double lifetimeSeconds);
  void Answer(int client, std::vector<int>& held);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::string lastRequest_;
  std::thread thread_;
};

}  // namespace testing_support
