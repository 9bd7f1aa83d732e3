/*
 * Connects components to their scene: lookups go through the owning object, and a behaviour hands
 * its scheduling and routine calls to the scene's scheduler and routines with itself as the key,
 * so everything it started can later be stopped by owner. Switching a behaviour on or off first
 * updates the scene's lists and then runs the matching hook.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

const TypeInfo& Component::Type() {
  static const TypeInfo info = TypeInfo::Describe<Component>("engine.Component");
  return info;
}

const TypeInfo& Behaviour::Type() {
  static const TypeInfo info = TypeInfo::Describe<Behaviour>("engine.Behaviour").Base(Component::Type());
  return info;
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
bool Component::IsActiveAndEnabled() const { return owner_->activeInHierarchy(); }

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::AwakeInternal() {
  Component::AwakeInternal();
  Awake();
}

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The scene's records change before any hook runs, so a hook that switches behaviours itself
  // works on lists that already match the flag.
  scene().NoteStructureChange(&gameObject());
  scene().Relist(*this);
  if (!gameObject().activeInHierarchy() || !awoken_) return;
  if (on && !onEnableCalled_) {
    // Set before the call: if OnEnable switches the behaviour off again, the nested SetEnabled
    // finds the flag true and runs OnDisable, keeping the two hooks paired.
    onEnableCalled_ = true;
    OnEnable();
  } else if (!on && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

void Behaviour::ScheduleByName(const std::string& operation, float delay, float repeatInterval) {
  scene().scheduler().Add(*this, operation, delay, repeatInterval);
}

void Behaviour::CancelScheduledByName(const std::string& operation) { scene().scheduler().Cancel(*this, operation); }
void Behaviour::CancelAllScheduled() { scene().scheduler().CancelAll(*this); }
bool Behaviour::IsScheduledByName(const std::string& operation) const {
  return scene().scheduler().IsScheduled(*this, operation);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!gameObject().activeInHierarchy()) {
    Log::Error("A routine cannot start on " + GetType().FullName() + " because '" + gameObject().name() +
               "' is inactive");
    return {};
  }
  return scene().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { scene().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { scene().routines().StopAll(*this); }

}  // namespace engine
