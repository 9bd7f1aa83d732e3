// The sound on/off toggle. It drives the engine's global audio pause and
// remembers the choice across starts: the preference "sound" (always 1) is
// present while sound is off. Switching any sound button on applies the
// stored choice to the whole game, and each button follows a switch made by
// another (home's and the settings panel's).
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSystem;
class Image;
struct Sprite;
}  // namespace engine

class SoundButton : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_keySound = "sound";

  engine::Ref<engine::Image> imaButton;
  /// Shown while sound is on.
  std::shared_ptr<engine::Sprite> sound;
  /// Shown while sound is off.
  std::shared_ptr<engine::Sprite> unSound;

  /// Shows the picture of the current state and stores it.
  void CheckSound();
  /// Flips the global audio pause; wired to the button's click.
  void ClickSound();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  /// The scene's audio, or null with an error line (once per button).
  engine::AudioSystem* Audio();
  bool reportedNoAudio_ = false;
  bool shownOff_ = false;
};
