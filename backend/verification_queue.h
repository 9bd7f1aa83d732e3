// Posted replays waiting for verification, and the worker threads that play
// them: a bounded queue (a flood of posts is refused once it is full, not
// buffered without end). A replay that is the poster's own game (its owner
// digest is the poster's) and plays to its posted score puts the
// score on the board and is marked verified; any other is marked failed,
// with the verifier's reason. A newer post of the same user replaces the
// entry; a verdict on the older one then changes nothing.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/replay_verifier.h"
#include "backend/store.h"

namespace backend {

class VerificationQueue {
 public:
  VerificationQueue(Store& store, ReplayVerifier& verifier, int workers, size_t capacity);
  /// Waits for the replays being played; those still queued stay pending.
  ~VerificationQueue();
  VerificationQueue(const VerificationQueue&) = delete;
  VerificationQueue& operator=(const VerificationQueue&) = delete;

  /// False, queueing nothing, when the queue is full.
  bool Enqueue(const std::string& board, ReplayEntry entry);
  /// Until nothing is queued or being played (tests, shutdown).
  void WaitIdle();

 private:
  struct Job {
    std::string board;
    ReplayEntry entry;
  };
  void Work();
  /// The verdict on a job's replay; nothing when its poster cannot be read.
  std::optional<VerifyVerdict> Judge(const Job& job);
  void Finish(const Job& job, const VerifyVerdict& verdict);

  Store& store_;
  ReplayVerifier& verifier_;
  const size_t capacity_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  size_t busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace backend
