// Work handed to the main thread: results finished anywhere (a worker, the
// web-request worker, or at once) wait here until the frame loop runs them,
// in the order they were added.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

class MainThreadQueue {
 public:
  void Add(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(work));
  }
  /// Runs what is queued now; what those add runs in the next frame.
  void RunQueued() {
    std::vector<std::function<void()>> now;
    {
      std::lock_guard lock(mutex_);
      now.swap(queued_);
    }
    for (auto& work : now) work();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> queued_;
};

}  // namespace sdk
