/*
 * Answers HTTP requests on a loopback socket from one background thread. The constructor opens the
 * listener and starts the thread, which accepts a connection, reads the request, stores its text
 * under the mutex, asks the handler for a response and writes it back before accepting again. The
 * destructor raises a flag that the loop checks between connections, joins the thread and then
 * closes the listener.
 */
#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {
namespace {

// Port 0 lets the kernel choose a free port, which getsockname reads back. On failure the result
// is -1 and `port` keeps its value.
int Listen(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}

bool SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed connection into an error; the default SIGPIPE would end the test program.
    const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;  // the client gave up (as it should on oversize answers)
    sent += static_cast<size_t>(n);
  }
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}

}  // namespace

HttpTestServer::HttpTestServer(Handler handler, double lifetimeSeconds) : handler_(std::move(handler)) {
  listener_ = Listen(port_);
  if (listener_ >= 0) thread_ = std::thread([this, lifetimeSeconds] { Serve(lifetimeSeconds); });
}

HttpTestServer::~HttpTestServer() {
  stop_ = true;
  // The thread still polls the listener, so it must finish before the descriptor is closed.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string HttpTestServer::LastRequest() const {
  std::lock_guard lock(mutex_);
  return lastRequest_;
}

int HttpTestServer::UnusedPort() {
  int port = 0;
  const int fd = Listen(port);
  if (fd >= 0) close(fd);  // nothing listens there any more
  return port;
}

void HttpTestServer::Answer(int client, std::vector<int>& held) {
  std::string request;
  char buffer[4096];
  // One two-second deadline covers headers and body together, so a client that stalls cannot block
  // the thread for long.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  // A body announced by Content-Length is read too, so that LastRequest shows it.
  const auto headerEnd = request.find("\r\n\r\n");
  const auto lengthAt = request.find("Content-Length: ");
  if (headerEnd != std::string::npos && lengthAt != std::string::npos && lengthAt < headerEnd) {
    // The name with its colon and space is 16 characters. With the blank line found at 60 and a
    // length of 5, `want` is 60 + 4 + 5 = 69 bytes.
    const size_t want = headerEnd + 4 + std::stoul(request.substr(lengthAt + 16));
    while (request.size() < want && std::chrono::steady_clock::now() < deadline) {
      pollfd p{client, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
  }
  {
    // Stored before the handler runs, so a client that has its answer finds its request here. The
    // lock ends first, which lets a handler call LastRequest.
    std::lock_guard lock(mutex_);
    lastRequest_ = request;
  }
  // "GET /path HTTP/1.1"
  const auto start = request.find(' ') + 1;
  // "GET /a HTTP/1.1" has spaces at 3 and 6, which gives "/a". Without a space, npos + 1 wraps to
  // 0 and the whole text is the path, so an empty request gives an empty path.
  const std::string path = request.substr(start, request.find(' ', start) - start);
  const Response response = handler_(path);
  if (response.hang) {
    // Left open, so the client sees silence and not a closed connection until Serve ends.
    held.push_back(client);
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
  if (response.sendLength) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  head += "Connection: close\r\n\r\n";
  if (SendAll(client, head)) SendAll(client, response.body);
  close(client);
}

void HttpTestServer::Serve(double lifetimeSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(lifetimeSeconds);
  std::vector<int> held;
  while (!stop_ && std::chrono::steady_clock::now() < end) {
    pollfd p{listener_, POLLIN, 0};
    // The short wait bounds how long an idle server takes to notice `stop_`.
    if (poll(&p, 1, 20) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client >= 0) Answer(client, held);
  }
  for (int fd : held) close(fd);
}

}  // namespace testing_support
