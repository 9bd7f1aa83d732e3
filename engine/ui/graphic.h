// UI graphics: elements of a canvas that draw (images, texts). A graphic has
// a colour, a tint that its selectable sets (pressed, disabled), and a
// rendered alpha apart from its colour: the alpha that cross-fades act on,
// over a duration of scaled time or of real time (a real-time fade runs
// while the time scale is 0). The drawn colour is colour x tint, with the
// rendered alpha multiplied in. Raycast targets are what pointers hit.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/quad_sink.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

class FontLibrary;
class RectTransform;

/// The base of the UI's behaviours.
class UIBehaviour : public Behaviour {
  ENGINE_REFLECTED
};

/// What a graphic draws with.
struct UiDrawContext {
  QuadSink& sink;
  FontLibrary* fonts;
  const Texture& white;  // a 1 x 1 white texture for plain rectangles
};

class Graphic : public UIBehaviour {
  ENGINE_REFLECTED
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform& rectTransform();
  float renderedAlpha() const { return renderedAlpha_; }
  /// Sets the rendered alpha at once, ending a running fade.
  void SetRenderedAlpha(float alpha);
  /// Fades the rendered alpha to `alpha` over `duration` seconds, of real
  /// time when `ignoreTimeScale`; a new fade replaces a running one.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  bool isFading() const { return fading_; }

  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  /// The colour it draws with.
  Color drawColor() const;

  virtual void DrawGraphic(UiDrawContext& context) = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float renderedAlpha_ = 1;
  Color tint_ = Color::White();
  bool fading_ = false;
  bool fadeRealTime_ = false;
  float fadeFrom_ = 1, fadeTo_ = 1, fadeDuration_ = 0, fadeElapsed_ = 0;
};

}  // namespace engine
