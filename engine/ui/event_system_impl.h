// Template parts of event_system.h: finding and calling event handlers.
#pragma once

#include <array>
#include <cstddef>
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
  // Every receiver is found before any is called (a handler may change the
  // object's components); the first few are kept without a heap list.
  constexpr size_t kKeptInline = 8;
  std::array<Ref<Component>, kKeptInline> first;
  std::vector<Ref<Component>> more;
  size_t count = 0;
  for (const auto& c : object->components())
    if (detail::Receives(ComponentCast<H>(c.get()), c.get())) {
      if (count < kKeptInline) first[count] = c.get();
      else more.emplace_back(c.get());
      ++count;
    }
  const auto deliver = [&](const Ref<Component>& r) {
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) call(*ComponentCast<H>(c));
  };
  for (size_t i = 0; i < count && i < kKeptInline; ++i) deliver(first[i]);
  for (const Ref<Component>& r : more) deliver(r);
  return count > 0;
}

}  // namespace engine
