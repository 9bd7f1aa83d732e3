// One volume row of the settings panel: a slider over one bus of the mixer
// (music or effects) and the figure beside it. Moving the slider sets the
// bus's volume at once, so the player hears it while choosing; lifting the
// finger stores it (0..100) under the row's key, so that a drag writes the
// store once. While the sound is switched off (the quick mute) the figure
// says MUTED and the slider keeps its value, which is heard again when the
// sound comes back.
#pragma once

#include "engine/audio/audio_bus.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSystem;
class PreferenceStore;
class Slider;
class Text;
}  // namespace engine

class VolumeSetting : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> figure;
  engine::AudioBus bus = engine::AudioBus::Effects;
  /// The preference it is stored under (player_settings.h).
  const char* key = nullptr;

  /// Wired to the slider's value changes: the mixer follows.
  void Changed();
  /// Wired to the slider's release: the value is stored.
  void Released();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  int Percent() const;
};

/// Sets the mixer's music and effects volumes from the stored settings: the
/// scene applies them as it is built.
void ApplyStoredVolumes(const engine::PreferenceStore& prefs, engine::AudioSystem& audio);
