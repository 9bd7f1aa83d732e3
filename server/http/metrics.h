// The server's metrics for GET /metrics, in Prometheus' text format: the
// API's requests by route and status, a histogram of their latency (from
// routing to the answer written), the posts taken, the verifications
// pending, verified and failed, the store's failures and commits. The page
// is served by a listener of its own (--metrics-bind), never by the API's.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/backend.h"
#include "server/http/cors.h"

namespace httplib {
class Server;
class Request;
class Response;
}  // namespace httplib

namespace server {

class RequestMetrics {
 public:
  /// One answer on `path` with `status`, `seconds` after routing began.
  void Count(std::string_view path, int status, double seconds);
  /// The request counters and the latency histogram.
  std::string Text() const;

 private:
  // The paths matched whole first, then the families of paths.
  static constexpr size_t kWholePaths = 5;
  static constexpr std::array<std::string_view, 9> kRoutes = {
      "/v1/health", "/v1/ready", "/v1/auth/device", "/v1/events", "/v1/me", "/v1/leaderboards/replays",
      "/v1/leaderboards", "/v1/avatars", "other"};
  static constexpr std::array<int, 14> kStatuses = {200, 204, 400, 401, 403, 404, 405,
                                                    408, 413, 414, 429, 500, 503, 0};  // 0: any other
  static constexpr std::array<double, 12> kBounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                     0.05,   0.1,   0.25,   0.5,   1,    2.5};
  static size_t RouteOf(std::string_view path);

  std::array<std::array<std::atomic<uint64_t>, kStatuses.size()>, kRoutes.size()> requests_{};
  std::array<std::atomic<uint64_t>, kBounds.size() + 1> buckets_{};  // the last: above every bound
  std::atomic<uint64_t> microseconds_{0};
};

/// Counts every answer of `http` on `metrics`: installed as its request
/// logger and as its pre-routing handler, which then answers `preflight`
/// (CorsPreflight's; installed after InstallCors, it takes its place).
void InstallRequestMetrics(httplib::Server& http, RequestMetrics& metrics, PreflightAnswer preflight);

/// The whole page: requests, posts, verifications and the store.
std::string MetricsPage(const RequestMetrics& requests, const backend::Backend& backend, const backend::Store& store,
                        backend::VerificationQueue* verification);

}  // namespace server
