#include "backend/verification_queue.h"

#include <cstdio>

#include "backend/replay_owner.h"

namespace backend {

VerificationQueue::VerificationQueue(Store& store, ReplayVerifier& verifier, const VerificationSettings& settings)
    : store_(store),
      verifier_(verifier),
      settings_(settings),
      capacity_(settings.capacity),
      workerCount_(static_cast<size_t>(std::max(1, settings.workers))) {
  for (size_t i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { Work(); });
}

VerificationQueue::~VerificationQueue() {
  StopPlaying();
  for (std::thread& t : workers_) t.join();
}

void VerificationQueue::StopPlaying() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  stopped_.notify_all();
}

size_t VerificationQueue::Resume() {
  if (settings_.claims) return 0;
  // A server with the same bounds never holds more pending than it queues
  // and plays at once; a larger backlog (a smaller bound than before) waits
  // for the next start.
  std::vector<PendingReplay> pending = store_.PendingReplays(static_cast<int>(capacity_ + workerCount_));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (PendingReplay& p : pending) jobs_.push_back({std::move(p.board), std::move(p.entry)});
  }
  wake_.notify_all();
  return pending.size();
}

bool VerificationQueue::Accept(const std::string& board, const ReplayEntry& entry) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (jobs_.size() + storing_ >= capacity_) return false;
    ++storing_;
  }
  try {
    store_.PutReplay(board, entry);
  } catch (...) {
    std::lock_guard<std::mutex> lock(mutex_);
    --storing_;
    throw;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    --storing_;
    if (stopping_) return true;  // stored as pending: the next start plays it
    jobs_.push_back({board, entry});
  }
  wake_.notify_one();
  return true;
}

bool VerificationQueue::full() {
  std::lock_guard<std::mutex> lock(mutex_);
  return jobs_.size() + storing_ >= capacity_;
}

void VerificationQueue::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

VerificationQueue::Counts VerificationQueue::counts() {
  std::lock_guard<std::mutex> lock(mutex_);
  return {jobs_.size() + busy_, verified_, failed_};
}

void VerificationQueue::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto hasWork = [this] { return stopping_ || !jobs_.empty(); };
  // On a shared store a worker looks at once at start (replays a stopped or
  // dead process left), and again at once after each one it found.
  bool lookNow = settings_.claims != nullptr;
  for (;;) {
    if (!settings_.claims) wake_.wait(lock, hasWork);
    else if (!lookNow) wake_.wait_for(lock, settings_.lookForUnheldEvery, hasWork);
    if (stopping_) return;
    // Busy from taking a queued job, or from claiming an unheld one: a
    // worker that only looks is not pending work.
    std::optional<Job> queued;
    if (!jobs_.empty()) {
      queued = std::move(jobs_.front());
      jobs_.pop_front();
      ++busy_;
    }
    lock.unlock();
    const bool wasQueued = queued.has_value();
    const std::optional<Job> job = Claim(std::move(queued));
    if (job && !wasQueued) {
      std::lock_guard<std::mutex> counting(mutex_);
      ++busy_;
    }
    const std::optional<bool> verified = job ? Play(*job) : std::nullopt;
    lock.lock();
    if (job || wasQueued) --busy_;
    lookNow = job && !wasQueued;
    if (verified) ++(*verified ? verified_ : failed_);
    if (jobs_.empty() && busy_ == 0) idle_.notify_all();
  }
}

std::optional<VerificationQueue::Job> VerificationQueue::Claim(std::optional<Job> queued) {
  if (!settings_.claims) return queued;
  std::optional<Job> claimed;
  bool failed = false;
  try {
    if (queued) {
      if (settings_.claims->ClaimReplay(queued->board, queued->entry.userId, queued->entry.replay,
                                        settings_.leaseSeconds))
        claimed = std::move(queued);
    } else if (std::optional<PendingReplay> unheld = settings_.claims->ClaimUnheldReplay(settings_.leaseSeconds)) {
      claimed = Job{std::move(unheld->board), std::move(unheld->entry)};
    }
  } catch (const StoreError& error) {
    // The replay stays pending in the store, and a worker claims it once the store works again.
    failed = true;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!claimsFailing_)
      Problem(std::string("pending replays cannot be claimed: ") + error.what());
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (claimsFailing_ && !failed) Problem("pending replays can be claimed again");
  claimsFailing_ = failed;
  return claimed;
}

void VerificationQueue::Problem(const std::string& line) const {
  if (settings_.problem) settings_.problem(line);
  else std::fprintf(stderr, "lanecutter-server: %s\n", line.c_str());
}

std::optional<bool> VerificationQueue::Play(const Job& job) {
  if (settings_.delay.count() > 0) {
    const std::string line = "verification delayed by " + std::to_string(settings_.delay.count()) + " ms (a test setting)";
    if (settings_.note) {
      settings_.note(line);
    } else {
      std::printf("lanecutter-server: %s\n", line.c_str());
      std::fflush(stdout);
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopped_.wait_for(lock, settings_.delay, [this] { return stopping_; })) return std::nullopt;
  }
  const std::optional<VerifyVerdict> verdict = Judge(job);
  if (!verdict) return std::nullopt;
  Finish(job, *verdict);
  return verdict->verified;
}

std::optional<VerifyVerdict> VerificationQueue::Judge(const Job& job) {
  std::optional<std::string> device;
  try {
    device = store_.DeviceOf(job.entry.userId);
  } catch (const StoreError& error) {
    // The entry stays pending in the store and is played again at the next
    // start (on a shared store, by whoever claims it once the lease has run out).
    Problem(std::string("a poster could not be read: ") + error.what());
    return std::nullopt;
  }
  if (!device) return VerifyVerdict{false, "the poster is not known"};
  return verifier_.Verify(job.entry.replay, job.entry.score, ReplayOwner(*device));
}

void VerificationQueue::Finish(const Job& job, const VerifyVerdict& verdict) {
  const ReplayEntry& e = job.entry;
  try {
    if (verdict.verified) store_.SubmitScore(job.board, e.userId, e.score, e.name, e.image);
    store_.SetReplayState(job.board, e.userId, e.replay, verdict.verified ? Verification::Verified : Verification::Failed,
                          verdict.reason);
  } catch (const StoreError& error) {
    // The entry stays pending in the store and is played again at the next
    // start (on a shared store, by whoever claims it once the lease has run out).
    Problem(std::string("a verdict could not be stored: ") + error.what());
  }
}

}  // namespace backend
