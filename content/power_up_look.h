// What makes a running power-up plain to see, beside the display's own
// tint and title: the power-up's own screen border (frost, flames or
// sparkles, picked by the title showing) and a bar with the seconds left,
// which empties as the power-up runs out. It follows the power-up display
// and hides with it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace engine
class EffectUi;

namespace content {

class PowerUpLook : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  struct Look {
    std::shared_ptr<engine::Sprite> title;   // the display's title picture of the power-up
    std::shared_ptr<engine::Sprite> border;  // its screen border
    engine::Color color = engine::Color::White();  // its bar
  };
  engine::Ref<EffectUi> display;
  std::vector<Look> looks;
  /// The bar's root (shown while a power-up runs), its fill, scaled along x
  /// from 1 (full) to 0, and the seconds left.
  engine::Ref<engine::SceneObject> bar;
  engine::Ref<engine::SceneObject> fill;
  engine::Ref<engine::TextMesh> seconds;

  /// The part of the power-up still to run, 0..1.
  float remaining() const { return length_ > 0 ? std::max(0.0f, 1 - elapsed_ / length_) : 0; }

 protected:
  void LateUpdate() override;

 private:
  engine::Color tint_ = engine::Color::White();
  float length_ = 0, elapsed_ = 0, lastTime_ = 0;
};

}  // namespace content
