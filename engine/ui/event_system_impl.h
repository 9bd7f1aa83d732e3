// Template parts of event_system.h: finding and calling event handlers.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace detail {

inline bool Receives(const void* handler, Component* component) {
  return handler && component->IsActiveAndEnabled();
}

}  // namespace detail

template <class H>
SceneObject* FindHandlerObject(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (detail::Receives(ComponentCast<H>(c.get()), c.get()) && !c->IsDestroyed()) return o;
  }
  return nullptr;
}

template <class H, class F>
bool ExecuteOn(SceneObject* object, F&& call) {
  if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return false;
  std::vector<Ref<Component>> receivers;
  for (const auto& c : object->components())
    if (detail::Receives(ComponentCast<H>(c.get()), c.get())) receivers.emplace_back(c.get());
  for (auto& r : receivers)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) call(*ComponentCast<H>(c));
  return !receivers.empty();
}

}  // namespace engine
