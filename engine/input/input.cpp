#include "engine/input/input.h"

#include <algorithm>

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
  if (observer_) observer_->Fed(event);
  queue_.push_back(std::move(event));
}

Input::Live* Input::Find(int64_t pointer) {
  for (Live& l : live_)
    if (l.pointer == pointer) return &l;
  return nullptr;
}

int Input::FreeFingerId() const {
  for (int id = 0;; ++id)
    if (std::none_of(live_.begin(), live_.end(), [id](const Live& l) { return l.touch.fingerId == id; })) return id;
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
      live_.push_back({e.pointer, Touch{FreeFingerId(), e.position, {}, TouchPhase::Began}});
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
  std::erase_if(live_, [](const Live& l) { return l.touch.phase == TouchPhase::Ended; });
  for (Live& l : live_) {
    l.touch.phase = TouchPhase::Stationary;
    l.touch.deltaPosition = {};
  }
  pressed_.fill(false);
  released_.fill(false);
  text_.clear();

  std::vector<Event> events;
  events.swap(queue_);
  std::vector<Event> later;
  for (Event& e : events) {
    // Once one event of a pointer waits, its later events wait behind it.
    const bool blocked = (e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up) &&
                         std::any_of(later.begin(), later.end(), [&](const Event& w) { return w.pointer == e.pointer; });
    if (blocked || !Apply(e)) later.push_back(std::move(e));
  }
  later.insert(later.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  queue_.swap(later);

  touches_.clear();
  for (const Live& l : live_) touches_.push_back(l.touch);
}

}  // namespace engine
