#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

void Input::PointerDown(int64_t pointer, Vec2 pixels) {
  if (!liveBlocked_) Feed({Kind::Down, pointer, pixels, Key::Unknown, {}});
}
void Input::PointerMove(int64_t pointer, Vec2 pixels) {
  if (!liveBlocked_) Feed({Kind::Move, pointer, pixels, Key::Unknown, {}});
}
void Input::PointerUp(int64_t pointer, Vec2 pixels) {
  if (!liveBlocked_) Feed({Kind::Up, pointer, pixels, Key::Unknown, {}});
}
void Input::PointerHover(Vec2 pixels) {
  if (!liveBlocked_) Feed({Kind::Hover, 0, pixels, Key::Unknown, {}});
}
void Input::KeyDown(Key key) {
  if (!liveBlocked_) Feed({Kind::KeyDown, 0, {}, key, {}});
}
void Input::KeyUp(Key key) {
  if (!liveBlocked_) Feed({Kind::KeyUp, 0, {}, key, {}});
}
void Input::TextInput(std::string_view utf8) {
  if (!liveBlocked_) Feed({Kind::Text, 0, {}, Key::Unknown, std::string(utf8)});
}

void Input::Feed(InputEvent event) {
  // A frame takes a bounded number of presses; the rest are dropped whole
  // (and so never recorded either).
  if (event.kind == Kind::Down) {
    if (queuedPresses_ >= kMaxQueuedPresses) {
      ++ignoredPresses_;
      return;
    }
    ++queuedPresses_;
  }
  if (observer_) observer_->Fed(event);
  queue_.push_back(std::move(event));
}

Input::Live* Input::Find(int64_t pointer) {
  // At most kMaxTouches are live: a walk costs no more than a hash look-up
  // and keeps no nodes on the heap.
  for (Live& l : live_)
    if (l.pointer == pointer) return &l;
  return nullptr;
}

int Input::TakeFingerId() {
  if (freeFingerIds_.empty()) return nextFingerId_++;
  const int id = freeFingerIds_.top();
  freeFingerIds_.pop();
  return id;
}

bool Input::Apply(const Event& e) {
  switch (e.kind) {
    case Kind::Down: {
      if (Live* l = Find(e.pointer)) {
        // The same pointer lifted and pressed again within one frame: the
        // new press waits until the old touch has shown its end.
        if (l->touch.phase == TouchPhase::Ended) return false;
        return true;  // a repeated press of a held pointer changes nothing
      }
      if (live_.size() >= kMaxTouches) {
        ++ignoredPresses_;  // its later moves and release find no touch and are dropped too
        return true;
      }
      live_.push_back({e.pointer, Touch{TakeFingerId(), e.position, {}, TouchPhase::Began}});
      pointerPosition_ = e.position;
      hasPointer_ = true;
      return true;
    }
    case Kind::Move: {
      Live* l = Find(e.pointer);
      if (!l || l->touch.phase == TouchPhase::Ended) return true;
      l->touch.deltaPosition += e.position - l->touch.position;
      l->touch.position = e.position;
      if (l->touch.phase != TouchPhase::Began) l->touch.phase = TouchPhase::Moved;
      pointerPosition_ = e.position;
      return true;
    }
    case Kind::Up: {
      Live* l = Find(e.pointer);
      if (!l) return true;
      if (l->touch.phase == TouchPhase::Began || l->touch.phase == TouchPhase::Ended) return false;
      l->touch.deltaPosition += e.position - l->touch.position;
      l->touch.position = e.position;
      l->touch.phase = TouchPhase::Ended;
      pointerPosition_ = e.position;
      return true;
    }
    case Kind::Hover:
      pointerPosition_ = e.position;
      hasPointer_ = true;
      return true;
    case Kind::KeyDown:
      if (!held_[Index(e.key)]) pressed_[Index(e.key)] = true;
      held_[Index(e.key)] = true;
      return true;
    case Kind::KeyUp:
      if (held_[Index(e.key)]) released_[Index(e.key)] = true;
      held_[Index(e.key)] = false;
      return true;
    case Kind::Text:
      text_ += e.text;
      return true;
  }
  return true;
}

void Input::BeginFrame() {
  std::erase_if(live_, [this](const Live& l) {
    if (l.touch.phase != TouchPhase::Ended) return false;
    freeFingerIds_.push(l.touch.fingerId);
    return true;
  });
  if (live_.empty()) {  // every id is free again: start from 0 with an empty heap (its storage kept)
    while (!freeFingerIds_.empty()) freeFingerIds_.pop();
    nextFingerId_ = 0;
  }
  for (Live& l : live_) {
    l.touch.phase = TouchPhase::Stationary;
    l.touch.deltaPosition = {};
    l.waiting = false;
  }
  pressed_.fill(false);
  released_.fill(false);
  text_.clear();

  // The queue's events are applied from `applying_`; those that must wait
  // go back to the queue in order. Both keep their storage between frames.
  applying_.swap(queue_);
  queuedPresses_ = 0;
  for (Event& e : applying_) {
    const bool pointerEvent = e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up;
    // Once one event of a pointer waits, its later events wait behind it.
    // An event waits only when its pointer has a live touch, which stays
    // live until the next frame begins, so the touch carries the mark.
    Live* l = pointerEvent ? Find(e.pointer) : nullptr;
    if ((l && l->waiting) || !Apply(e)) {
      if (pointerEvent)
        if (Live* waiting = Find(e.pointer)) waiting->waiting = true;
      if (e.kind == Kind::Down) ++queuedPresses_;
      queue_.push_back(std::move(e));
    }
  }
  applying_.clear();
  if (ignoredPresses_) {
    Log::Warning("Input: " + std::to_string(ignoredPresses_) + " presses were ignored (more than " +
                 std::to_string(kMaxTouches) + " touches at once, or " + std::to_string(kMaxQueuedPresses) +
                 " waiting)");
    ignoredPresses_ = 0;
  }

  touches_.clear();
  for (const Live& l : live_) touches_.push_back(l.touch);
}

}  // namespace engine
