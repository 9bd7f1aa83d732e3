/*
 * Draws a fade by moving the alpha of a single-colour image from 0 to 1 and back in a coroutine,
 * then destroys the canvas that held it. Awake makes that canvas and puts it in the session slot
 * that Canvas() returns, which all instances share. Awake must therefore have run before a fade
 * starts, since RunFade ends at once when the slot is empty.
 */
#include "screens/ui_kit/fade_transition.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/ui_kit/solid_color_image.h"

namespace Kivo::UI {

const engine::TypeInfo& FadeTransition::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<FadeTransition>("Kivo.UI.FadeTransition").Base(engine::Behaviour::Type());
  return info;
}

engine::Ref<engine::SceneObject>& FadeTransition::Canvas() const {
  return scene().session().Get<TransitionCanvas>().canvas;
}

void FadeTransition::Awake() {
  engine::SceneObject& made = scene().CreateObject(const_nameCanvas);
  made.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  scene().DontDestroyOnLoad(made);
  Canvas() = &made;
}

void FadeTransition::StartFade(float duration, engine::Color fadeColor) { StartRoutine(RunFade(duration, fadeColor)); }

void FadeTransition::LoadLevel(float duration, engine::Color color) {
  engine::SceneObject& transition = engine::Scene::Current().CreateObject("Transition");
  FadeTransition& fade = transition.AddComponent<FadeTransition>();
  fade.StartRoutine(fade.RunFade(duration, color));
  // Under the persistent canvas, the object that runs the routine stays with it across scene
  // loads.
  transition.SetParent(fade.Canvas().Get(), false);
  transition.SetAsLastSibling();
}

engine::Routine FadeTransition::RunFade(float duration, engine::Color fadeColor) {
  const engine::Ref<engine::SceneObject>& canvas = Canvas();
  if (!canvas) co_return;  // this instance's fade has already ended
  engine::SceneObject& made = scene().CreateObject("", canvas.Get());
  engine::Image& image = made.AddComponent<engine::Image>();
  FillWithSolidColor(image, fadeColor);
  image.SetRenderedAlpha(0);
  made.transform().SetLocalScale({1, 1, 1});
  engine::UiRect(made).SetSize(engine::UiRect(*canvas).size());
  made.SetAsFirstSibling();
  overlay = &made;
  // Held as a Ref and tested at each use, since the image can be gone when the routine wakes from
  // a co_await.
  const engine::Ref<engine::Image> shown = &image;

  // The fade advances with scaled time and holds each end for one frame.
  float time = 0;
  const float halfDuration = duration * 0.5f;
  // With a duration of 1 and frames of 0.1 s, halfDuration is 0.5 and the first step gives k =
  // 0.2: alpha 0.2 on the way in, 0.8 on the way out. The clamp keeps a long frame from
  // overshooting. A duration of 0 skips both loops, so the division never meets a zero half.
  auto step = [&](bool in) {
    time += scene().time().deltaTime();
    const float k = engine::Clamp(time / halfDuration, 0.0f, 1.0f);
    if (shown) shown->SetRenderedAlpha(in ? k : 1 - k);
  };
  while (time < halfDuration) {
    step(true);
    co_await engine::EndOfFrame();
  }
  if (shown) shown->SetRenderedAlpha(1);
  co_await engine::EndOfFrame();
  time = 0;
  while (time < halfDuration) {
    step(false);
    co_await engine::EndOfFrame();
  }
  if (shown) shown->SetRenderedAlpha(0);
  co_await engine::EndOfFrame();
  if (canvas) scene().Destroy(*canvas);
}

}  // namespace Kivo::UI
