// The availability notices of a backend SDK: subscribers, and one notice to
// all of them at start and at every change.
#pragma once

#include <map>
#include <optional>

#include "services/sdk/backend_sdk.h"

namespace sdk {

class AvailabilityNotices {
 public:
  int Add(BackendSdk::AvailabilityListener listener) {
    listeners_[nextId_] = std::move(listener);
    return nextId_++;
  }
  void Remove(int id) { listeners_.erase(id); }

  /// Tells everyone when this is the first state or a changed one.
  void Set(bool available) {
    if (state_ == available) return;
    state_ = available;
    // A copy: a listener may subscribe or unsubscribe while hearing it.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(available);
  }
  std::optional<bool> state() const { return state_; }

 private:
  std::map<int, BackendSdk::AvailabilityListener> listeners_;
  int nextId_ = 1;
  std::optional<bool> state_;
};

}  // namespace sdk
