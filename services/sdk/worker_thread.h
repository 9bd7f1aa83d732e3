// Where the in-process backend's jobs run, in the order given, so that its
// disk work (synced writes) never stalls a frame: a background thread on the
// desktop (worker_thread_desktop.cpp); in the browser, which gives the page
// no threads for it, the main loop between frames (worker_thread_web.cpp).
// Jobs still queued when it is destroyed are run before it ends. Headless
// runs wait for it between frames (WaitUntilIdle), as they wait for web
// requests, so that its results land in the same frames on any machine.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace sdk {

class WorkerThread {
 public:
  WorkerThread();
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void Add(std::function<void()> job);
  /// Returns once every job added so far has run, or after `limit`.
  void WaitUntilIdle(std::chrono::milliseconds limit);

 private:
  struct Jobs;
  std::shared_ptr<Jobs> jobs_;  // shared: the browser's pending call holds it weakly
};

}  // namespace sdk
