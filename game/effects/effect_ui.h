// The power-up display: a coloured glow, the power-up's title picture, a
// start sound and, near the end, a closing animation and an end sound. It
// counts whole seconds itself and hides when its countdown runs out, or at
// once on a bomb, the end of a game or the way home. The closing animation
// blinks, so it is left out for a player who asked for reduced motion.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

/// The look of one power-up.
struct ColorCombo {
  engine::Color color = engine::Color::White();
  std::shared_ptr<engine::Sprite> sprite;
};

class EffectUi : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  std::vector<ColorCombo> effectColor;  // 1: double score, 2: freeze, 3: frenzy
  engine::Ref<engine::SpriteRenderer> render;
  engine::Ref<engine::Animator> anima;
  int timeDelayDestroy = 3;
  int timeAudioEnd = 2;
  engine::Ref<engine::SpriteRenderer> textCombo;
  std::shared_ptr<engine::AudioClip> clipStart;
  std::shared_ptr<engine::AudioClip> clipEnd;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::SceneObject> doubleScore;
  float time = 0;

  void DoubleScore();
  void Freeze();
  void Frenzy();
  void StartEffect(int effect, int timeEffect);
  void StopEffect();

 protected:
  void Awake() override;

 private:
  engine::Routine CountDown();
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
  static int PowerUpSeconds();
};
