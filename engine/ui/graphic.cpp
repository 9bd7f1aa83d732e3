/*
 * Keeps a graphic's rendered alpha and blends it into the colour it draws with. CrossFadeAlpha
 * records both ends of a linear fade, and Update moves along it each frame. The fade runs until it
 * arrives or SetRenderedAlpha stops it.
 */
#include "engine/ui/graphic.h"

#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& UIBehaviour::Type() {
  static const TypeInfo info = TypeInfo::Describe<UIBehaviour>("engine.UIBehaviour").Base(Behaviour::Type());
  return info;
}

const TypeInfo& Graphic::Type() {
  static const TypeInfo info = TypeInfo::Describe<Graphic>("engine.Graphic")
                                   .Base(UIBehaviour::Type())
                                   .Field("raycastTarget", &Graphic::raycastTarget);
  return info;
}

// Called for its side effect: a missing RectTransform is added.
void Graphic::Awake() { UiRect(gameObject()); }

RectTransform& Graphic::rectTransform() { return UiRect(gameObject()); }

void Graphic::SetRenderedAlpha(float alpha) {
  renderedAlpha_ = Clamp(alpha, 0.0f, 1.0f);
  fading_ = false;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  alpha = Clamp(alpha, 0.0f, 1.0f);
  // Update divides by the duration, so zero must not get past here.
  if (duration <= 0) {
    SetRenderedAlpha(alpha);
    return;
  }
  fading_ = true;
  fadeRealTime_ = ignoreTimeScale;
  // Starting from the current alpha keeps a replaced fade from jumping.
  fadeFrom_ = renderedAlpha_;
  fadeTo_ = alpha;
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
}

void Graphic::Update() {
  if (!fading_) return;
  const Time& t = scene().time();
  fadeElapsed_ += fadeRealTime_ ? t.unscaledDeltaTime() : t.deltaTime();
  // Clamped so that a long frame lands on fadeTo_: 0.6 s of a 0.5 s fade gives 1.
  const float k = Clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
  renderedAlpha_ = Lerp(fadeFrom_, fadeTo_, k);
  if (k >= 1) fading_ = false;
}

Color Graphic::drawColor() const {
  Color c = color * tint_;
  c.a *= renderedAlpha_;
  return c;
}

}  // namespace engine
