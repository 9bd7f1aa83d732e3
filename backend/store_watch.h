// How the store stands, for the health and readiness routes, the metrics and
// the operator's log: every failure a request met is counted and logged
// (one line per ten seconds at most, saying how many it stands for), and a
// probe of the store says whether it works now: at most once a second while
// it works, at once after a request's failure, and ten times a second at
// most while it is down, so that its return shows soon. The line after a failure that a probe finds
// mended says so.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "backend/store.h"

namespace backend {

class StoreWatch {
 public:
  using Log = std::function<void(const std::string& line)>;
  StoreWatch(Store& store, Log log) : store_(store), log_(std::move(log)) {}

  /// A request's store call failed at `now` (seconds).
  void Failed(const StoreError& error, double now);
  /// Whether the store works, probing it when the last look is stale.
  bool Available(double now);
  uint64_t failures() const { return failures_.load(); }

 private:
  static constexpr double kLogEverySeconds = 10;
  static constexpr double kProbeEverySeconds = 1;
  static constexpr double kProbeEverySecondsWhileDown = 0.1;

  Store& store_;
  const Log log_;
  std::atomic<uint64_t> failures_{0};
  std::mutex mutex_;
  double lastLine_ = -kLogEverySeconds;
  uint64_t unlogged_ = 0;
  double lastFailure_ = -1, lastProbe_ = -kProbeEverySeconds;
  bool available_ = true;
};

}  // namespace backend
