// The scene: every scene object, in creation order, and the frame loop that
// steps them. It is the world a component lives in: it owns the clock, the
// scheduled operations, the routines and the random generator, and reaches
// the preference store and the engine's systems.
//
// One frame, in this order:
//  1. systems' BeginFrame (platform events, input, UI events);
//  2. the clock advances;
//  3. pending Starts;
//  4. physics in fixed steps of scaled time;
//  5. Update of every active, enabled behaviour, in creation order;
//  6. due scheduled operations, then routines waiting on time, on the next
//     frame or on a condition;
//  7. LateUpdate;
//  8. systems' Render, the OnGui pass, systems' Present;
//  9. routines waiting for the end of the frame; deferred destruction; a
//     requested scene load.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/scene/frame_system.h"
#include "engine/scene/layers.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_session.h"
#include "engine/scene/type_slot.h"
#include "engine/time/routine_runner.h"
#include "engine/time/scheduler.h"
#include "engine/time/time.h"

namespace engine {

class PreferenceStore;

class Scene {
 public:
  using Builder = std::function<void(Scene&)>;

  /// The scene becomes the current one (see Current) until it is destroyed
  /// or another scene is made.
  explicit Scene(PreferenceStore& prefs, uint64_t seed = 1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene that class-wide operations (singletons, buses) work on.
  static Scene& Current();
  static Scene* CurrentOrNull();

  Time& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }
  Random& random() { return random_; }
  /// The generator of what only shows (particles): the game's draws do not
  /// depend on how many effects played, or whether anything is drawn.
  Random& effectsRandom() { return effectsRandom_; }
  /// Whether frames are drawn (a window or offscreen pictures); the runtime sets it.
  bool drawn() const { return drawn_; }
  void SetDrawn(bool on) { drawn_ = on; }
  Layers& layers() { return layers_; }
  PreferenceStore& prefs() { return prefs_; }
  /// The run-wide state classes keep in place of statics (see SceneSession).
  SceneSession& session() { return session_; }
  const SceneSession& session() const { return session_; }

  // Objects.
  /// A new, active root object (or child of `parent`).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Runs a template: a fresh tree, placed, then woken.
  SceneObject& Instantiate(const ObjectTemplate& tmpl, Vec3 position = {}, Vec3 eulerAngles = {},
                           SceneObject* parent = nullptr);
  /// Destroys the object and its subtree at the end of this frame, or after
  /// `delay` seconds of scaled time.
  void Destroy(SceneObject& object, float delay = 0);
  void Destroy(Component& component);
  /// Moves a switched-off object that has never been active, and its
  /// subtree, made together by one Instantiate, to the end of the creation
  /// order, as if made now: searches, the per-frame passes and its
  /// components' order among others' see it where they would see a new
  /// object. A pool's spare made ahead of time takes its place this way.
  void Renew(SceneObject& root);
  /// Keeps a root object (and its subtree) through scene loads.
  void DontDestroyOnLoad(SceneObject& object);

  /// Replaces the scene's content now: every object that does not survive
  /// loads is destroyed, then `builder` makes the new content.
  void Load(const Builder& builder);
  /// Loads `builder`'s content at the end of the current frame.
  void RequestLoad(Builder builder);
  /// The builder of the content last loaded, for reloading it.
  const Builder& CurrentBuilder() const { return builder_; }

  /// Defers waking of objects made while it lives, so a builder can finish a
  /// whole tree first. Instantiate and Load use it; nesting is allowed.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

  // Finding: active objects only, in creation order. Each type looked for
  // keeps a registry of the components of that type, so a search visits
  // those and not every object.
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : RegistryOf<T>())
      if (Findable(*c)) return ComponentCast<T>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachObjectOfType<T>([&out](T* t) { out.push_back(t); });
    return out;
  }
  /// Visits what FindObjectsOfType would list, without making the list.
  /// Every component of type T that is not destroyed, active or not,
  /// pending destruction or not, in creation order.
  template <class T>
  const std::vector<Component*>& ComponentsOfType() const { return RegistryOf<T>(); }
  /// Components that `visit` creates are not visited.
  template <class T, class Visit>
  void ForEachObjectOfType(Visit&& visit) const {
    const std::vector<Component*>& registry = RegistryOf<T>();
    const size_t count = registry.size();
    for (size_t i = 0; i < count && i < registry.size(); ++i)
      if (Component* c = registry[i]; Findable(*c)) visit(ComponentCast<T>(c));
  }
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
  SceneObject* Find(std::string_view name) const;
  /// Every object, active or not, in creation order (for tools and tests).
  std::vector<SceneObject*> AllObjects() const;

  // The frame.
  void Step(float unscaledSeconds);
  void AddSystem(FrameSystem& system) { systems_.push_back(&system); }
  void RemoveSystem(FrameSystem& system);

  /// Engine services that components reach by type (renderer, physics,
  /// audio, ...); provided by the runtime, which owns them.
  template <class T>
  void Provide(T* service) {
    const size_t slot = TypeSlot<T>();
    if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
    services_[slot] = service;
  }
  template <class T>
  T* Service() const {
    const size_t slot = TypeSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
  }

  size_t behaviourCount() const { return behaviours_.size(); }

  /// A number that changes whenever the scene's structure may have changed:
  /// an object made, destroyed, switched on or off, moved in the hierarchy
  /// or among its siblings, a component added, destroyed, enabled or
  /// disabled. Those who derive something from the structure (the UI's
  /// graphics in draw order) keep it until this number moves. Numbers are
  /// never repeated, not even by another scene. A change in or under
  /// `where` also moves the version of its root's tree (see
  /// SceneObject::treeVersion), for those who care about one tree only.
  uint64_t structureVersion() const { return structureVersion_; }
  void NoteStructureChange(SceneObject* where = nullptr);
  /// A number that changes whenever any object's transform is set.
  uint64_t transformVersion() const { return transformVersion_; }
  void NoteTransformChange() { ++transformVersion_; }

 private:
  friend class SceneObject;
  friend class Behaviour;

  /// Every component that is a T, live or switched off, in creation order
  /// of their objects and then component order.
  struct TypeRegistry {
    bool (*matches)(Component&);
    std::vector<Component*> members;
  };
  template <class T>
  const std::vector<Component*>& RegistryOf() const {
    const size_t slot = TypeSlot<T>();
    if (slot < registries_.size() && registries_[slot]) return registries_[slot]->members;
    return BuildRegistry(slot, [](Component& c) { return ComponentCast<T>(&c) != nullptr; });
  }
  const std::vector<Component*>& BuildRegistry(size_t slot, bool (*matches)(Component&)) const;
  /// Drops destroyed components from the registries, before they are freed.
  void PruneRegistries();
  static bool Findable(const Component& c) {
    return !c.pendingDestroy_ && !c.IsDestroyed() && c.owner_->activeInHierarchy_ && !c.owner_->pendingDestroy_;
  }

  void Register(SceneObject& object);
  /// Keeps activeObjects_ up with the object's activeInHierarchy.
  void NoteActivation(SceneObject& object);
  void RegisterComponent(Component& component);
  /// Puts the behaviour on the lists its state calls for, and takes it off
  /// the others: called whenever its enabled flag, its object's activation,
  /// its start or its destruction changes.
  void Relist(Behaviour& behaviour);
  /// Where a behaviour of that order is, or would go, in one of those lists.
  static std::vector<Behaviour*>::iterator LowerBound(std::vector<Behaviour*>& list, uint64_t order);
  void RunStarts();
  /// Calls `hook` on the behaviours of `list` (the started, enabled and
  /// active ones), in creation order; one switched on during the walk is
  /// called if it comes after the last one called, one switched off is not.
  /// Those whose hook is the default (flag `unused`) leave the list.
  void RunHook(std::vector<Behaviour*>& list, void (Behaviour::*hook)(), unsigned char unused);
  void ProcessDestroys();
  void DestroyNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void WakeBuiltObjects();
  void Clear(bool keepPersistent);

  PreferenceStore& prefs_;
  SceneSession session_;  // before the objects: it outlives them
  Time time_;
  Scheduler scheduler_{time_};
  RoutineRunner routines_{time_};
  Random random_;
  Random effectsRandom_;
  bool drawn_ = true;
  Layers layers_;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  std::vector<SceneObject*> activeObjects_;            // those active in the hierarchy, creation order
  std::vector<Behaviour*> behaviours_;                 // creation order
  // The behaviours each per-frame hook has work for: started, enabled, on
  // an active object, and not known to leave the hook as it is (most
  // override only some of the three). Then those enabled and active that
  // await their Start. All in creation order (Behaviour::order_), kept as
  // behaviours are switched on and off, so that a frame never walks the
  // switched-off ones (pooled spares).
  std::vector<Behaviour*> updaters_;
  std::vector<Behaviour*> lateUpdaters_;
  std::vector<Behaviour*> guiUsers_;
  std::vector<Behaviour*> pendingStarts_;
  uint64_t nextBehaviourOrder_ = 0;
  uint64_t listsVersion_ = 0;  // moves whenever a behaviour joins or leaves a list
  std::vector<SceneObject*> unborn_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<FrameSystem*> systems_;
  std::vector<void*> services_;                // by TypeSlot
  // By TypeSlot; each made on the first search for its type, and held by
  // pointer so that one made while another is walked moves nothing.
  mutable std::vector<std::unique_ptr<TypeRegistry>> registries_;
  Builder builder_;
  Builder requestedLoad_;
  uint64_t nextCreationIndex_ = 0;
  uint64_t structureVersion_;
  uint64_t transformVersion_ = 0;
  int buildDepth_ = 0;
  float physicsAccumulator_ = 0;
  Scene* previousCurrent_ = nullptr;
};

}  // namespace engine
