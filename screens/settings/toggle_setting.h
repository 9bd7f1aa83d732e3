// An on/off row of the settings panel: a button whose caption says ON or
// OFF, stored under the row's key as 1 or 0 (keys of player_settings.h and
// motion_preference.h). A stored value other than 0 or 1 reads as the
// default. Readers take the stored value as they need it, so a change
// applies at once.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
struct Sprite;
class Text;
}  // namespace engine

class ToggleSetting : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The preference it is stored under.
  const char* key = nullptr;
  bool defaultOn = false;
  engine::Ref<engine::Text> caption;
  engine::Ref<engine::Image> face;
  std::shared_ptr<engine::Sprite> onFace;
  std::shared_ptr<engine::Sprite> offFace;

  bool isOn() const;
  /// Wired to the button's click: flips the setting and stores it.
  void Toggle();

 protected:
  void OnEnable() override { Show(); }

 private:
  void Show();
};
