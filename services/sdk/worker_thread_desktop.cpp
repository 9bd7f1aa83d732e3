// The desktop's worker: one background thread.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "services/sdk/worker_thread.h"

namespace sdk {

// The mutex guards the queue and both flags; wake tells the thread of work or stopping, idle tells
// waiters that the queue has drained.
struct WorkerThread::Jobs {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> queued;
  bool running = false;  // a job is under way
  bool stopping = false;
  std::thread thread;  // last: starts once the rest is ready

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !queued.empty(); });
      // The queue can only be empty here when stopping, so jobs still waiting at destruction run
      // first.
      if (queued.empty()) return;
      auto job = std::move(queued.front());
      queued.pop_front();
      running = true;
      // Unlocked during the job so that Add never waits for it, even when the job itself calls
      // Add.
      lock.unlock();
      job();
      lock.lock();
      running = false;
      if (queued.empty()) idle.notify_all();
    }
  }
};

WorkerThread::WorkerThread() : jobs_(std::make_shared<Jobs>()) {
  jobs_->thread = std::thread([jobs = jobs_.get()] { jobs->Run(); });
}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(jobs_->mutex);
    jobs_->stopping = true;
  }
  jobs_->wake.notify_one();
  jobs_->thread.join();
}

void WorkerThread::Add(std::function<void()> job) {
  {
    std::lock_guard lock(jobs_->mutex);
    jobs_->queued.push_back(std::move(job));
  }
  jobs_->wake.notify_one();
}

// Testing running as well matters: the last job has left the queue while it still runs. Called
// from inside a job, this would wait out the whole limit.
void WorkerThread::WaitUntilIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(jobs_->mutex);
  jobs_->idle.wait_for(lock, limit, [jobs = jobs_.get()] { return jobs->queued.empty() && !jobs->running; });
}

}  // namespace sdk
