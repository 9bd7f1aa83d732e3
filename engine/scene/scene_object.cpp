/*
 * Keeps an object's components, its place in the tree and its active state, and turns changes of
 * these into Awake, OnEnable and OnDisable calls. SetActive and SetParent work out whether the
 * object is active together with its ancestors; when that differs, PropagateActivation carries it
 * down the subtree, own components before children. Attach brings a new component to its object's
 * current state. The scene is told of changes first, so its lists are up to date when hooks run.
 * Hooks may change the same objects again, so state is re-read after them.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name) {
  name_ = std::move(name);
  scene_.NoteStructureChange(this);
}

void SceneObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, Layers::kCount - 1); }

void SceneObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  // Before birth only the flag is stored, and no hook runs.
  if (!born_ || IsDestroyed()) return;
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  const bool now = on && parentActive;
  // Under an inactive parent, switching on changes activeSelf_ alone.
  if (now != activeInHierarchy_) PropagateActivation(now);
}

void SceneObject::PropagateActivation(bool active) {
  scene_.NoteStructureChange(this);
  activeInHierarchy_ = active;
  scene_.NoteActivation(*this);
  // All behaviours are relisted before the first hook runs, so a hook never meets lists that are
  // half switched.
  for (const auto& c : components_)
    if (c->isBehaviour_) scene_.Relist(static_cast<Behaviour&>(*c));
  // Walked by index with the size re-read, because a hook may attach components and make the
  // vector reallocate.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.pendingDestroy_) continue;
    if (active) ActivateComponent(c); else DeactivateComponent(c);
    // The nested call has already carried the newer state down; going on would spread the stale
    // one to the children.
    if (activeInHierarchy_ != active) return;  // a hook switched this object again
  }
  // Hooks may add, remove or reorder children: the walk is over a copy of
  // the list, kept on the stack for the usual handful.
  constexpr size_t kOnStack = 16;
  SceneObject* onStack[kOnStack];
  std::vector<SceneObject*> onHeap;
  const size_t count = children_.size();
  SceneObject* const* snapshot = onStack;
  if (count <= kOnStack) {
    std::copy(children_.begin(), children_.end(), onStack);
  } else {
    onHeap = children_;
    snapshot = onHeap.data();
  }
  for (size_t i = 0; i < count; ++i) {
    SceneObject* child = snapshot[i];
    if (child->born_ && child->activeSelf_ && child->activeInHierarchy_ != active && child->parent_ == this)
      child->PropagateActivation(active);
  }
}

void SceneObject::ActivateComponent(Component& c) {
  // Awake may disable the behaviour or switch off the object, so the conditions for OnEnable are
  // tested after it.
  if (!c.awoken_) c.AwakeInternal();
  auto* b = c.isBehaviour_ ? static_cast<Behaviour*>(&c) : nullptr;
  if (b && b->enabled_ && !b->onEnableCalled_ && activeInHierarchy_ && !b->IsDestroyed()) {
    // Set before the hook, so that a nested activation does not call OnEnable twice.
    b->onEnableCalled_ = true;
    b->OnEnable();
  }
}

void SceneObject::DeactivateComponent(Component& c) {
  if (!c.isBehaviour_) return;
  auto* b = static_cast<Behaviour*>(&c);
  if (b->onEnableCalled_) {
    b->onEnableCalled_ = false;
    b->OnDisable();
  }
  // Comes after OnDisable, so routines started there stop too, and applies even if OnEnable was
  // never called.
  scene_.routines().StopAll(*b);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  // Its type's table is made as it joins the scene, not on a first look-up
  // (an animation event's, say) in the middle of a later game.
  c.GetType();
  components_.push_back(std::move(component));
  scene_.NoteStructureChange(this);
  scene_.RegisterComponent(c);
  c.OnAttached();
  if (activeInHierarchy_) ActivateComponent(c);
}

void SceneObject::RemoveChild(SceneObject* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    Log::Error("'" + name_ + "' cannot become a child of its own subtree");
    return;
  }
  // Read before relinking, while the old parent still determines them.
  const Vec3 worldPosition = transform_.position();
  const Vec3 worldAngles = transform_.eulerAngles();
  const Vec3 worldScale = transform_.lossyScale();

  scene_.NoteStructureChange(this);  // the tree it leaves
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  scene_.NoteStructureChange(this);  // the tree it joins
  transform_.ParentChanged();

  if (keepWorld) {
    transform_.SetPosition(worldPosition);
    transform_.SetEulerAngles(worldAngles);
    const Vec3 up = parent_ ? parent_->transform_.lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scaled 3 gives local 2; a parent axis of zero gives 0 instead
    // of dividing by it.
    auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
    transform_.SetLocalScale({divide(worldScale.x, up.x), divide(worldScale.y, up.y), divide(worldScale.z, up.z)});
  }
  // Done last, so hooks see the new parent and the final transform.
  if (born_) {
    const bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (now != activeInHierarchy_) PropagateActivation(now);
  }
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

int SceneObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  scene_.NoteStructureChange(this);
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The index counts the list without this child: moving A to 1 in A, B, C gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
  // The size is one too many once the child is taken out; the clamp brings it to the end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
