/*
 * Keeps a scene's objects and behaviours in creation order, runs the frame over them, and destroys
 * them at the frame's end. New objects are numbered and appended, either active at once or held
 * until the outermost build scope closes; their behaviours then move from the list awaiting Start
 * to the per-frame lists. Because those lists are sorted by number, a walk can find its place
 * again by binary search after a hook has changed them. Destroy only queues; ProcessDestroys ends
 * lifetimes first and frees memory afterwards, once no list points at the dead.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {

// The scene class-wide operations work on, per thread: a server may re-run
// recorded games on several threads at once, and a recording watched inside
// a running game plays on a thread of its own.
thread_local Scene* gCurrent = nullptr;
std::atomic<uint64_t> gStructureVersions{0};  // shared, so no two scenes' versions meet

}  // namespace

// Both generators come from the one seed, so a seed repeats both sequences, while draws from one
// leave the other's sequence where it was.
Scene::Scene(PreferenceStore& prefs, uint64_t seed)
    : prefs_(prefs), random_(seed), effectsRandom_(seed ^ 0x9e3779b97f4a7c15ull), structureVersion_(++gStructureVersions) {
  previousCurrent_ = gCurrent;
  gCurrent = this;
}

Scene::~Scene() {
  // Runs while this scene may still be the current one, so OnDestroy hooks can use class-wide
  // operations. Afterwards the previous scene returns, but only if no other scene has become
  // current meanwhile.
  Clear(false);
  if (gCurrent == this) gCurrent = previousCurrent_;
}

Scene& Scene::Current() {
  if (!gCurrent) {
    Log::Error("No scene exists: class-wide operations need a running scene");
    std::abort();
  }
  return *gCurrent;
}

Scene* Scene::CurrentOrNull() { return gCurrent; }

// Stamps the scene, and the root of the tree that holds `where`, with the same new version. Null
// stamps the scene alone. A caller about to detach an object calls this first, while the walk up
// still reaches the old root.
void Scene::NoteStructureChange(SceneObject* where) {
  structureVersion_ = ++gStructureVersions;
  if (!where) return;
  while (where->parent_) where = where->parent_;
  where->treeVersion_ = structureVersion_;
}

// ---------------------------------------------------------------- objects

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& object = *owned;
  // Rising numbers appended at the end keep objects_ sorted by creation index, which the binary
  // searches in Renew depend on.
  object.creationIndex_ = nextCreationIndex_++;
  objects_.push_back(std::move(owned));
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
  }
  NoteStructureChange(&object);
  // Inside a build scope the object only waits in unborn_, so its components can be added before
  // any of them wakes. Outside one it becomes active here, unless its parent is inactive.
  if (buildDepth_ > 0) {
    unborn_.push_back(&object);
  } else {
    object.born_ = true;
    if (!parent || parent->activeInHierarchy_) object.PropagateActivation(true);
  }
  return object;
}

SceneObject& Scene::Instantiate(const ObjectTemplate& tmpl, Vec3 position, Vec3 eulerAngles, SceneObject* parent) {
  // Opened before the root is made and closed on return, so Awake already sees the position and
  // angles set below. When a builder instantiates another template, the inner scope wakes nothing:
  // the outermost one wakes both trees.
  BuildScope scope(*this);
  SceneObject& root = CreateObject(tmpl.name, parent);
  if (tmpl.build) tmpl.build(root);
  root.transform().SetPosition(position);
  root.transform().SetEulerAngles(eulerAngles);
  return root;
}

void Scene::RegisterComponent(Component& component) {
  // After every component of older objects, before those of newer ones.
  const uint64_t index = component.owner_->creationIndex_;
  for (const auto& r : registries_) {
    if (!r || !r->matches(component)) continue;
    // The upper bound places a new component behind those already on the same object. With owners
    // numbered 3, 5, 5, 9, one for object 5 goes in just before 9.
    auto at = std::upper_bound(r->members.begin(), r->members.end(), index,
                               [](uint64_t i, const Component* c) { return i < c->owner_->creationIndex_; });
    r->members.insert(at, &component);
  }
  if (component.isBehaviour_) {
    auto& b = static_cast<Behaviour&>(component);
    b.order_ = nextBehaviourOrder_++;
    behaviours_.push_back(&b);
    Relist(b);
  }
}

std::vector<Behaviour*>::iterator Scene::LowerBound(std::vector<Behaviour*>& list, uint64_t order) {
  return std::lower_bound(list.begin(), list.end(), order,
                          [](const Behaviour* b, uint64_t o) { return b->order_ < o; });
}

// Brings the four per-frame lists in line with the behaviour's state. An inactive, disabled or
// destroyed one belongs on none, an unstarted one only on the waiting list, a started one on those
// of the hooks it uses. At its start listed_ is 8 and wanted becomes 7, so the change is 15: it
// leaves the waiting list and joins the other three.
void Scene::Relist(Behaviour& b) {
  unsigned char wanted = 0;
  if (b.enabled_ && b.owner_->activeInHierarchy_ && !b.IsDestroyed())
    wanted = static_cast<unsigned char>(b.started_ ? Behaviour::kHooks & ~b.unused_ : Behaviour::kAwaitingStart);
  const unsigned char change = wanted ^ b.listed_;
  // Returning before listsVersion_ rises lets a running RunHook walk carry on without a new
  // search.
  if (!change) return;
  const std::pair<unsigned char, std::vector<Behaviour*>*> lists[] = {{Behaviour::kUpdate, &updaters_},
                                                                      {Behaviour::kLateUpdate, &lateUpdaters_},
                                                                      {Behaviour::kOnGui, &guiUsers_},
                                                                      {Behaviour::kAwaitingStart, &pendingStarts_}};
  for (const auto& [flag, list] : lists) {
    if (!(change & flag)) continue;
    const auto at = LowerBound(*list, b.order_);
    if (wanted & flag)
      list->insert(at, &b);
    else
      list->erase(at);
  }
  b.listed_ = wanted;
  ++listsVersion_;
}

// Scans all objects once; RegisterComponent and PruneRegistries keep the result current from then
// on. Each registry has its own allocation, so a returned reference survives registries_ growing
// for another type.
const std::vector<Component*>& Scene::BuildRegistry(size_t slot, bool (*matches)(Component&)) const {
  if (registries_.size() <= slot) registries_.resize(slot + 1);
  registries_[slot] = std::make_unique<TypeRegistry>(TypeRegistry{matches, {}});
  TypeRegistry& r = *registries_[slot];
  for (const auto& o : objects_)
    for (const auto& c : o->components_)
      if (!c->IsDestroyed() && matches(*c)) r.members.push_back(c.get());
  return r.members;
}

void Scene::PruneRegistries() {
  for (const auto& r : registries_)
    if (r) std::erase_if(r->members, [](const Component* c) { return c->IsDestroyed(); });
}

// Makes a tree look newly made without rebuilding it: its objects, behaviours and registry entries
// move to the end of their lists and get fresh numbers. All checks come before the first move, so
// a refused tree is left as it was.
void Scene::Renew(SceneObject& root) {
  size_t objectCount = 0, behaviourCount = 0;
  uint64_t lastIndex = root.creationIndex_;
  uint64_t firstOrder = UINT64_MAX, lastOrder = 0;
  bool awake = false;
  auto visit = [&](auto& self, const SceneObject& o) -> void {
    ++objectCount;
    lastIndex = std::max(lastIndex, o.creationIndex_);
    awake |= o.activeInHierarchy_;
    for (const auto& c : o.components_) {
      awake |= c->awoken_;
      if (!c->isBehaviour_) continue;
      const auto& b = static_cast<const Behaviour&>(*c);
      ++behaviourCount;
      firstOrder = std::min(firstOrder, b.order_);
      lastOrder = std::max(lastOrder, b.order_);
    }
    for (const SceneObject* child : o.children_) self(self, *child);
  };
  visit(visit, root);
  // Without behaviours the range must be empty: if the next order is 40, first is 40 and last 39,
  // both searches look for 40, and the distance is 0.
  if (behaviourCount == 0) lastOrder = (firstOrder = nextBehaviourOrder_) - 1;
  const uint64_t firstIndex = root.creationIndex_;
  auto byIndex = [](const auto& o, uint64_t i) { return o->creationIndex_ < i; };
  // The run between the tree's lowest and highest number must hold exactly as many entries as the
  // tree. A tree with objects 4, 5 and 7 spans four places if 6 belongs elsewhere, so it is
  // refused.
  const auto objectsFrom = std::lower_bound(objects_.begin(), objects_.end(), firstIndex, byIndex);
  const auto objectsTo = std::lower_bound(objectsFrom, objects_.end(), lastIndex + 1, byIndex);
  const auto behavioursFrom = LowerBound(behaviours_, firstOrder);
  const auto behavioursTo = LowerBound(behaviours_, lastOrder + 1);
  // Only a tree made in one go is in one run of each list, and only one
  // never woken is on none of the per-frame lists.
  if (awake || static_cast<size_t>(objectsTo - objectsFrom) != objectCount ||
      static_cast<size_t>(behavioursTo - behavioursFrom) != behaviourCount) {
    Log::Error("'" + root.name() + "' cannot be renewed: it is not a tree made at once and never woken");
    return;
  }
  // Registries go first because their search reads the owners' old creation indexes, which are
  // replaced below. Rotating B and C in A B C D gives A D B C, so order within the tree holds.
  for (const auto& r : registries_) {
    if (!r) continue;
    auto byOwner = [](const Component* c, uint64_t i) { return c->owner_->creationIndex_ < i; };
    const auto from = std::lower_bound(r->members.begin(), r->members.end(), firstIndex, byOwner);
    const auto to = std::lower_bound(from, r->members.end(), lastIndex + 1, byOwner);
    std::rotate(from, to, r->members.end());
  }
  const auto objectsMoved = std::rotate(objectsFrom, objectsTo, objects_.end());
  for (auto it = objectsMoved; it != objects_.end(); ++it) (*it)->creationIndex_ = nextCreationIndex_++;
  const auto behavioursMoved = std::rotate(behavioursFrom, behavioursTo, behaviours_.end());
  for (auto it = behavioursMoved; it != behaviours_.end(); ++it) (*it)->order_ = nextBehaviourOrder_++;
  // Called once the whole tree is renumbered, so a component that takes its new place in a
  // system's list reads final numbers.
  for (auto it = objectsMoved; it != objects_.end(); ++it)
    for (const auto& c : (*it)->components_) c->OnRenewed();
  NoteStructureChange(&root);
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
  if (--scene_.buildDepth_ == 0) scene_.WakeBuiltObjects();
}

void Scene::WakeBuiltObjects() {
  // Taking the list over leaves unborn_ empty, so a hook that instantiates another tree builds and
  // wakes that tree separately without disturbing this walk.
  std::vector<SceneObject*> built;
  built.swap(unborn_);
  if (built.empty()) return;
  const uint64_t firstIndex = built.front()->creationIndex_;
  for (SceneObject* o : built)
    for (const auto& c : o->components_) c->OnValidate();
  for (SceneObject* o : built) o->born_ = true;
  // Wake each built subtree from its top, so children follow their parents.
  for (SceneObject* o : built) {
    if (o->IsDestroyed() || o->pendingDestroy_) continue;
    // If the build began at object 20, one whose parent is 12 hangs on an older object and is a
    // top; one whose parent is 21 is inside the build and left to its top.
    const bool topOfBuild = !o->parent_ || o->parent_->creationIndex_ < firstIndex;
    if (!topOfBuild) continue;
    const bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
    if (o->activeSelf_ && parentActive && !o->activeInHierarchy_) o->PropagateActivation(true);
  }
}

void Scene::Destroy(SceneObject& object, float delay) {
  // A delayed object is not marked pending, so until its time comes it can still be found and
  // started. One destroyed without delay disappears from searches at once, though its per-frame
  // hooks run until the frame's end.
  if (delay > 0) {
    delayedDestroys_.push_back({&object, time_.time() + delay});
    return;
  }
  if (object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  destroyQueue_.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.pendingDestroy_) return;
  component.pendingDestroy_ = true;
  componentDestroyQueue_.push_back(&component);
}

void Scene::DontDestroyOnLoad(SceneObject& object) {
  // Clear looks for the flag on roots only, so marking the root keeps the whole tree, not just
  // this object.
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

// The order is the contract: OnDisable if OnEnable had run, then routines and schedules stop, then
// OnDestroy if it ever woke, then the engine's OnDetached. Memory stays until the sweep in
// ProcessDestroys or Clear.
void Scene::DestroyComponentNow(Component& c) {
  NoteStructureChange(c.owner_);
  if (c.isBehaviour_) {
    auto& b = static_cast<Behaviour&>(c);
    if (b.onEnableCalled_) {
      b.onEnableCalled_ = false;
      b.OnDisable();
    }
    routines_.StopAll(b);
    scheduler_.CancelAll(b);
    if (c.awoken_) b.OnDestroy();
  }
  c.OnDetached();
  c.EndLifetime();
  // Must follow EndLifetime: Relist sees the behaviour as destroyed, wants it on no list and takes
  // it off those it is on.
  if (c.isBehaviour_) Relist(static_cast<Behaviour&>(c));
}

void Scene::DestroyNow(SceneObject& object) {
  if (object.IsDestroyed()) return;
  NoteStructureChange(&object);
  if (object.activeInHierarchy_) object.PropagateActivation(false);
  // Children first would let a parent's OnDestroy see dead children; the
  // parent goes first, as it was made first.
  for (const auto& c : object.components_)
    if (!c->IsDestroyed()) DestroyComponentNow(*c);
  // A copy, because each child removes itself from children_ as it goes: the parent's own lifetime
  // ends only after theirs.
  const std::vector<SceneObject*> children = object.children_;
  for (SceneObject* child : children) DestroyNow(*child);
  if (object.parent_ && !object.parent_->IsDestroyed()) object.parent_->RemoveChild(&object);
  object.EndLifetime();
}

void Scene::ProcessDestroys() {
  const double now = time_.time();
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (!it->object) {
      it = delayedDestroys_.erase(it);
    } else if (it->due <= now) {
      // This only queues the object, leaving delayedDestroys_ and the iterator alone; the rounds
      // below destroy it in this same call.
      Destroy(*it->object);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  bool any = false;
  // OnDestroy may destroy more; bounded so a cycle of re-creation cannot hang the frame.
  for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    // Requests made by the hooks land in the emptied queue and are taken in the next round;
    // whatever remains after 16 rounds waits for the next call. An object already destroyed with
    // its parent gives null here and is passed over.
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (auto& c : components)
      if (Component* comp = c.Get()) {
        DestroyComponentNow(*comp);
        any = true;
      }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(destroyQueue_);
    for (auto& o : objects)
      if (SceneObject* obj = o.Get()) {
        DestroyNow(*obj);
        any = true;
      }
  }
  if (!any) return;
  // The raw pointers in behaviours_ and the registries go before the owning lists free the
  // components, since these filters still read each one to ask whether it is destroyed.
  std::erase_if(behaviours_, [](const Behaviour* b) { return b->IsDestroyed(); });
  PruneRegistries();
  for (auto& o : objects_)
    if (!o->IsDestroyed()) std::erase_if(o->components_, [](const auto& c) { return c->IsDestroyed(); });
  std::erase_if(objects_, [](const auto& o) { return o->IsDestroyed(); });
}

void Scene::Clear(bool keepPersistent) {
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_)
    if (!o->parent_ && !(keepPersistent && o->persistent_)) roots.push_back(o.get());
  for (SceneObject* root : roots) DestroyNow(*root);
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  ProcessDestroys();
  // Repeats the sweep because ProcessDestroys returns early when its own queues destroyed nothing,
  // which would leave the roots destroyed above in the lists.
  std::erase_if(behaviours_, [](const Behaviour* b) { return b->IsDestroyed(); });
  PruneRegistries();
  std::erase_if(objects_, [](const auto& o) { return o->IsDestroyed(); });
}

void Scene::Load(const Builder& builder) {
  Clear(true);
  builder_ = builder;
  time_.MarkLevelLoaded();
  // Everything the builder makes wakes together when this scope closes at the end of the function.
  // With an empty builder the scene is only cleared of all but persistent trees.
  BuildScope scope(*this);
  if (builder) builder(*this);
}

// Only stored: Step loads it at the end of the frame, when no hook is running on the objects it
// removes. A second request in the same frame replaces the first.
void Scene::RequestLoad(Builder builder) { requestedLoad_ = std::move(builder); }

// ---------------------------------------------------------------- finding

void Scene::NoteActivation(SceneObject& object) {
  // Kept sorted by creation index, so Find and FindWithTag return the oldest active match. Noting
  // the same state twice changes nothing.
  const auto at = std::lower_bound(activeObjects_.begin(), activeObjects_.end(), object.creationIndex_,
                                   [](const SceneObject* o, uint64_t i) { return o->creationIndex_ < i; });
  const bool listed = at != activeObjects_.end() && *at == &object;
  if (object.activeInHierarchy_ && !listed)
    activeObjects_.insert(at, &object);
  else if (!object.activeInHierarchy_ && listed)
    activeObjects_.erase(at);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
  for (SceneObject* o : activeObjects_)
    if (!o->pendingDestroy_ && o->tag_ == tag) return o;
  return nullptr;
}

std::vector<SceneObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : activeObjects_)
    if (!o->pendingDestroy_ && o->tag_ == tag) out.push_back(o);
  return out;
}

SceneObject* Scene::Find(std::string_view name) const {
  for (SceneObject* o : activeObjects_)
    if (!o->pendingDestroy_ && o->name_ == name) return o;
  return nullptr;
}

// Unlike the searches above, this includes inactive objects and those waiting to be destroyed.
std::vector<SceneObject*> Scene::AllObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_)
    if (!o->IsDestroyed()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- the frame

void Scene::RemoveSystem(FrameSystem& system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void Scene::RunStarts() {
  // Only those enabled and active wait here. A Start may switch others on or
  // off: the walk goes on after the last one started, so one switched on
  // further along starts in this pass, one before it in the next.
  size_t i = 0;
  while (i < pendingStarts_.size()) {
    Behaviour* b = pendingStarts_[i];
    if (b->pendingDestroy_) {
      ++i;
      continue;
    }
    const uint64_t order = b->order_;
    // Marked and relisted before the call, so the behaviour has left this list when its Start runs
    // and cannot be started twice, even if that Start switches it off and on.
    b->started_ = true;
    Relist(*b);
    b->Start();
    i = static_cast<size_t>(LowerBound(pendingStarts_, order + 1) - pendingStarts_.begin());
  }
}

void Scene::RunHook(std::vector<Behaviour*>& list, void (Behaviour::*hook)(), unsigned char unused) {
  size_t i = 0;
  while (i < list.size()) {
    Behaviour* b = list[i];
    const uint64_t order = b->order_;
    // If orders 2, 5, 8 are listed and the hook of 5 switches 2 off, 8 slides to index 1 and i + 1
    // would skip it. The version has changed, so the walk searches for order 6 and lands on 8.
    const uint64_t version = listsVersion_;
    (b->*hook)();
    // A hook left as it is leaves the list for good. The call may have
    // switched behaviours on or off: the walk then finds its place again.
    if (b->unused_ & unused) Relist(*b);
    i = version == listsVersion_ ? i + 1 : static_cast<size_t>(LowerBound(list, order + 1) - list.begin());
  }
}

void Scene::Step(float unscaledSeconds) {
  for (FrameSystem* s : systems_) s->BeginFrame();
  time_.BeginFrame(unscaledSeconds);
  // Starts run once a frame, before physics and Update. A behaviour first enabled during Update
  // therefore waits for the next frame's pass before its own first Update.
  RunStarts();

  // A long frame runs a bounded number of physics steps and drops the rest,
  // so a slow machine slows the game down instead of spiralling.
  constexpr int kMaxPhysicsSteps = 8;
  const float fixed = time_.fixedDeltaTime();
  // Time left over carries to the next frame: with a fixed step of 0.02, a frame of 0.05 makes two
  // steps and keeps 0.01. A frame of 0.5 makes eight, covering 0.16, and the other 0.34 is
  // dropped.
  physicsAccumulator_ += time_.deltaTime();
  int steps = 0;
  while (fixed > 0 && physicsAccumulator_ >= fixed && steps < kMaxPhysicsSteps) {
    for (FrameSystem* s : systems_) s->FixedStep(fixed);
    physicsAccumulator_ -= fixed;
    ++steps;
  }
  if (steps == kMaxPhysicsSteps) physicsAccumulator_ = 0;

  RunHook(updaters_, &Behaviour::Update, Behaviour::kUpdate);
  // Due operations and waiting routines run between the two hooks, so LateUpdate sees what they
  // changed as well as every Update.
  scheduler_.RunDue();
  routines_.ResumeWaiting();
  RunHook(lateUpdaters_, &Behaviour::LateUpdate, Behaviour::kLateUpdate);

  for (FrameSystem* s : systems_) s->Render();
  RunHook(guiUsers_, &Behaviour::OnGui, Behaviour::kOnGui);
  for (FrameSystem* s : systems_) s->Present();

  routines_.ResumeEndOfFrame();
  ProcessDestroys();
  if (requestedLoad_) {
    // Taken out and cleared before loading, so a request made by an Awake during this load is kept
    // for the end of the next frame.
    Builder load = std::move(requestedLoad_);
    requestedLoad_ = nullptr;
    Load(load);
  }
}

}  // namespace engine
