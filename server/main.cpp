// lanecutter-server: the game backend's HTTP API on a SQLite file or a
// shared PostgreSQL database. One line at start names the address and the
// store (and one the metrics listener, when there is one), and one line per
// replay verified says its verdict (both on standard output; failures, the
// store's rate-limited, go to standard error; as text or JSON lines, see
// server_log.h); SIGINT and SIGTERM let in-flight requests and the replays
// in play finish and exit 0, the queued replays left pending for the next
// start. `lanecutter-server admin ...` runs one operator's command instead
// (admin_command.h).
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
#include "server/http/http_server.h"
#include "server/http/metrics.h"
#include "server/admin_command.h"
#include "server/http/server_config_file.h"
#include "server/http/server_log.h"
#include "server/http/server_options.h"
#include "server/postgres/postgres_store.h"
#include "server/verify/game_replay_verifier.h"

namespace {

/// Every connection is a file: the soft limit is raised as far as the hard
/// one allows, and the connection cap follows from what it is then.
void RaiseFileLimit(const server::ServerLog& log) {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
  files.rlim_cur = files.rlim_max;
  if (setrlimit(RLIMIT_NOFILE, &files) != 0)
    log.Warning(std::string("cannot raise the open-file limit: ") + std::strerror(errno));
}

std::unique_ptr<backend::Store> OpenStore(const server::ServerOptions& o, const server::ServerLog& log) {
  if (!o.postgres.empty()) return std::make_unique<server::PostgresStore>(o.postgres, o.threads);
  return std::make_unique<backend::SqliteStore>(o.db, o.threads, [&log](const std::string& line) { log.Warning(line); });
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "admin") return server::RunAdminCommand({args.begin() + 1, args.end()});
  auto parsed = server::LoadServerOptions(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "lanecutter-server: %s\n", error->c_str());
    return 2;
  }
  const server::ServerOptions& o = std::get<server::ServerOptions>(parsed);
  const server::ServerLog log(o.logFormat);
  if (o.help) {
    std::fputs(server::ServerUsage().c_str(), stdout);
    return 0;
  }
  // Replays are verified, and avatars and adverts served, with the game's
  // packed resources, found as the game finds them (beside the program in
  // the build tree, under the prefix's share/lanecutter when installed).
  engine::SetAssetRoot(engine::FindAssetRoot(LanecutterDescription()));

  // The signals are taken by one thread only, which stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  RaiseFileLimit(log);

  std::unique_ptr<backend::Store> store;
  try {
    store = OpenStore(o, log);
  } catch (const backend::StoreError& e) {
    log.Error(e.what());
    return 1;
  }
  backend::BackendLimits limits;
  limits.authPerSecond = o.authPerSecond;
  limits.authBurst = std::max(limits.authBurst, o.authPerSecond);
  backend::Backend backend(*store, limits, backend::Backend::SystemClock,
                           [&log](const std::string& line) { log.Error(line); });
  // Declared after the backend's store and before the HTTP server: the
  // workers stop only once no request can queue more.
  std::unique_ptr<server::GameReplayVerifier> verifier;
  std::unique_ptr<backend::VerificationQueue> verification;
  if (o.verify) {
    verifier = std::make_unique<server::GameReplayVerifier>([&log](const std::string& summary) { log.Info(summary); });
    backend::VerificationSettings verifying;
    verifying.workers =
        o.verifyThreads > 0 ? o.verifyThreads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    verifying.capacity = static_cast<size_t>(o.verifyQueue);
    // A store that many processes share lets them share its pending replays too.
    verifying.claims = dynamic_cast<backend::ReplayClaims*>(store.get());
    verifying.leaseSeconds = o.verifyLeaseSeconds;
    verifying.delay = std::chrono::milliseconds(o.verifyDelayMs);
    verifying.problem = [&log](const std::string& line) { log.Warning(line); };
    verifying.note = [&log](const std::string& line) { log.Info(line); };
    verification = std::make_unique<backend::VerificationQueue>(*store, *verifier, verifying);
    try {
      if (const size_t resumed = verification->Resume())
        log.Info(std::to_string(resumed) + " replays left pending are verified again");
    } catch (const backend::StoreError& e) {
      log.Error(std::string("the pending replays cannot be read: ") + e.what());
      return 1;
    }
    backend.VerifyWith(verification.get());
  }
  const server::Avatars avatars(o.avatars.empty() ? engine::AssetRoot() / "avatars" : o.avatars);

  server::HttpServerSettings settings;
  settings.maxConnections = o.maxConnections;
  settings.perAddress = o.connectionsPerAddress;
  settings.idleTimeoutSeconds = o.idleTimeoutSeconds;
  settings.requestTimeoutSeconds = o.requestTimeoutSeconds;
  settings.maxBodyBytes = server::kMaxBodyBytes;
  settings.bodyMemoryBytes = static_cast<size_t>(o.bodyMemoryMiB) << 20;
  settings.workers = o.threads;
  settings.trustedProxies = o.trustedProxies;
  server::HttpServer http(settings);
  server::InstallApi(http.router(), backend, avatars);
  const server::AdvertFiles adverts(engine::AssetRoot());
  if (!adverts.catalogue()) log.Warning("no house adverts (" + adverts.error() + ")");
  server::InstallAdvertRoutes(http.router(), adverts);
  server::InstallCors(http.router(), o.allowOrigins);
  server::RequestMetrics requestMetrics;
  server::InstallRequestMetrics(http.router(), requestMetrics, server::CorsPreflight(o.allowOrigins));

  // The metrics have a listener of their own, so that only the address the
  // operator chose reaches them.
  server::HttpServerSettings metricsSettings = settings;
  metricsSettings.workers = 1;
  metricsSettings.maxBodyBytes = 0;
  metricsSettings.trustedProxies.clear();
  server::HttpServer metricsHttp(metricsSettings);
  metricsHttp.router().Get("/metrics", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(server::MetricsPage(requestMetrics, backend, *store, verification.get()),
                    "text/plain; version=0.0.4");
  });

  std::string error;
  if (!o.metricsBind.empty()) {
    const int metricsPort = metricsHttp.Bind(o.metricsBind, o.metricsPort, error);
    if (metricsPort < 0) {
      log.Error("cannot listen for metrics on " + o.metricsBind + " port " + std::to_string(o.metricsPort) + ": " +
                error);
      return 1;
    }
    log.Info("metrics on http://" + o.metricsBind + ":" + std::to_string(metricsPort) + "/metrics");
  }
  const int port = http.Bind(o.bind, o.port, error);
  if (port < 0) {
    log.Error("cannot listen on " + o.bind + " port " + std::to_string(o.port) + ": " + error);
    return 1;
  }
  std::thread metricsListener;
  if (!o.metricsBind.empty())
    metricsListener = std::thread([&metricsHttp, &log] {
      std::string failure;
      if (!metricsHttp.Run(failure)) log.Error("metrics: " + failure);
    });
  log.Info("listening on http://" + o.bind + ":" + std::to_string(port) + ", store " + store->Describe() + ", " +
           std::to_string(avatars.count()) + " avatars, replays " + (o.verify ? "verified" : "not verified") +
           ", at most " + std::to_string(http.maxConnections()) + " connections");

  std::atomic<bool> finished{false};
  std::thread stopper([&] {
    const timespec poll{0, 200'000'000};
    while (!finished) {
      if (sigtimedwait(&stopSignals, nullptr, &poll) > 0) {
        log.Info("stopping: no new connections; the requests under way are answered first");
        http.Stop();  // requests under way are answered before Run returns
        // The queued replays stay pending for the next start rather than hold up this stop.
        if (verification) verification->StopPlaying();
        return;
      }
    }
  });
  const bool ok = http.Run(error);
  finished = true;
  stopper.join();
  if (metricsListener.joinable()) {
    metricsHttp.Stop();
    metricsListener.join();
  }
  if (!ok) {
    log.Error(error);
    return 1;
  }
  log.Info("stopped");
  return 0;
}
