// The browser's worker: jobs wait for the page's next animation frame (the
// page's event loop, between the game's frames) and run there. A timer
// would do too, but a browser busy drawing frames may hold timers back for
// many seconds, and animation frames are never starved that way.
#include <emscripten.h>

#include <deque>

#include "services/sdk/worker_thread.h"

namespace sdk {

struct WorkerThread::Jobs {
  std::deque<std::function<void()>> queued;
  bool scheduled = false;

  /// Runs what is queued, jobs the jobs add included.
  void RunAll() {
    while (!queued.empty()) {
      auto job = std::move(queued.front());
      queued.pop_front();
      job();
    }
  }
  /// `self` is a std::weak_ptr<Jobs>: the worker may be gone by then.
  static void Run(void* self) {
    auto* weak = static_cast<std::weak_ptr<Jobs>*>(self);
    if (auto jobs = weak->lock()) {
      jobs->scheduled = false;
      jobs->RunAll();
    }
    delete weak;
  }
};

WorkerThread::WorkerThread() : jobs_(std::make_shared<Jobs>()) {}

WorkerThread::~WorkerThread() { jobs_->RunAll(); }

void WorkerThread::Add(std::function<void()> job) {
  jobs_->queued.push_back(std::move(job));
  if (jobs_->scheduled) return;
  jobs_->scheduled = true;
  // A negative delay: at the next animation frame.
  emscripten_async_call(&Jobs::Run, new std::weak_ptr<Jobs>(jobs_), -1);
}

// The page's one thread runs them now: nothing else would while it waits.
void WorkerThread::WaitUntilIdle(std::chrono::milliseconds) { jobs_->RunAll(); }

}  // namespace sdk
