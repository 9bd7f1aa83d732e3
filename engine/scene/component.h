// Components and behaviours: the parts a scene object is made of.
//
// A Component belongs to one scene object for its whole life. A Behaviour adds
// an enabled flag and the lifecycle hooks, called by the scene by this
// contract:
// - Awake once, when the object is first active in the hierarchy (at once on
//   AddComponent if it already is), followed by OnEnable if enabled;
// - Start once, before the behaviour's first Update;
// - OnDisable whenever it stops being active and enabled;
// - OnDestroy at destruction (if it was awoken).
// Switching the object off stops the behaviour's routines; its scheduled
// operations keep their schedule until the object is destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/time/routine.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;

class Component : public Object, public Reflected {
  ENGINE_REFLECTED
 public:
  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  /// Active in the hierarchy and, for a behaviour, enabled.
  virtual bool IsActiveAndEnabled() const;

 protected:
  Component() = default;
  /// Engine components register with their systems here; called once the
  /// component is attached, before Awake.
  virtual void OnAttached() {}
  /// Called just before the component is destroyed, after OnDestroy.
  virtual void OnDetached() {}
  /// Called when the scene renews the object (Scene::Renew): a component
  /// kept on a system's list in the order made moves to its end.
  virtual void OnRenewed() {}
  /// Called once its object's tree is built (by a template or a scene
  /// builder), before anything in it wakes, awake or not: a component
  /// readies here what it would otherwise make on first use.
  virtual void OnValidate() {}
  /// Marks the component awoken; a behaviour also runs its Awake.
  virtual void AwakeInternal() { awoken_ = true; }
  bool awoken_ = false;

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Behaviour;
  SceneObject* owner_ = nullptr;
  bool pendingDestroy_ = false;
  bool isBehaviour_ = false;  // set by Behaviour, so the scene tells them apart without a cast
};

class Behaviour : public Component {
  ENGINE_REFLECTED
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const override;

  /// Runs `operation`, one of this behaviour's operations listed in its
  /// reflection table, after `delay` seconds of scaled time
  /// (`Schedule(&PlayerControl::MoveRight, 0.5f)`). The schedule goes by the
  /// name the table lists it under, and so do cancelling and asking.
  template <class T>
  void Schedule(void (T::*operation)(), float delay) {
    ScheduleByName(ListedName(operation), delay, -1);
  }
  /// Runs it after `delay` seconds and then every `interval` seconds.
  template <class T>
  void ScheduleRepeating(void (T::*operation)(), float delay, float interval) {
    ScheduleByName(ListedName(operation), delay, interval);
  }
  template <class T>
  void CancelScheduled(void (T::*operation)()) {
    CancelScheduledByName(ListedName(operation));
  }
  void CancelAllScheduled();
  template <class T>
  bool IsScheduled(void (T::*operation)()) const {
    return IsScheduledByName(ListedName(operation));
  }

  /// Starts a routine on this behaviour; it runs at once until its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  Behaviour() { isBehaviour_ = true; }
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The hooks the scene calls every frame: left as they are, they tell the
  // scene on their first call that this behaviour needs no such call again.
  virtual void Update() { unused_ |= kUpdate; }
  virtual void LateUpdate() { unused_ |= kLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnGui() { unused_ |= kOnGui; }

 private:
  friend class SceneObject;
  friend class Scene;
  void AwakeInternal() override;
  /// The name `operation` goes by in this behaviour's table (stops the
  /// program when the table does not list it).
  template <class T>
  const std::string& ListedName(void (T::*operation)()) const {
    static_assert(std::is_base_of_v<Behaviour, T>, "a behaviour schedules operations of its own");
    return GetType().OperationName(operation);
  }
  void ScheduleByName(const std::string& operation, float delay, float repeatInterval);
  void CancelScheduledByName(const std::string& operation);
  bool IsScheduledByName(const std::string& operation) const;
  bool enabled_ = true;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  enum : unsigned char { kUpdate = 1, kLateUpdate = 2, kOnGui = 4, kHooks = 7, kAwaitingStart = 8 };
  unsigned char unused_ = 0;     // per-frame hooks not overridden
  unsigned char listed_ = 0;     // the scene's lists it is on: a hook's, or those awaiting Start
  uint64_t order_ = 0;           // when it joined the scene: the order of every list
};

}  // namespace engine
