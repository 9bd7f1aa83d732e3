/*
 * Refuses presses that began too soon after a guard was enabled or shown again, by comparing their
 * start with shownAt_.
 */
#include "engine/ui/press_guard.h"

#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

const TypeInfo& PressGuard::Type() {
  static const TypeInfo info = TypeInfo::Describe<PressGuard>("engine.PressGuard")
                                   .Base(Behaviour::Type())
                                   .Field("settleSeconds", &PressGuard::settleSeconds);
  return info;
}

// With 0.6 to settle and a panel enabled at 10.0, a press begun at 10.5 is refused however late it
// is released; one begun at 10.7 is taken.
void PressGuard::OnEnable() { shownAt_ = scene().time().unscaledTime(); }

bool PressGuard::AdmitsPressOn(const SceneObject* target, double pressBegan) {
  // One refusal anywhere up the chain is enough.
  for (const SceneObject* o = target; o; o = o->parent())
    for (const auto& c : o->components())
      if (const auto* guard = ComponentCast<PressGuard>(c.get());
          guard && guard->IsActiveAndEnabled() && !guard->Admits(pressBegan))
        return false;
  return true;
}

void PressGuard::SeenAgain(Scene& scene) {
  const double now = scene.time().unscaledTime();
  scene.ForEachObjectOfType<PressGuard>([now](PressGuard* guard) {
    if (guard->IsActiveAndEnabled()) guard->shownAt_ = now;
  });
}

}  // namespace engine
