// The desktop's worker: one background thread.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "services/sdk/worker_thread.h"

namespace sdk {

struct WorkerThread::Jobs {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> queued;
  bool stopping = false;
  std::thread thread;  // last: starts once the rest is ready

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !queued.empty(); });
      // After the wait, an empty queue means stopping is set, so jobs left at shutdown still run
      // before the thread ends.
      if (queued.empty()) return;
      auto job = std::move(queued.front());
      queued.pop_front();
      // The lock is released while the job runs, so Add does not wait for it and a job may itself
      // call Add.
      lock.unlock();
      job();
      lock.lock();
    }
  }
};

WorkerThread::WorkerThread() : jobs_(std::make_shared<Jobs>()) {
  // The thread's plain pointer stays valid because the destructor joins the thread before jobs_ is
  // released.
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

}  // namespace sdk
