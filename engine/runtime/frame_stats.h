// The program's own cost per frame, for the run's report: how long each
// frame's work took (its logic, drawing and presenting, without the wait for
// the display or the frame pacer), kept in a fixed histogram so that a long
// run costs no memory or allocation per frame, and the rate of a windowed run.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

/// What a frame's work is timed with: the calling thread's CPU time, which
/// stands still while it waits for the display or sleeps, or, for runs that
/// never wait, the monotonic clock (far cheaper to read).
enum class FrameClock { Monotonic, ThreadCpu };

/// Seconds on `clock` from an arbitrary origin.
double ReadFrameClock(FrameClock clock);

class FrameStats {
 public:
  FrameStats();

  /// One frame's work of `seconds`.
  void Add(double seconds);
  int64_t frames() const { return frames_; }
  /// Seconds that a share `p` (0..1) of the frames took at most: to the
  /// microsecond up to 10 ms, to 0.1 ms up to 1 s; 0 before any frame.
  double Percentile(double p) const;
  double max() const { return max_; }

  /// A paced run of `frames` frames took `wallSeconds` of real time, waits included.
  void SetPacedRun(int64_t frames, double wallSeconds);
  /// Frames a second of the paced run, when there was one.
  std::optional<double> fps() const { return fps_; }

 private:
  std::vector<uint32_t> bins_;
  int64_t frames_ = 0;
  double max_ = 0;
  std::optional<double> fps_;
};

}  // namespace engine
