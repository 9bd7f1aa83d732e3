/*
 * Counts answered requests by route, status and duration, and writes the totals in the Prometheus
 * text format. The pre-routing handler stamps a start time in a thread-local, and the logger,
 * which httplib calls on the same thread once the answer is written, turns it into seconds for
 * RequestMetrics::Count. Count adds to relaxed atomics, so serving threads take no lock.
 * MetricsPage joins Text with figures read from the backend, the store and, if there is one, the
 * verification queue.
 */
#include "server/http/metrics.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

namespace server {
namespace {

// When the request on this thread began routing: httplib serves one
// connection's requests on one thread, one after another.
thread_local std::chrono::steady_clock::time_point routingBegan;

// Writes one sample. The caller passes labels ready quoted but without braces, so `le="0.5"` and 3
// end in `{le="0.5"} 3`; empty labels leave the braces out.
void Line(std::string& out, const std::string& name, const std::string& labels, uint64_t value) {
  out += name;
  if (!labels.empty()) out += "{" + labels + "}";
  out += " " + std::to_string(value) + "\n";
}

// Goes once before a metric's samples, however many label sets follow.
void Describe(std::string& out, const char* name, const char* type, const char* help) {
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

// %g drops trailing zeros, so 0.250 becomes "0.25", where std::to_string would give "0.250000".
std::string Bound(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

}  // namespace

// Gives an index into kRoutes: whole paths first, then replays, other leaderboard paths, avatars,
// and last the entry for everything else. The order of kRoutes must match these offsets. Ids in
// paths and unknown paths thus add no series of their own; an around-me path counts with its
// board.
size_t RequestMetrics::RouteOf(std::string_view path) {
  const auto starts = [path](std::string_view prefix) { return path.substr(0, prefix.size()) == prefix; };
  if (starts("/v1/leaderboards/")) return path.find("/replays/") != std::string_view::npos ? kWholePaths : kWholePaths + 1;
  if (starts("/v1/avatars/")) return kWholePaths + 2;
  for (size_t i = 0; i < kWholePaths; ++i)
    if (path == kRoutes[i]) return i;
  return kRoutes.size() - 1;
}

void RequestMetrics::Count(std::string_view path, int status, double seconds) {
  // Starts at the last slot, which the loop leaves out, so a status not listed is counted there.
  size_t s = kStatuses.size() - 1;
  for (size_t i = 0; i + 1 < kStatuses.size(); ++i)
    if (kStatuses[i] == status) s = i;
  requests_[RouteOf(path)][s].fetch_add(1, std::memory_order_relaxed);
  // Finds the first bound not below the time. With bounds 0.1 and 0.5, a time of 0.1 goes to
  // bucket 0, 0.3 to bucket 1, and 2 to bucket 2, the one past the last bound.
  size_t b = 0;
  while (b < kBounds.size() && seconds > kBounds[b]) ++b;
  buckets_[b].fetch_add(1, std::memory_order_relaxed);
  // Kept as whole microseconds so that an integer atomic can hold the sum: 0.25 seconds adds
  // 250000.
  microseconds_.fetch_add(static_cast<uint64_t>(seconds * 1e6), std::memory_order_relaxed);
}

std::string RequestMetrics::Text() const {
  std::string out;
  Describe(out, "lanecutter_http_requests_total", "counter", "Requests answered, by route and status.");
  // Pairs that have not occurred are left out, which keeps the page short. The counters are read
  // one by one while others may still be counting, so the page is no single snapshot.
  for (size_t r = 0; r < kRoutes.size(); ++r)
    for (size_t s = 0; s < kStatuses.size(); ++s)
      if (const uint64_t n = requests_[r][s].load(std::memory_order_relaxed))
        Line(out, "lanecutter_http_requests_total",
             "route=\"" + std::string(kRoutes[r]) + "\",status=\"" +
                 (kStatuses[s] ? std::to_string(kStatuses[s]) : std::string("other")) + "\"",
             n);
  Describe(out, "lanecutter_http_request_duration_seconds", "histogram",
           "Time from routing a request to its answer written.");
  // Count puts a request in one bucket, but the format wants each bucket to include the smaller
  // ones: stored 3, 2, 1 is written as 3, 5, 6.
  uint64_t cumulative = 0;
  for (size_t b = 0; b <= kBounds.size(); ++b) {
    cumulative += buckets_[b].load(std::memory_order_relaxed);
    Line(out, "lanecutter_http_request_duration_seconds_bucket",
         "le=\"" + (b < kBounds.size() ? Bound(kBounds[b]) : std::string("+Inf")) + "\"", cumulative);
  }
  out += "lanecutter_http_request_duration_seconds_sum " +
         Bound(static_cast<double>(microseconds_.load(std::memory_order_relaxed)) / 1e6) + "\n";
  // Reuses the running total instead of reading again, so it equals the +Inf bucket even if
  // requests are counted meanwhile.
  Line(out, "lanecutter_http_request_duration_seconds_count", "", cumulative);
  return out;
}

// The logger keeps a reference to `metrics`, which must outlive its use by the server.
void InstallRequestMetrics(httplib::Server& http, RequestMetrics& metrics, PreflightAnswer preflight) {
  http.set_pre_routing_handler([preflight = std::move(preflight)](const httplib::Request& req, httplib::Response& res) {
    // Stamped before the preflight, so that a request answered there is timed too. An empty
    // `preflight` sends each request on to the routes.
    routingBegan = std::chrono::steady_clock::now();
    return preflight && preflight(req, res) ? httplib::Server::HandlerResponse::Handled
                                            : httplib::Server::HandlerResponse::Unhandled;
  });
  http.set_logger([&metrics](const httplib::Request& req, const httplib::Response& res) {
    // A request refused before routing (malformed, too large) has no start
    // of its own: it counts with no time.
    const auto now = std::chrono::steady_clock::now();
    const double seconds = routingBegan.time_since_epoch().count() == 0 || routingBegan > now
                               ? 0
                               : std::chrono::duration<double>(now - routingBegan).count();
    metrics.Count(req.path, res.status, seconds);
    // Cleared so that a later request on this thread that never reaches routing does not take over
    // this start.
    routingBegan = {};
  });
}

// A null `verification` leaves its metrics off the page.
std::string MetricsPage(const RequestMetrics& requests, const backend::Backend& backend, const backend::Store& store,
                        backend::VerificationQueue* verification) {
  std::string out = requests.Text();
  Describe(out, "lanecutter_posts_total", "counter", "Score posts taken (stored, or queued for verification).");
  Line(out, "lanecutter_posts_total", "", backend.postsAccepted());
  if (verification) {
    // One call supplies all three figures below.
    const backend::VerificationQueue::Counts c = verification->counts();
    Describe(out, "lanecutter_verifications_pending", "gauge", "Replays queued or being played.");
    Line(out, "lanecutter_verifications_pending", "", c.pending);
    Describe(out, "lanecutter_verifications_total", "counter", "Replays played, by verdict.");
    Line(out, "lanecutter_verifications_total", "result=\"verified\"", c.verified);
    Line(out, "lanecutter_verifications_total", "result=\"failed\"", c.failed);
  }
  Describe(out, "lanecutter_store_errors_total", "counter", "Requests that failed in the store.");
  Line(out, "lanecutter_store_errors_total", "", backend.storeFailures());
  Describe(out, "lanecutter_store_commits_total", "counter", "Transactions the store committed, each synced once.");
  Line(out, "lanecutter_store_commits_total", "", store.CommitCount());
  return out;
}

}  // namespace server
