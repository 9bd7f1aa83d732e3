// Kivo::UI::FadeTransition: a full-screen colour fade, to the colour over
// half the duration (scaled time) and back over the other half, drawn on a
// canvas of its own ("TransitionUI") above every other canvas. The canvas
// survives scene loads while the fade runs and is destroyed when it ends,
// so one instance runs one fade; LoadLevel makes a fresh instance per fade.
// One fade runs at a time: the scene's TransitionCanvas is the latest
// instance's.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Kivo::UI {

/// The transition canvas of the latest instance, kept in the scene's session.
struct TransitionCanvas {
  engine::Ref<engine::SceneObject> canvas;
};

class FadeTransition : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_nameCanvas = "TransitionUI";
  /// Above every canvas the screens use.
  static constexpr int kSortingOrder = 32767;

  void StartFade(float duration, engine::Color fadeColor);
  /// A new "Transition" object under a new transition canvas, running a
  /// fade of `duration` seconds to `color` and back.
  static void LoadLevel(float duration, engine::Color color);
  engine::Routine RunFade(float duration, engine::Color fadeColor);

  engine::SceneObject* overlayObject() const { return overlay.Get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::SceneObject>& Canvas() const;

  engine::Ref<engine::SceneObject> overlay;
};

}  // namespace Kivo::UI
