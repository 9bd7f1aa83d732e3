// The UI event system. At the start of each frame (after input, before any
// behaviour's Update) it takes the frame's touches and sends pointer down,
// up, click, enter, exit and drag events to the top-most raycast target
// under each pointer (the last-drawn graphic whose rectangle holds the
// point), bubbling up to the first object with a handler. It keeps the
// selected element: on pointer down it becomes the selectable under the
// pointer (if interactable), and is cleared by a pointer down anywhere
// else. The mouse hovering without a press also sends enter and exit; its
// hit test is made again only when the pointer moved, the UI's graphics
// changed, or the element it is over no longer holds it. A press that a
// press guard (engine/ui/press_guard.h) over the element refuses reaches no
// handler: no down, no selection, no click.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/frame_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;
class Input;
class Scene;

class EventSystem : public FrameSystem {
 public:
  /// Pixels a pressed pointer moves before a drag begins.
  static constexpr float kDragThreshold = 10;

  EventSystem(Scene& scene, Input& input) : scene_(scene), input_(input) {}

  /// The scene's event system, or null.
  static EventSystem* current();

  SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(SceneObject* object) { selected_ = object; }
  /// The top-most raycast target at a point in pixels, or null.
  Graphic* Raycast(Vec2 pixels) const;
  /// Whether a pointer is over a raycast target.
  bool IsPointerOverGameObject() const { return hovered_.Get() != nullptr; }

  void BeginFrame() override;

 private:
  struct Press {
    Ref<SceneObject> press;   // the object whose handler took the down
    Ref<SceneObject> click;   // the click handler's object at the press
    Ref<SceneObject> drag;    // the drag handler's object at the press
    Vec2 pressPosition;
    Vec2 lastPosition;
    double began = 0;  // the scene's unscaled time at the press, for the press guards
    bool dragging = false;
  };

  void Began(const PointerEventData& base);
  void Held(const PointerEventData& base);
  void Ended(const PointerEventData& base);
  void Hover(SceneObject* target, const PointerEventData& base);
  void UpdateSelection(SceneObject* hit);
  /// Whether the last hover hit test still answers for a pointer at `at`.
  bool HoverStands(Vec2 at) const;

  Scene& scene_;
  Input& input_;
  mutable GraphicsScratch scratch_;  // Raycast is a query, but reuses this storage
  Ref<SceneObject> selected_;
  Ref<SceneObject> hovered_;
  // The last hover hit test: where, on which list of graphics, what it hit.
  bool hoverTested_ = false;
  Vec2 hoverAt_;
  uint64_t hoverStamp_ = 0;
  Ref<Graphic> hoverHit_;
  /// The press of a finger, or null.
  Press* FindPress(int fingerId);
  // Presses by finger id: a handful at most, kept in a list whose storage
  // stays from press to press.
  std::vector<std::pair<int, Press>> presses_;
  std::vector<SceneObject*> chain_;  // Hover's scratch: the new element and its ancestors
};

/// The first object from `from` up through its parents with an active,
/// enabled component of interface H; null when none.
template <class H>
SceneObject* FindHandlerObject(SceneObject* from);

/// Calls `call` on every active, enabled H of `object`, in component order.
template <class H, class F>
bool ExecuteOn(SceneObject* object, F&& call);

}  // namespace engine

#include "engine/ui/event_system_impl.h"
