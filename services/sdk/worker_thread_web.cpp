// The browser's worker: jobs wait for the page's event loop to come back
// from the current frame (a zero-delay timeout) and run there, before the
// next animation frame.
#include <emscripten/eventloop.h>

#include <deque>

#include "services/sdk/worker_thread.h"

namespace sdk {

struct WorkerThread::Jobs {
  std::deque<std::function<void()>> queued;
  long timeout = 0;  // the pending run's, or 0

  /// Runs what is queued, jobs the jobs add included.
  void RunAll() {
    while (!queued.empty()) {
      auto job = std::move(queued.front());
      queued.pop_front();
      job();
    }
  }
  static void Run(void* self) {
    auto& jobs = *static_cast<Jobs*>(self);
    jobs.timeout = 0;
    jobs.RunAll();
  }
};

WorkerThread::WorkerThread() : jobs_(std::make_unique<Jobs>()) {}

WorkerThread::~WorkerThread() {
  if (jobs_->timeout) emscripten_clear_timeout(jobs_->timeout);
  jobs_->RunAll();
}

void WorkerThread::Add(std::function<void()> job) {
  jobs_->queued.push_back(std::move(job));
  if (!jobs_->timeout) jobs_->timeout = emscripten_set_timeout(&Jobs::Run, 0, jobs_.get());
}

}  // namespace sdk
