// Posted replays waiting for verification, and the worker threads that play
// them: a bounded queue (a flood of posts is refused once it is full, not
// buffered without end). A replay is stored as pending before it is queued,
// so a post once accepted survives a stop or a crash: the replays still
// pending are queued again at the next start. A replay that is the poster's
// own game (its owner digest is the poster's) and plays to its posted score
// puts the score on the board and is marked verified; any other is marked
// failed, with the verifier's reason. A newer post of the same user replaces
// the entry; a verdict on the older one then changes nothing.
//
// On a store that many processes share (replay_claims.h), every process
// plays pending replays of any of them: a worker claims each replay before
// playing it (one another process holds is left to that one), and a worker
// with nothing queued looks for unheld replays in the store now and then,
// so that the replays of a process that died are played by another: those
// it had only queued at once, the ones it was playing once their lease has
// run out. A store of one
// process has its queue to itself: what was pending at a stop is queued at
// the next start.
#pragma once

#include <chrono>
#include <functional>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/replay_claims.h"
#include "backend/replay_verifier.h"
#include "backend/store.h"

namespace backend {

struct VerificationSettings {
  int workers = 1;        // replays played at once
  size_t capacity = 256;  // replays queued at most; past it a post is refused
  /// The store's claims when many processes share it; null for a store of one process.
  ReplayClaims* claims = nullptr;
  /// How long a claim holds: a replay claimed and not decided within it is
  /// played again by whichever process claims it next. Well above the time
  /// one replay takes to play (a fraction of a second).
  int leaseSeconds = 30;
  /// How often a worker with nothing queued looks for unheld replays.
  std::chrono::milliseconds lookForUnheldEvery{1000};
  /// For tests only: each replay waits this long once claimed, before it is
  /// played, as if it were very slow (a stop ends the wait, leaving it
  /// claimed); a line says so each time.
  std::chrono::milliseconds delay{0};
  /// Where the queue's lines go: `problem` hears the store failing it (and
  /// working again), `note` the test setting's lines; standard error and
  /// standard output, after "lanecutter-server: ", when unset.
  std::function<void(const std::string& line)> problem, note;
};

class VerificationQueue {
 public:
  VerificationQueue(Store& store, ReplayVerifier& verifier, const VerificationSettings& settings);
  /// Waits for the replays being played; those still queued stay pending in
  /// the store.
  ~VerificationQueue();
  VerificationQueue(const VerificationQueue&) = delete;
  VerificationQueue& operator=(const VerificationQueue&) = delete;

  /// Queues the replays the store holds as pending; how many. Throws
  /// StoreError when they cannot be read. On a shared store, nothing: the
  /// workers claim the unheld ones from the start.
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
  /// One line of `problem` (standard error when unset).
  void Problem(const std::string& line) const;
  /// The queued job claimed for this process, or a claimed unheld one from
  /// the store (nothing queued); nothing when there is nothing to play here.
  std::optional<Job> Claim(std::optional<Job> queued);
  /// Plays a claimed job and stores its verdict: whether the replay was
  /// verified; nothing when it was not decided (a stop ended its delay, or
  /// its poster could not be read).
  std::optional<bool> Play(const Job& job);
  /// The verdict on a job's replay; nothing when its poster cannot be read.
  std::optional<VerifyVerdict> Judge(const Job& job);
  void Finish(const Job& job, const VerifyVerdict& verdict);

  Store& store_;
  ReplayVerifier& verifier_;
  const VerificationSettings settings_;
  const size_t capacity_;
  const size_t workerCount_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_, stopped_;
  std::deque<Job> jobs_;
  size_t busy_ = 0;
  size_t storing_ = 0;  // slots taken by posts being stored
  uint64_t verified_ = 0, failed_ = 0;
  bool stopping_ = false;
  bool claimsFailing_ = false;  // the store's claims failed last time (logged once until they work)
  std::vector<std::thread> workers_;
};

}  // namespace backend
