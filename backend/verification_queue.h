// Posted replays waiting for verification, and the worker threads that play
// them: a bounded queue (a flood of posts is refused once it is full, not
// buffered without end). A replay is stored as pending before it is queued,
// so a post once accepted survives a stop or a crash: the replays still
// pending are queued again at the next start. A replay that is the poster's
// own game (its owner digest is the poster's) and plays to its posted score
// puts the score on the board and is marked verified; any other is marked
// failed, with the verifier's reason. A newer post of the same user replaces
// the entry; a verdict on the older one then changes nothing.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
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
  /// Waits for the replays being played; those still queued stay pending in
  /// the store.
  ~VerificationQueue();
  VerificationQueue(const VerificationQueue&) = delete;
  VerificationQueue& operator=(const VerificationQueue&) = delete;

  /// Queues the replays the store holds as pending; how many. Throws
  /// StoreError when they cannot be read.
  size_t Resume();
  /// Stores `entry` as the user's pending replay and queues it (once
  /// stopping, only stores it: the next start plays it). False, storing
  /// nothing, when the queue is full; throws StoreError (queueing nothing)
  /// when the store fails.
  bool Accept(const std::string& board, const ReplayEntry& entry);
  /// Plays no replay after the ones in play (a stopping server): the rest
  /// stay pending in the store for the next start.
  void StopPlaying();
  /// Whether a post now would be refused.
  bool full();
  /// Until nothing is queued or being played (tests, shutdown).
  void WaitIdle();

  struct Counts {
    size_t pending = 0;  // queued or being played
    uint64_t verified = 0, failed = 0;
  };
  Counts counts();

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
  const size_t workerCount_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  size_t busy_ = 0;
  size_t storing_ = 0;  // slots taken by posts being stored
  uint64_t verified_ = 0, failed_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace backend
