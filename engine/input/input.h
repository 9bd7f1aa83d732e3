// Touches and keys as the game reads them in a frame. Platform backends (the
// SDL window: fingers, and the left mouse button as one more finger) and
// headless input scripts feed events through the same calls; the events
// queue until the next frame begins, when BeginFrame applies them. A touch
// is in phase Began only in the frame it began, then Moved or Stationary,
// and Ended in the frame it was lifted; a touch that begins and ends between
// two frames shows Began in one frame and Ended in the next, so no tap is
// lost. Keys pressed this frame are kept the same way.
//
// Work per frame is linear in the events fed, and what one frame takes is
// capped: at most kMaxTouches touches are live at once and at most
// kMaxQueuedPresses presses wait in the queue; presses beyond either are
// ignored (with one warning line per frame), together with the rest of
// their touch.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/scene/frame_system.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One fed event, as queued until the next frame. Replays record and feed these.
struct InputEvent {
  enum class Kind : uint8_t { Down, Move, Up, Hover, KeyDown, KeyUp, Text };
  Kind kind = Kind::Down;
  int64_t pointer = 0;
  Vec2 position;
  Key key = Key::Unknown;
  std::string text;
};

/// Sees every event as it is fed (the replay recorder).
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void Fed(const InputEvent& event) = 0;
};

struct Touch {
  /// The smallest number not used by another live touch, kept for the touch's life.
  int fingerId = 0;
  /// Pixels from the screen's top-left.
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input : public FrameSystem {
 public:
  /// The mouse's pointer id when it stands in for a finger.
  static constexpr int64_t kMousePointer = -1;
  static constexpr size_t kMaxTouches = 64;
  static constexpr size_t kMaxQueuedPresses = 4096;

  // Feeding; `pointer` is the source's own id (SDL finger id, kMousePointer).
  void PointerDown(int64_t pointer, Vec2 pixels);
  void PointerMove(int64_t pointer, Vec2 pixels);
  void PointerUp(int64_t pointer, Vec2 pixels);
  /// Where a pointer hovers without pressing (the mouse).
  void PointerHover(Vec2 pixels);
  void KeyDown(Key key);
  void KeyUp(Key key);
  void TextInput(std::string_view utf8);
  /// Feeds an event made by the program itself (taps, replays); it is taken
  /// even while live input is blocked.
  void Feed(InputEvent event);
  /// While blocked, the calls above (the window's fingers, mouse and keys)
  /// are dropped, so that a replay on screen plays only what it recorded.
  void BlockLiveInput(bool blocked) { liveBlocked_ = blocked; }
  /// Null for none. Not owned.
  void SetObserver(InputObserver* observer) { observer_ = observer; }
  InputObserver* observer() const { return observer_; }

  // Reading, for the current frame.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyUp(Key key) const { return released_[Index(key)]; }
  /// Text typed since the last frame (UTF-8).
  const std::string& inputString() const { return text_; }
  /// The latest position of any pointer, pressed or hovering.
  Vec2 pointerPosition() const { return pointerPosition_; }
  bool hasPointer() const { return hasPointer_; }

  void BeginFrame() override;

 private:
  using Kind = InputEvent::Kind;
  using Event = InputEvent;
  struct Live {
    int64_t pointer;
    Touch touch;
    bool waiting = false;  // an event of this pointer waits for the next frame
  };
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  /// Applies one event; false when it must wait for the next frame.
  bool Apply(const Event& e);
  Live* Find(int64_t pointer);
  /// The smallest finger id no live touch has.
  int TakeFingerId();

  std::vector<Event> queue_;
  std::vector<Event> applying_;  // the events BeginFrame is applying
  size_t queuedPresses_ = 0;
  size_t ignoredPresses_ = 0;  // since the last frame began
  std::vector<Live> live_;
  // Ids given back by ended touches, smallest first; ids from nextFingerId_ on are all free.
  std::priority_queue<int, std::vector<int>, std::greater<>> freeFingerIds_;
  int nextFingerId_ = 0;
  std::vector<Touch> touches_;
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> pressed_{}, held_{}, released_{};
  std::string text_;
  Vec2 pointerPosition_;
  bool hasPointer_ = false;
  bool liveBlocked_ = false;
  InputObserver* observer_ = nullptr;
};

/// Keeps events fed in its scope from the observer: input derived from
/// input already seen (desktop keys turned into taps) is made again on replay.
class UnobservedInput {
 public:
  explicit UnobservedInput(Input& input) : input_(input), observer_(input.observer()) { input.SetObserver(nullptr); }
  ~UnobservedInput() { input_.SetObserver(observer_); }
  UnobservedInput(const UnobservedInput&) = delete;
  UnobservedInput& operator=(const UnobservedInput&) = delete;

 private:
  Input& input_;
  InputObserver* observer_;
};

}  // namespace engine
