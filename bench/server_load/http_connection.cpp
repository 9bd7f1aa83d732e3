/*
 * Sends HTTP/1.1 requests one at a time over a socket kept open between them, and cuts each answer
 * out of the byte stream by its Content-Length. Bytes received beyond one answer stay in buffer_
 * for the next call, while a failed send or receive goes through Open, which replaces the socket
 * and empties the buffer.
 */
#include "bench/server_load/http_connection.h"

#include "tests/support/loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

HttpConnection::HttpConnection(int port) : port_(port) { Open(); }

HttpConnection::~HttpConnection() {
  if (fd_ >= 0) close(fd_);
}

void HttpConnection::Open() {
  if (fd_ >= 0) close(fd_);
  // Leftover bytes belong to the old socket and would be read as the start of the next answer.
  buffer_.clear();
  fd_ = testing_support::ConnectLoopback(port_);
  if (fd_ < 0) return;
  const int one = 1;
  // Nagle's algorithm could hold small writes back and add that wait to the measured latency.
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  timeval timeout{10, 0};
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

int HttpConnection::Request(const std::string& method, const std::string& path, const std::string& headers,
                            const std::string& body, std::string* answer) {
  if (fd_ < 0) Open();
  if (fd_ < 0) return -1;
  std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers;
  if (!body.empty() || method == "POST")
    request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  request += "\r\n" + body;
  for (size_t sent = 0; sent < request.size();) {
    const ssize_t n = send(fd_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      Open();
      return -1;
    }
    sent += static_cast<size_t>(n);
  }
  // Head, then a body of Content-Length bytes.
  size_t headEnd;
  char chunk[16384];
  while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) {
      Open();
      return -1;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
  }
  // The status follows the nine characters of "HTTP/1.1 ", so "HTTP/1.1 200 OK" gives 200.
  const int status = std::atoi(buffer_.c_str() + 9);
  size_t length = 0;
  const size_t at = buffer_.find("Content-Length: ");
  // A match past headEnd is body text, not a header; without the header the body counts as empty.
  if (at != std::string::npos && at < headEnd) length = std::strtoul(buffer_.c_str() + at + 16, nullptr, 10);
  while (buffer_.size() < headEnd + 4 + length) {
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) {
      Open();
      return -1;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
  }
  if (answer) *answer = buffer_.substr(headEnd + 4, length);
  buffer_.erase(0, headEnd + 4 + length);
  return status;
}
