// The one home of run-wide state: what a class would otherwise keep in
// class-wide statics (the instance it hands out, the player's profile, the
// login state, a choice made on one screen and read on another). Each scene
// owns one session and destroys it with itself, after its objects, so nothing
// carries over from one scene to the next: a test builds a fresh scene and
// resets nothing, and scenes on different threads (the server's replay
// verifiers, a watched replay) share nothing. Scene loads keep it.
//
// It holds one value of each type asked for, value-initialised on first use.
// Each room declares a small plain struct of its own state and reads it
// through the scene it works in (`scene().session().Get<LoginState>()`), so
// the engine names no game type.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/type_slot.h"

namespace engine {

class SceneSession {
 public:
  SceneSession() = default;
  SceneSession(const SceneSession&) = delete;
  SceneSession& operator=(const SceneSession&) = delete;

  /// The session's T, made on first use; it stays at its address for the
  /// session's life.
  template <class T>
  T& Get() {
    const size_t slot = TypeSlot<T>();
    if (slots_.size() <= slot) slots_.resize(slot + 1);
    if (!slots_[slot]) slots_[slot] = std::make_shared<T>();
    return *static_cast<T*>(slots_[slot].get());
  }
  /// The session's T as Get would give it, without making it: one never made
  /// reads as a fresh T.
  template <class T>
  const T& Get() const {
    const size_t slot = TypeSlot<T>();
    if (slot < slots_.size() && slots_[slot]) return *static_cast<const T*>(slots_[slot].get());
    static const T fresh{};
    return fresh;
  }

 private:
  // By TypeSlot; each held by pointer, so that one made while another is in
  // use moves nothing, and destroyed as its own type.
  std::vector<std::shared_ptr<void>> slots_;
};

}  // namespace engine
