#include "server/http/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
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
      // The proxy adds its own header after any the client sent: the last one counts.
      const size_t headers = req.get_header_value_count("X-Forwarded-For");
      if (headers == 0) return;
      const std::string client = LastForwardedAddress(req.get_header_value("X-Forwarded-For", headers - 1));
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
  enum class Phase { Reading, Writing, Draining };
  Connection(int fd, PeerAddress peer, uint64_t serial, size_t maxBodyBytes)
      : fd(fd), peer(std::move(peer)), serial(serial), reader(maxBodyBytes) {}
  int fd;
  PeerAddress peer;
  uint64_t serial;  // its key: an event for a closed connection finds nothing, whoever has its file now
  RequestReader reader;
  std::string in;   // read and not yet taken by the reader
  std::string out;  // the answer going out
  size_t sent = 0;
  size_t drained = 0;
  Phase phase = Phase::Reading;
  bool closeAfterAnswer = false;
  bool drainAfterAnswer = false;
  Clock::time_point deadline;
  size_t held = 0;     // of the requests' memory, counted in the total
  bool owned = false;  // a thread is handling it; guarded by the table's lock
};

constexpr uint64_t kListening = 0;  // the epoll key of the listening socket

}  // namespace

// Every thread waits on one epoll set in which each connection is armed for
// one event at a time (EPOLLONESHOT): the thread that takes the event owns
// the connection, reads what has arrived, answers a complete request itself
// (so a request costs no hand-over between threads), and arms it again.
// A connection waiting for its client costs no thread at all.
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
    for (const int fd : {listenFd, epollFd, spareFd})
      if (fd >= 0) close(fd);
    for (auto& [serial, c] : connections) close(c->fd);
  }

  HttpServerSettings limits;
  int maxConnections = 0;
  Router router;
  int listenFd = -1, epollFd = -1;
  int spareFd = -1;  // given up to take, refuse and close a connection when the process is out of files
  std::mutex tableLock;  // the table, the counts per address, each connection's owner and arming
  std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections;
  std::unordered_map<std::string, int> perAddress;
  uint64_t nextSerial = kListening + 1;
  std::atomic<bool> stopping{false};
  std::atomic<bool> stopRequested{false};
  std::atomic<bool> finished{false};
  std::atomic<size_t> heldBytes{0};  // by every connection's request still arriving
  std::mutex scanLock;  // one thread at a time looks at the deadlines
  Clock::time_point nextScan = Clock::now();
  std::mutex errorLock;
  std::string error;

  /// Arms `c` for its next event, or closes it; the caller owns it and
  /// gives it up.
  void Release(Connection& c, bool closeIt) {
    Count(c, closeIt);
    std::lock_guard<std::mutex> lock(tableLock);
    if (!closeIt) {
      epoll_event event{};
      event.events = (c.phase == Connection::Phase::Writing ? EPOLLOUT : EPOLLIN | EPOLLRDHUP) | EPOLLONESHOT;
      event.data.u64 = c.serial;
      c.owned = false;
      // Under the lock: an event taken at once elsewhere waits to find it released.
      if (epoll_ctl(epollFd, EPOLL_CTL_MOD, c.fd, &event) == 0) return;
    }
    close(c.fd);
    if (--perAddress[c.peer.key] == 0) perAddress.erase(c.peer.key);
    connections.erase(c.serial);  // c is gone
  }

  void Accept() {
    for (int i = 0; i < 64; ++i) {
      sockaddr_storage address{};
      socklen_t length = sizeof address;
      int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EMFILE || errno == ENFILE) {
          std::lock_guard<std::mutex> lock(tableLock);
          if (spareFd < 0) return;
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
      const int on = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

      std::lock_guard<std::mutex> lock(tableLock);
      if (stopping) {
        RefuseAndClose(fd, 503, "the server is stopping");
        continue;
      }
      if (static_cast<int>(connections.size()) >= maxConnections) {
        RefuseAndClose(fd, 503, "the server has too many connections; try again shortly");
        continue;
      }
      const auto counted = perAddress.find(peer.key);
      if (counted != perAddress.end() && counted->second >= limits.perAddress) {
        RefuseAndClose(fd, 429, "too many connections from this address");
        continue;
      }
      const uint64_t serial = nextSerial++;
      auto c = std::make_unique<Connection>(fd, peer, serial, limits.maxBodyBytes);
      c->deadline = Clock::now() + std::chrono::seconds(limits.idleTimeoutSeconds);
      epoll_event event{};
      event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
      event.data.u64 = serial;
      connections.emplace(serial, std::move(c));
      if (epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event) != 0) {
        connections.erase(serial);
        close(fd);
        continue;
      }
      ++perAddress[peer.key];
    }
  }

  static void RefuseAndClose(int fd, int status, const std::string& why) {
    const std::string answer = RefusingAnswer(status, why, true);
    (void)!send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    close(fd);
  }

  /// Takes what has arrived while a request is being read (or a closing
  /// connection drained). False when the connection must close.
  bool Read(Connection& c) {
    char buffer[64 * 1024];
    // At most this much per event, so that one busy client cannot keep a
    // thread: the rest waits in the socket, whose event comes again.
    for (int reads = 0; reads < 16 && (c.phase == Connection::Phase::Reading || c.phase == Connection::Phase::Draining);
         ++reads) {
      const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
      if (n <= 0) return false;  // the client is gone or done sending: nothing more can complete
      if (c.phase == Connection::Phase::Draining) {
        c.drained += static_cast<size_t>(n);
        if (c.drained > kMaxDrainBytes) return false;
        continue;
      }
      c.in.append(buffer, static_cast<size_t>(n));
      if (!TakeRequests(c)) return false;
    }
    return true;
  }

  /// Counts what `c` holds now (nothing once `gone`) in the total; false
  /// when that is more than the body memory allows and `c` holds any of it.
  bool Count(Connection& c, bool gone = false) {
    const size_t held = !gone && c.phase == Connection::Phase::Reading ? c.in.size() + c.reader.heldBytes() : 0;
    heldBytes += held;
    const size_t total = heldBytes -= c.held;
    c.held = held;
    return held == 0 || total <= limits.bodyMemoryBytes;
  }

  /// Gives the reader what was read: each complete request is answered
  /// here, a refused one gets its refusal. False when the connection must
  /// close.
  bool TakeRequests(Connection& c) {
    while (c.phase == Connection::Phase::Reading) {
      const bool wasStarted = c.reader.started();
      const RequestReader::State state = c.reader.Feed(c.in);
      if (!wasStarted && c.reader.started())
        c.deadline = Clock::now() + std::chrono::seconds(limits.requestTimeoutSeconds);
      if (c.reader.TakeContinue()) {
        static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        (void)!send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
      }
      if (state == RequestReader::State::Incomplete) {
        if (Count(c)) return true;
        if (!Answer(c, RefusingAnswer(503, "the server holds too many unfinished requests; try again shortly", true),
                    true, true))
          return false;
        continue;
      }
      if (state == RequestReader::State::Refused) {
        if (!Answer(c, RefusingAnswer(c.reader.refusalStatus(), c.reader.refusalReason()), true, true)) return false;
        continue;
      }
      bool close = stopping;
      std::string answer;
      try {
        answer = router.Answer(c.reader.request(), c.peer, close);
      } catch (const std::exception&) {
        answer = RefusingAnswer(500, "server error");
        close = true;
      }
      if (!Answer(c, std::move(answer), close)) return false;
    }
    return true;
  }

  /// Sends `answer`; then the connection closes, drains, or goes on to its
  /// next request. False when it must close.
  bool Answer(Connection& c, std::string answer, bool close, bool drain = false) {
    c.out = std::move(answer);
    c.sent = 0;
    c.phase = Connection::Phase::Writing;
    c.closeAfterAnswer = close || stopping;
    c.drainAfterAnswer = drain;
    c.deadline = Clock::now() + std::chrono::seconds(limits.requestTimeoutSeconds);
    return Write(c);
  }

  /// Sends what is left of the answer. False when the connection must close.
  bool Write(Connection& c) {
    while (c.sent < c.out.size()) {
      const ssize_t n = send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;  // armed for EPOLLOUT
      if (n <= 0) return false;
      c.sent += static_cast<size_t>(n);
    }
    std::string().swap(c.out);
    if (c.drainAfterAnswer) {
      shutdown(c.fd, SHUT_WR);
      c.phase = Connection::Phase::Draining;
      c.deadline = Clock::now() + kDrainTime;
      return true;  // Read drains it
    }
    if (c.closeAfterAnswer) return false;
    c.reader.Reset();
    c.phase = Connection::Phase::Reading;
    c.deadline = Clock::now() + std::chrono::seconds(limits.idleTimeoutSeconds);
    return true;  // a pipelined request already in is taken by the caller
  }

  /// What a connection's event calls for, by the thread that owns it now.
  bool Drive(Connection& c) {
    for (;;) {
      const Connection::Phase before = c.phase;
      if (c.phase == Connection::Phase::Writing && !Write(c)) return false;
      if (c.phase == Connection::Phase::Reading && !c.in.empty() && !TakeRequests(c)) return false;
      if ((c.phase == Connection::Phase::Reading || c.phase == Connection::Phase::Draining) && !Read(c)) return false;
      if (c.phase == before) return true;  // waiting for the client
    }
  }

  /// Takes the connection of an event, unless the deadline scan has it.
  Connection* Own(uint64_t serial) {
    std::lock_guard<std::mutex> lock(tableLock);
    const auto it = connections.find(serial);
    if (it == connections.end() || it->second->owned) return nullptr;
    it->second->owned = true;
    return it->second.get();
  }

  /// Closes, or answers with 408, the connections past their deadline that
  /// no thread is handling; one thread at a time, every kDeadlineScan.
  void ExpireDeadlines() {
    std::unique_lock<std::mutex> scanning(scanLock, std::try_to_lock);
    const auto now = Clock::now();
    if (!scanning || now < nextScan) return;
    nextScan = now + kDeadlineScan;
    std::vector<Connection*> late;
    {
      std::lock_guard<std::mutex> lock(tableLock);
      for (auto& [serial, c] : connections)
        if (!c->owned && (c->deadline <= now || (stopping && c->phase == Connection::Phase::Reading &&
                                                 !c->reader.started()))) {
          c->owned = true;
          late.push_back(c.get());
        }
    }
    for (Connection* c : late) {
      const bool answerLate = c->phase == Connection::Phase::Reading && c->reader.started() && c->deadline <= now;
      const bool keep = answerLate && Answer(*c, RefusingAnswer(408, "the request did not arrive in time"), true) &&
                        c->phase == Connection::Phase::Writing;
      Release(*c, !keep);
    }
  }

  void BeginStopping() {
    if (stopping.exchange(true)) return;
    // No more connections are taken (the socket closes once every thread is done).
    epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
    shutdown(listenFd, SHUT_RDWR);
    std::lock_guard<std::mutex> scanning(scanLock);
    nextScan = Clock::now();  // idle connections close at the next look
  }

  void Serve() {
    while (!finished) {
      if (stopRequested) BeginStopping();
      epoll_event event{};
      const int n = epoll_wait(epollFd, &event, 1, static_cast<int>(kDeadlineScan.count()));
      if (n < 0 && errno != EINTR) {
        std::lock_guard<std::mutex> lock(errorLock);
        error = std::string("the event loop failed: ") + std::strerror(errno);
        finished = true;
        return;
      }
      if (n == 1 && event.data.u64 == kListening) {
        Accept();
        if (!stopping) {
          epoll_event again{};
          again.events = EPOLLIN | EPOLLONESHOT;
          again.data.u64 = kListening;
          epoll_ctl(epollFd, EPOLL_CTL_MOD, listenFd, &again);
        }
      } else if (n == 1) {
        if (Connection* c = Own(event.data.u64)) Release(*c, !Drive(*c));
      }
      ExpireDeadlines();
      if (!stopping) continue;
      std::lock_guard<std::mutex> lock(tableLock);
      if (connections.empty()) finished = true;
    }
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
  l.spareFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (l.listenFd < 0 || l.epollFd < 0) {
    error = l.listenFd < 0 ? "not listening" : std::string("cannot start the event loop: ") + std::strerror(errno);
    return false;
  }
  epoll_event event{};
  event.events = EPOLLIN | EPOLLONESHOT;
  event.data.u64 = kListening;
  epoll_ctl(l.epollFd, EPOLL_CTL_ADD, l.listenFd, &event);
  std::vector<std::thread> threads;
  for (int i = 1; i < l.limits.workers; ++i) threads.emplace_back([&l] { l.Serve(); });
  l.Serve();
  for (std::thread& t : threads) t.join();
  std::lock_guard<std::mutex> lock(l.errorLock);
  error = l.error;
  return error.empty();
}

void HttpServer::Stop() { loop_->stopRequested = true; }

}  // namespace server
