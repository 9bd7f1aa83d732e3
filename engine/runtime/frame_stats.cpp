/*
 * Reads the clocks that time a frame and sums up the timings as counts in a fixed row of bins,
 * from shortest to longest. Add only raises a count, so Percentile answers with a bin's upper edge
 * rather than an exact time. The rate of a paced run is kept apart from the bins.
 */
#include "engine/runtime/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Microsecond bins up to 10 ms, then 100-microsecond bins up to 1 s; the
// last bin holds everything longer.
constexpr int64_t kFineMicros = 10'000;
constexpr int64_t kCoarseStep = 100;
constexpr int64_t kBins = kFineMicros + (1'000'000 - kFineMicros) / kCoarseStep + 1;

size_t BinOf(double seconds) {
  const auto micros = static_cast<int64_t>(std::max(0.0, seconds) * 1e6);
  // 12,345 microseconds go to bin 10,000 + 23 = 10,023, whose upper edge is 12,400.
  const int64_t bin = micros < kFineMicros ? micros : kFineMicros + (micros - kFineMicros) / kCoarseStep;
  return static_cast<size_t>(std::min(bin, kBins - 1));
}

/// The upper edge of a bin, in seconds.
double UpperEdge(size_t bin) {
  const auto b = static_cast<int64_t>(bin);
  const int64_t micros = b < kFineMicros ? b + 1 : kFineMicros + (b - kFineMicros + 1) * kCoarseStep;
  return static_cast<double>(micros) * 1e-6;
}

}  // namespace

double ReadFrameClock(FrameClock clock) {
  timespec t{};
  clock_gettime(clock == FrameClock::ThreadCpu ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

FrameStats::FrameStats() : bins_(static_cast<size_t>(kBins), 0) {}

void FrameStats::Add(double seconds) {
  ++bins_[BinOf(seconds)];
  ++frames_;
  max_ = std::max(max_, seconds);
}

double FrameStats::Percentile(double p) const {
  if (frames_ == 0) return 0;
  const double share = std::clamp(p, 0.0, 1.0) * static_cast<double>(frames_);
  // Rounded up and at least 1: the 0.95 share of 10 frames is the 10th, and a share of 0 is the
  // shortest frame's bin.
  const auto rank = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(share)));
  int64_t seen = 0;
  for (size_t bin = 0; bin < bins_.size(); ++bin) {
    seen += bins_[bin];
    // The last bin has no upper edge, so the longest frame stands in for it; elsewhere that frame
    // caps the edge, which may lie above it.
    if (seen >= rank) return bin + 1 < bins_.size() ? std::min(UpperEdge(bin), max_) : max_;
  }
  return max_;
}

void FrameStats::SetPacedRun(int64_t frames, double wallSeconds) {
  if (frames > 0 && wallSeconds > 0) fps_ = static_cast<double>(frames) / wallSeconds;
}

}  // namespace engine
