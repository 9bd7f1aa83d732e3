/*
 * Turns the frame's touches, or the bare pointer when there are none, into calls on handler
 * interfaces. BeginFrame hit-tests each touch and passes it by phase to Began, Held or Ended,
 * which bring the hover up to date before they deal with the press. Began fixes which objects the
 * press may release, click or drag; the later phases deliver to those objects and do not look for
 * new ones. Between calls, objects are held as Refs and read again through Get() at each use.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/press_guard.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

EventSystem* EventSystem::current() {
  Scene* scene = Scene::CurrentOrNull();
  return scene ? scene->Service<EventSystem>() : nullptr;
}

Graphic* EventSystem::Raycast(Vec2 pixels) const {
  // Also refreshes scratch_, whose stamp BeginFrame stores after a hover test.
  const std::vector<Graphic*>& graphics = GraphicsInDrawOrder(scene_, scratch_);
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if ((*it)->raycastTarget && (*it)->rectTransform().screenRect().Contains(pixels)) return *it;
  return nullptr;
}

// The result points into presses_, so it holds only until an entry is added or erased.
EventSystem::Press* EventSystem::FindPress(int fingerId) {
  for (auto& [id, press] : presses_)
    if (id == fingerId) return &press;
  return nullptr;
}

// The nearest selectable decides alone: if it is not interactable the selection is cleared, not
// handed to a selectable further up. A null hit clears it too.
void EventSystem::UpdateSelection(SceneObject* hit) {
  SceneObject* selectable = FindHandlerObject<Selectable>(hit);
  if (selectable) {
    auto* s = selectable->GetComponent<Selectable>();
    if (!s->interactable) selectable = nullptr;
  }
  selected_ = selectable;
}

void EventSystem::Hover(SceneObject* target, const PointerEventData& base) {
  SceneObject* old = hovered_.Get();
  if (old == target) return;
  // Exit every object from the old element up to the first ancestor that
  // the new element shares; enter from the new element up to it.
  chain_.clear();
  for (SceneObject* o = target; o; o = o->parent()) chain_.push_back(o);
  SceneObject* common = nullptr;
  // Moving from C to D, both children of B, makes B the common ancestor: C gets the exit, D the
  // enter, and B neither. With no shared ancestor both loops run to the root.
  for (SceneObject* o = old; o && !common; o = o->parent())
    if (std::find(chain_.begin(), chain_.end(), o) != chain_.end()) common = o;
  PointerEventData event = base;
  for (SceneObject* o = old; o && o != common; o = o->parent())
    ExecuteOn<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
  // Set between the two loops, so enter handlers already see the new element as hovered.
  hovered_ = target;
  for (SceneObject* o = target; o && o != common; o = o->parent())
    ExecuteOn<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
}

void EventSystem::Began(const PointerEventData& base) {
  PointerEventData event = base;
  Hover(event.pointerCurrentRaycast, event);
  const double now = scene_.time().unscaledTime();
  // A refused press still hovers, but presses nothing.
  SceneObject* hit = PressGuard::AdmitsPressOn(event.pointerCurrentRaycast, now) ? event.pointerCurrentRaycast : nullptr;
  UpdateSelection(hit);
  Press* found = FindPress(event.pointerId);
  if (!found) found = &presses_.emplace_back(event.pointerId, Press{}).second;
  Press& p = *found;
  // Clears whatever an earlier press with the same finger id left in a reused entry.
  p = Press{};
  p.pressPosition = p.lastPosition = event.position;
  p.began = now;
  SceneObject* down = FindHandlerObject<IPointerDownHandler>(hit);
  ExecuteOn<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
  SceneObject* click = FindHandlerObject<IPointerClickHandler>(hit);
  // Without a down handler the click handler's object stands in, so that it can still get the
  // pointer up.
  p.press = down ? down : click;
  p.click = click;
  p.drag = FindHandlerObject<IDragHandler>(hit);
}

void EventSystem::Held(const PointerEventData& base) {
  PointerEventData event = base;
  Hover(event.pointerCurrentRaycast, event);
  Press* found = FindPress(event.pointerId);
  if (!found) return;
  Press& p = *found;
  // Must be taken before lastPosition is overwritten on the next line.
  event.delta = event.position - p.lastPosition;
  p.lastPosition = event.position;
  SceneObject* drag = p.drag.Get();
  if (!drag) return;
  // Measured from the press, not from the last frame: moves of 4, 4 and 4 pixels in one direction
  // reach 12 and start the drag on the third. Resetting click is what cancels the click in Ended.
  if (!p.dragging && (event.position - p.pressPosition).Length() >= kDragThreshold) {
    p.dragging = true;
    p.click.Reset();
    ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(event); });
  }
  // Also runs in the frame the drag begins, with that frame's delta alone. A finger at rest sends
  // nothing.
  if (p.dragging && (event.delta.x != 0 || event.delta.y != 0))
    ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(event); });
}

void EventSystem::Ended(const PointerEventData& base) {
  // The release may itself have moved, so it can still start a drag and cancel the click.
  Held(base);
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const auto& e) { return e.first == base.pointerId; });
  if (it == presses_.end()) return;
  // Copied and erased before any handler runs, so the calls below do not depend on the list's
  // storage.
  const Press p = it->second;
  presses_.erase(it);
  PointerEventData event = base;
  ExecuteOn<IPointerUpHandler>(p.press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
  // Asked again: the element's panel may have gone and come back while the finger was held.
  if (SceneObject* click = p.click.Get(); click && FindHandlerObject<IPointerClickHandler>(event.pointerCurrentRaycast) == click &&
                                          PressGuard::AdmitsPressOn(click, p.began))
    ExecuteOn<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
  if (p.dragging) ExecuteOn<IDragHandler>(p.drag.Get(), [&](IDragHandler& h) { h.OnEndDrag(event); });
}

bool EventSystem::HoverStands(Vec2 at) const {
  if (!hoverTested_ || at.x != hoverAt_.x || at.y != hoverAt_.y) return false;
  GraphicsInDrawOrder(scene_, scratch_);  // made anew if the UI changed
  if (scratch_.stamp != hoverStamp_) return false;
  Graphic* hit = hoverHit_.Get();
  // The last test found nothing; that stands only while nothing is hovered.
  if (!hit) return !hovered_.Get();
  return hit->raycastTarget && hit->rectTransform().screenRect().Contains(at);
}

void EventSystem::BeginFrame() {
  if (input_.touchCount() > 0) hoverTested_ = false;  // presses hover too
  for (const Touch& t : input_.touches()) {
    PointerEventData event;
    event.pointerId = t.fingerId;
    event.position = t.position;
    Graphic* hit = Raycast(t.position);
    event.pointerCurrentRaycast = hit ? &hit->gameObject() : nullptr;
    if (const Press* p = FindPress(t.fingerId)) event.pressPosition = p->pressPosition;
    switch (t.phase) {
      case TouchPhase::Began: Began(event); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Held(event); break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: Ended(event); break;
    }
  }
  if (input_.touchCount() == 0 && input_.hasPointer() && !HoverStands(input_.pointerPosition())) {
    PointerEventData event;
    event.position = input_.pointerPosition();
    Graphic* hit = Raycast(event.position);
    hoverTested_ = true;
    hoverAt_ = event.position;
    hoverStamp_ = scratch_.stamp;
    hoverHit_ = hit;
    event.pointerCurrentRaycast = hit ? &hit->gameObject() : nullptr;
    Hover(event.pointerCurrentRaycast, event);
  }
}

}  // namespace engine
