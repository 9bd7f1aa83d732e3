// One kept-alive HTTP/1.1 connection to a server on loopback, with the
// least work per request: the load tool's measurements should show the
// server, not the client.
#pragma once

#include <string>

class HttpConnection {
 public:
  explicit HttpConnection(int port);
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  bool ok() const { return fd_ >= 0; }
  /// Sends one request and reads its answer; the status, or -1 when the
  /// connection failed (it is then reopened for the next request).
  int Request(const std::string& method, const std::string& path, const std::string& headers,
              const std::string& body, std::string* answer = nullptr);

 private:
  void Open();
  int port_;
  int fd_ = -1;
  std::string buffer_;
};
