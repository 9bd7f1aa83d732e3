// lanecutter-server: the game backend's HTTP API on a SQLite file or a
// shared PostgreSQL database. One line at start names the address and the
// store, and one line per replay verified says its verdict (both on standard
// output; failures go to standard error); SIGINT and SIGTERM let in-flight
// requests finish and exit 0.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>

#include "backend/backend.h"
#include "backend/sqlite_store.h"
#include "engine/io/asset_root.h"
#include "run/lanecutter_description.h"
#include "server/http/advert_routes.h"
#include "server/http/avatars.h"
#include "server/http/cors.h"
#include "server/http/http_api.h"
#include "server/http/server_options.h"
#include "server/postgres/postgres_store.h"
#include "server/verify/game_replay_verifier.h"

namespace {

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path(".") : self.parent_path();
}

/// Debian's cpp-httplib is built with a listen backlog of 5, so a burst of
/// new connections has its handshakes dropped and retried a second later.
/// Listening again on the bound socket raises the backlog.
void RaiseListenBacklog(int port) {
  for (int fd = 3; fd < 1024; ++fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    int listening = 0;
    socklen_t flagLength = sizeof listening;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLength) != 0 || !listening) continue;
    const int bound = address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                      : address.ss_family == AF_INET ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                                                     : -1;
    if (bound == port) listen(fd, SOMAXCONN);
  }
}

std::unique_ptr<backend::Store> OpenStore(const server::ServerOptions& o) {
  if (!o.postgres.empty()) return std::make_unique<server::PostgresStore>(o.postgres, o.threads);
  return std::make_unique<backend::SqliteStore>(o.db, o.threads);
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = server::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "lanecutter-server: %s\n", error->c_str());
    return 2;
  }
  const server::ServerOptions& o = std::get<server::ServerOptions>(parsed);
  if (o.help) {
    std::fputs(server::ServerUsage().c_str(), stdout);
    return 0;
  }
  // Replays are verified with the game's packed resources, found as the game finds them.
  engine::SetAssetRoot(engine::FindAssetRoot(LanecutterDescription()));

  // The signals are taken by one thread only, which stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<backend::Store> store;
  try {
    store = OpenStore(o);
  } catch (const backend::StoreError& e) {
    std::fprintf(stderr, "lanecutter-server: %s\n", e.what());
    return 1;
  }
  backend::BackendLimits limits;
  limits.authPerSecond = o.authPerSecond;
  limits.authBurst = std::max(limits.authBurst, o.authPerSecond);
  backend::Backend backend(*store, limits);
  // Declared after the backend's store and before the HTTP server: the
  // workers stop only once no request can queue more.
  std::unique_ptr<server::GameReplayVerifier> verifier;
  std::unique_ptr<backend::VerificationQueue> verification;
  if (o.verify) {
    verifier = std::make_unique<server::GameReplayVerifier>([](const std::string& summary) {
      std::printf("lanecutter-server: %s\n", summary.c_str());
      std::fflush(stdout);
    });
    const int workers = o.verifyThreads > 0 ? o.verifyThreads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    verification = std::make_unique<backend::VerificationQueue>(*store, *verifier, workers,
                                                               static_cast<size_t>(o.verifyQueue));
    backend.VerifyWith(verification.get());
  }
  const server::Avatars avatars(o.avatars.empty() ? ProgramFolder() / "assets" / "avatars" : o.avatars);

  httplib::Server http;
  const int threads = o.threads;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  server::InstallApi(http, backend, avatars, o.requestTimeoutSeconds);
  const server::AdvertFiles adverts(ProgramFolder() / "assets");
  if (!adverts.catalogue()) std::fprintf(stderr, "lanecutter-server: no house adverts (%s)\n", adverts.error().c_str());
  server::InstallAdvertRoutes(http, adverts);
  server::InstallCors(http, o.allowOrigins);

  const int port = o.port == 0 ? http.bind_to_any_port(o.bind) : (http.bind_to_port(o.bind, o.port) ? o.port : -1);
  if (port < 0) {
    std::fprintf(stderr, "lanecutter-server: cannot listen on %s port %d\n", o.bind.c_str(), o.port);
    return 1;
  }
  RaiseListenBacklog(port);
  std::printf("lanecutter-server: listening on http://%s:%d, store %s, %zu avatars, replays %s\n", o.bind.c_str(),
              port, store->Describe().c_str(), avatars.count(), o.verify ? "verified" : "not verified");
  std::fflush(stdout);

  std::atomic<bool> finished{false}, stopRequested{false};
  std::thread stopper([&] {
    const timespec poll{0, 200'000'000};
    while (!finished) {
      if (sigtimedwait(&stopSignals, nullptr, &poll) > 0) {
        stopRequested = true;
        http.stop();  // in-flight requests finish; the pool drains before listen returns
        return;
      }
    }
  });
  const bool ok = http.listen_after_bind();
  finished = true;
  stopper.join();
  if (!ok && !stopRequested) {
    std::fprintf(stderr, "lanecutter-server: the server stopped accepting connections\n");
    return 1;
  }
  return 0;
}
