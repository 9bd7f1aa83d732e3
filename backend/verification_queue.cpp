#include "backend/verification_queue.h"

#include <cstdio>

#include "backend/replay_owner.h"

namespace backend {

VerificationQueue::VerificationQueue(Store& store, ReplayVerifier& verifier, int workers, size_t capacity)
    : store_(store), verifier_(verifier), capacity_(capacity) {
  for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { Work(); });
}

VerificationQueue::~VerificationQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

bool VerificationQueue::Enqueue(const std::string& board, ReplayEntry entry) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (jobs_.size() >= capacity_) return false;
    jobs_.push_back({board, std::move(entry)});
  }
  wake_.notify_one();
  return true;
}

void VerificationQueue::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

void VerificationQueue::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++busy_;
    lock.unlock();
    if (const std::optional<VerifyVerdict> verdict = Judge(job)) Finish(job, *verdict);
    lock.lock();
    --busy_;
    if (jobs_.empty() && busy_ == 0) idle_.notify_all();
  }
}

std::optional<VerifyVerdict> VerificationQueue::Judge(const Job& job) {
  std::optional<std::string> device;
  try {
    device = store_.DeviceOf(job.entry.userId);
  } catch (const StoreError& error) {
    // The entry stays pending; the player's next post queues it again.
    std::fprintf(stderr, "lanecutter-server: a poster could not be read: %s\n", error.what());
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
    // The entry stays pending; the player's next post queues it again.
    std::fprintf(stderr, "lanecutter-server: a verdict could not be stored: %s\n", error.what());
  }
}

}  // namespace backend
