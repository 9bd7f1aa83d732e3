#include "server/http/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/http/request_reader.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

/// A closing connection's unread bytes are read and dropped for this long at
/// most, so that its client reads the refusal instead of a reset.
constexpr auto kDrainTime = std::chrono::seconds(1);
constexpr size_t kMaxDrainBytes = 1024 * 1024;
/// Deadlines are looked at this often.
constexpr auto kDeadlineScan = std::chrono::milliseconds(100);
/// Files the process keeps beside its connections: stores, logs, assets.
constexpr int kFilesBesideConnections = 64;

const char* ReasonPhrase(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Internal Server Error";
  }
}

/// A whole answer of this layer's own, after which the connection closes.
std::string RefusingAnswer(int status, const std::string& why, bool retryLater = false) {
  const std::string body = nlohmann::json{{"error", why}}.dump();
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) +
                       "\r\nContent-Type: application/json\r\nConnection: close\r\n";
  if (retryLater) answer += "Retry-After: 1\r\n";
  return answer + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct PeerAddress {
  std::string key;  // the address alone, for the per-address count
  std::string ip;
  int port = 0;
  std::string localIp;
  int localPort = 0;
};

void NameOf(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
  char host[NI_MAXHOST] = "", service[NI_MAXSERV] = "";
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
    ip = host;
    port = std::atoi(service);
  }
}

/// One complete request in, its answer out: what the router reads and writes.
class MemoryStream : public httplib::Stream {
 public:
  MemoryStream(std::string request, const PeerAddress& peer) : in_(std::move(request)), peer_(peer) {}
  bool is_readable() const override { return at_ < in_.size(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    const size_t n = std::min(size, in_.size() - at_);
    std::memcpy(ptr, in_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    out_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = peer_.ip;
    port = peer_.port;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = peer_.localIp;
    port = peer_.localPort;
  }
  socket_t socket() const override { return INVALID_SOCKET; }
  std::string TakeOutput() { return std::move(out_); }

 private:
  std::string in_;
  size_t at_ = 0;
  const PeerAddress& peer_;
  std::string out_;
};

/// The last address of an X-Forwarded-For list, when it is one.
std::string LastForwardedAddress(const std::string& list) {
  const size_t comma = list.rfind(',');
  std::string last = list.substr(comma == std::string::npos ? 0 : comma + 1);
  last.erase(0, last.find_first_not_of(" \t"));
  last.erase(last.find_last_not_of(" \t") + 1);
  unsigned char address[sizeof(in6_addr)];
  if (inet_pton(AF_INET, last.c_str(), address) == 1 || inet_pton(AF_INET6, last.c_str(), address) == 1) return last;
  return {};
}

/// The routes, answering complete requests from memory.
class Router : public httplib::Server {
 public:
  explicit Router(std::vector<std::string> trustedProxies) : trustedProxies_(std::move(trustedProxies)) {}

  /// The answer's bytes; `close` says the connection must close after it.
  std::string Answer(std::string request, const PeerAddress& peer, bool& close) {
    MemoryStream stream(std::move(request), peer);
    bool closed = false;
    const bool fromProxy = std::find(trustedProxies_.begin(), trustedProxies_.end(), peer.ip) != trustedProxies_.end();
    process_request(stream, close, closed, [fromProxy](httplib::Request& req) {
      if (!fromProxy) return;
      const std::string client = LastForwardedAddress(req.get_header_value("X-Forwarded-For"));
      if (!client.empty()) req.remote_addr = client;
    });
    close = close || closed;
    std::string answer = stream.TakeOutput();
    if (answer.empty()) {
      close = true;
      return RefusingAnswer(400, "malformed request");
    }
    return answer;
  }

 private:
  std::vector<std::string> trustedProxies_;
};

struct Connection {
  enum class Phase { Reading, Working, Writing, Draining };
  Connection(int fd, PeerAddress peer, uint64_t serial, size_t maxBodyBytes)
      : fd(fd), peer(std::move(peer)), serial(serial), reader(maxBodyBytes) {}
  int fd;
  PeerAddress peer;
  uint64_t serial;  // tells a late answer for a closed connection from one for its file's next user
  RequestReader reader;
  std::string in;   // read and not yet taken by the reader
  std::string out;  // the answer going out
  size_t sent = 0;
  size_t drained = 0;
  Phase phase = Phase::Reading;
  bool closeAfterAnswer = false;
  bool drainAfterAnswer = false;
  Clock::time_point deadline;
};

struct Answered {
  int fd;
  uint64_t serial;
  std::string answer;
  size_t sent;  // by the worker already
  bool close;
  bool broken;  // the worker could not send: the client is gone
};

}  // namespace

struct HttpServer::Loop {
  explicit Loop(const HttpServerSettings& l) : limits(l), router(l.trustedProxies) {
    rlimit files{};
    const int allowed = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY
                            ? static_cast<int>(std::min<rlim_t>(files.rlim_cur, 1 << 30))
                            : limits.maxConnections + kFilesBesideConnections;
    maxConnections = std::max(1, std::min(limits.maxConnections, allowed - kFilesBesideConnections - 2 * limits.workers));
    router.set_keep_alive_timeout(limits.idleTimeoutSeconds);
    router.set_keep_alive_max_count(100'000);
    router.set_payload_max_length(limits.maxBodyBytes);
  }
  ~Loop() {
    for (const int fd : {listenFd, epollFd, wakeFd, spareFd})
      if (fd >= 0) close(fd);
    for (auto& [fd, c] : connections) close(fd);
  }

  HttpServerSettings limits;
  int maxConnections = 0;
  Router router;
  int listenFd = -1, epollFd = -1, wakeFd = -1;
  int spareFd = -1;  // given up to take, refuse and close a connection when the process is out of files
  std::unordered_map<int, std::unique_ptr<Connection>> connections;
  std::unordered_map<std::string, int> perAddress;
  uint64_t nextSerial = 0;
  std::unique_ptr<httplib::ThreadPool> workers;
  std::mutex answeredLock;
  std::vector<Answered> answered;
  std::atomic<bool> stopRequested{false};
  // Set while the loop may be about to sleep in epoll_wait: only then does a
  // worker's answer need to wake it (it looks at the answers before sleeping).
  std::atomic<bool> loopWaiting{false};
  bool stopping = false;

  void Wake() {
    const uint64_t one = 1;
    (void)!write(wakeFd, &one, sizeof one);
  }

  void Close(Connection& c) {
    epoll_ctl(epollFd, EPOLL_CTL_DEL, c.fd, nullptr);
    close(c.fd);
    if (--perAddress[c.peer.key] == 0) perAddress.erase(c.peer.key);
    connections.erase(c.fd);  // c is gone
  }

  void Accept() {
    for (int i = 0; i < 256; ++i) {
      sockaddr_storage address{};
      socklen_t length = sizeof address;
      int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if ((errno == EMFILE || errno == ENFILE) && spareFd >= 0) {
          close(spareFd);
          fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
          if (fd >= 0) RefuseAndClose(fd, 503, "the server has too many connections; try again shortly");
          spareFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
          continue;
        }
        return;  // EAGAIN: all taken
      }
      PeerAddress peer;
      NameOf(address, length, peer.ip, peer.port);
      peer.key = peer.ip;
      sockaddr_storage local{};
      socklen_t localLength = sizeof local;
      if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) == 0)
        NameOf(local, localLength, peer.localIp, peer.localPort);
      if (static_cast<int>(connections.size()) >= maxConnections) {
        RefuseAndClose(fd, 503, "the server has too many connections; try again shortly");
        continue;
      }
      int& fromAddress = perAddress[peer.key];
      if (fromAddress >= limits.perAddress) {
        if (fromAddress == 0) perAddress.erase(peer.key);
        RefuseAndClose(fd, 429, "too many connections from this address");
        continue;
      }
      const int on = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      epoll_event event{};
      event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
      event.data.fd = fd;
      if (epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event) != 0) {
        close(fd);
        if (fromAddress == 0) perAddress.erase(peer.key);
        continue;
      }
      ++fromAddress;
      auto c = std::make_unique<Connection>(fd, std::move(peer), nextSerial++, limits.maxBodyBytes);
      c->deadline = Clock::now() + std::chrono::seconds(limits.idleTimeoutSeconds);
      connections.emplace(fd, std::move(c));
    }
  }

  static void RefuseAndClose(int fd, int status, const std::string& why) {
    const std::string answer = RefusingAnswer(status, why, true);
    (void)!send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    close(fd);
  }

  /// Reads what has arrived while a request is being read (or a closing
  /// connection drained). False when the connection was closed.
  bool Read(Connection& c) {
    char buffer[64 * 1024];
    while (c.phase == Connection::Phase::Reading || c.phase == Connection::Phase::Draining) {
      const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
      if (n <= 0) {  // the client is gone or done sending: nothing more can complete
        Close(c);
        return false;
      }
      if (c.phase == Connection::Phase::Draining) {
        c.drained += static_cast<size_t>(n);
        if (c.drained > kMaxDrainBytes) {
          Close(c);
          return false;
        }
        continue;
      }
      c.in.append(buffer, static_cast<size_t>(n));
      if (!TakeRequest(c)) return false;
    }
    return true;
  }

  /// Gives the reader what was read: a complete request goes to a worker, a
  /// refused one gets its answer. False when the connection was closed.
  bool TakeRequest(Connection& c) {
    const bool wasStarted = c.reader.started();
    const RequestReader::State state = c.reader.Feed(c.in);
    if (!wasStarted && c.reader.started())
      c.deadline = Clock::now() + std::chrono::seconds(limits.requestTimeoutSeconds);
    if (c.reader.TakeContinue()) {
      static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
      (void)!send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
    }
    if (state == RequestReader::State::Refused)
      return Answer(c, RefusingAnswer(c.reader.refusalStatus(), c.reader.refusalReason()), true, true);
    if (state == RequestReader::State::Complete) {
      c.phase = Connection::Phase::Working;
      auto job = [this, fd = c.fd, serial = c.serial, request = c.reader.request(), peer = c.peer,
                  close = stopping]() mutable {
        bool closeAfter = close;
        std::string answer;
        try {
          answer = router.Answer(std::move(request), peer, closeAfter);
        } catch (const std::exception&) {
          answer = RefusingAnswer(500, "server error");
          closeAfter = true;
        }
        // The connection is this worker's until the loop hears back, so the
        // answer goes out from here: the client need not wait for the loop.
        size_t sent = 0;
        bool broken = false;
        while (sent < answer.size()) {
          const ssize_t n = send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
          if (n < 0 && errno == EINTR) continue;
          broken = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
          if (n <= 0) break;
          sent += static_cast<size_t>(n);
        }
        {
          std::lock_guard<std::mutex> lock(answeredLock);
          answered.push_back({fd, serial, std::move(answer), sent, closeAfter, broken});
        }
        if (loopWaiting) Wake();
      };
      workers->enqueue(std::move(job));
    }
    return true;
  }

  /// Sends `answer`; then the connection closes, drains, or reads its next
  /// request. False when it was closed.
  bool Answer(Connection& c, std::string answer, bool close, bool drain = false, size_t alreadySent = 0) {
    c.out = std::move(answer);
    c.sent = alreadySent;
    c.phase = Connection::Phase::Writing;
    c.closeAfterAnswer = close || stopping;
    c.drainAfterAnswer = drain;
    c.deadline = Clock::now() + std::chrono::seconds(limits.requestTimeoutSeconds);
    return Write(c);
  }

  bool Write(Connection& c) {
    while (c.sent < c.out.size()) {
      const ssize_t n = send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
      if (n <= 0) {
        Close(c);
        return false;
      }
      c.sent += static_cast<size_t>(n);
    }
    std::string().swap(c.out);
    if (c.drainAfterAnswer) {
      shutdown(c.fd, SHUT_WR);
      c.phase = Connection::Phase::Draining;
      c.deadline = Clock::now() + kDrainTime;
      return Read(c);
    }
    if (c.closeAfterAnswer) {
      Close(c);
      return false;
    }
    c.reader.Reset();
    c.phase = Connection::Phase::Reading;
    c.deadline = Clock::now() + std::chrono::seconds(limits.idleTimeoutSeconds);
    // A pipelined request may be in already, and more may wait in the socket.
    if (!c.in.empty() && !TakeRequest(c)) return false;
    return Read(c);
  }

  void TakeAnswers() {
    std::vector<Answered> ready;
    {
      std::lock_guard<std::mutex> lock(answeredLock);
      ready.swap(answered);
    }
    for (Answered& a : ready) {
      const auto it = connections.find(a.fd);
      if (it == connections.end() || it->second->serial != a.serial) continue;
      if (a.broken) Close(*it->second);
      else Answer(*it->second, std::move(a.answer), a.close, false, a.sent);
    }
  }

  void ExpireDeadlines() {
    const auto now = Clock::now();
    std::vector<Connection*> late;
    for (auto& [fd, c] : connections)
      if (c->phase != Connection::Phase::Working && c->deadline <= now) late.push_back(c.get());
    for (Connection* c : late) {
      if (c->phase == Connection::Phase::Reading && c->reader.started())
        Answer(*c, RefusingAnswer(408, "the request did not arrive in time"), true);
      else
        Close(*c);
    }
  }

  void BeginStopping() {
    stopping = true;
    epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
    close(listenFd);
    listenFd = -1;
    std::vector<Connection*> idle;
    for (auto& [fd, c] : connections)
      if (c->phase == Connection::Phase::Reading && !c->reader.started()) idle.push_back(c.get());
    for (Connection* c : idle) Close(*c);
  }
};

HttpServer::HttpServer(const HttpServerSettings& settings) : loop_(std::make_unique<Loop>(settings)) {}
HttpServer::~HttpServer() = default;

httplib::Server& HttpServer::router() { return loop_->router; }
int HttpServer::maxConnections() const { return loop_->maxConnections; }

int HttpServer::Bind(const std::string& host, int port, std::string& error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (const int e = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); e != 0) {
    error = "cannot resolve " + host + ": " + gai_strerror(e);
    return -1;
  }
  error = "no address for " + host;
  for (addrinfo* a = found; a; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0) {
      loop_->listenFd = fd;
      break;
    }
    error = std::strerror(errno);
    close(fd);
  }
  freeaddrinfo(found);
  if (loop_->listenFd < 0) return -1;
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(loop_->listenFd, reinterpret_cast<sockaddr*>(&bound), &length);
  std::string ip;
  int boundPort = -1;
  NameOf(bound, length, ip, boundPort);
  return boundPort;
}

bool HttpServer::Run(std::string& error) {
  Loop& l = *loop_;
  l.epollFd = epoll_create1(EPOLL_CLOEXEC);
  l.wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  l.spareFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (l.listenFd < 0 || l.epollFd < 0 || l.wakeFd < 0) {
    error = l.listenFd < 0 ? "not listening" : std::string("cannot start the event loop: ") + std::strerror(errno);
    return false;
  }
  for (const int fd : {l.listenFd, l.wakeFd}) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(l.epollFd, EPOLL_CTL_ADD, fd, &event);
  }
  l.workers = std::make_unique<httplib::ThreadPool>(static_cast<size_t>(l.limits.workers));

  bool ok = true;
  std::vector<epoll_event> events(1024);
  auto nextScan = Clock::now() + kDeadlineScan;
  while (!l.stopping || !l.connections.empty()) {
    if (l.stopRequested && !l.stopping) l.BeginStopping();
    l.loopWaiting = true;
    l.TakeAnswers();
    const int n = epoll_wait(l.epollFd, events.data(), static_cast<int>(events.size()),
                             static_cast<int>(kDeadlineScan.count()));
    l.loopWaiting = false;
    if (n < 0 && errno != EINTR) {
      error = std::string("the event loop failed: ") + std::strerror(errno);
      ok = false;
      break;
    }
    for (int i = 0; i < n; ++i) {
      const int fd = events[i].data.fd;
      if (fd == l.listenFd) {
        l.Accept();
        continue;
      }
      if (fd == l.wakeFd) {
        uint64_t count = 0;
        (void)!read(l.wakeFd, &count, sizeof count);
        l.TakeAnswers();
        continue;
      }
      const auto it = l.connections.find(fd);
      if (it == l.connections.end()) continue;
      Connection& c = *it->second;
      if (events[i].events & EPOLLERR) {
        if (c.phase != Connection::Phase::Working) l.Close(c);
        continue;
      }
      if ((events[i].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP)) && !l.Read(c)) continue;
      if ((events[i].events & EPOLLOUT) && c.phase == Connection::Phase::Writing) l.Write(c);
    }
    if (Clock::now() >= nextScan) {
      l.ExpireDeadlines();
      nextScan = Clock::now() + kDeadlineScan;
    }
  }
  l.workers->shutdown();
  return ok;
}

void HttpServer::Stop() {
  loop_->stopRequested = true;
  if (loop_->wakeFd >= 0) loop_->Wake();
}

}  // namespace server
