/*
 * Links a slider, a mixer bus and a stored percentage. The slider and the mixer work with
 * fractions, the store with whole numbers up to kFullVolume. Enabling loads the slider from the
 * store, Changed passes the slider to the mixer, Released writes it to the store, and LateUpdate
 * keeps the figure current.
 */
#include "screens/settings/volume_setting.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/flow/player_settings.h"

const engine::TypeInfo& VolumeSetting::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<VolumeSetting>("VolumeSetting")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Changed", &VolumeSetting::Changed)
                                           .Operation("Released", &VolumeSetting::Released);
  return info;
}

void ApplyStoredVolumes(const engine::PreferenceStore& prefs, engine::AudioSystem& audio) {
  audio.SetBusVolume(engine::AudioBus::Music, static_cast<float>(StoredVolume(prefs, kMusicVolumeKey)) / kFullVolume);
  audio.SetBusVolume(engine::AudioBus::Effects,
                     static_cast<float>(StoredVolume(prefs, kEffectsVolumeKey)) / kFullVolume);
}

// Rounds to the nearest whole number, so a product that lands at 69.99 gives 70 and not 69.
// Without a slider it reports full volume.
int VolumeSetting::Percent() const {
  const engine::Slider* s = slider.Get();
  return s ? static_cast<int>(std::lround(s->value() * kFullVolume)) : kFullVolume;
}

void VolumeSetting::OnEnable() {
  if (!key) {
    engine::Log::Error("VolumeSetting '" + gameObject().name() + "' has no preference key");
    return;
  }
  if (engine::Slider* s = slider.Get()) s->SetValue(static_cast<float>(StoredVolume(scene().prefs(), key)) / kFullVolume);
}

// The bus gets the rounded percentage, not the raw slider value, so what is heard matches what
// Released will store.
void VolumeSetting::Changed() {
  if (engine::AudioSystem* audio = scene().Service<engine::AudioSystem>())
    audio->SetBusVolume(bus, static_cast<float>(Percent()) / kFullVolume);
}

void VolumeSetting::Released() {
  if (key) scene().prefs().SetInt(key, Percent());
}

void VolumeSetting::LateUpdate() {
  engine::Text* text = figure.Get();
  if (!text) return;
  const engine::AudioSystem* audio = scene().Service<engine::AudioSystem>();
  std::string shown = audio && audio->paused() ? "MUTED" : std::to_string(Percent()) + "%";
  if (text->text != shown) text->text = std::move(shown);
}
