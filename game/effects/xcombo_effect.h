// The coin-multiplier badge of the play screen: shows the picture of the
// chain tier reached, and hides when the chain breaks or a game starts.
#pragma once

#include <memory>

#include "engine/core/callback_list.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
struct Sprite;
class Image;
class Animation;
}  // namespace engine

class XcomboEffect : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::Image> badge;
  engine::Ref<engine::Animation> anima;
  bool isCombo = false;
  engine::CallbackList<> ComboAction;
  engine::CallbackList<> NoneComboAction;

  void Play(std::shared_ptr<engine::Sprite> sprite);
  void DePlay();

 protected:
  void Awake() override;
};
