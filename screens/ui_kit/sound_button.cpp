/*
 * The audio system's pause flag is the state that counts here; the picture and the preference
 * follow it. ClickSound flips the flag and CheckSound copies it to both, while OnEnable goes the
 * other way and sets the flag from the preference.
 */
#include "screens/ui_kit/sound_button.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

const engine::TypeInfo& SoundButton::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<SoundButton>("SoundButton")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("CheckSound", &SoundButton::CheckSound)
                                           .Operation("ClickSound", &SoundButton::ClickSound);
  return info;
}

engine::AudioSystem* SoundButton::Audio() {
  engine::AudioSystem* audio = scene().Service<engine::AudioSystem>();
  if (!audio && !reportedNoAudio_) {
    reportedNoAudio_ = true;
    engine::Log::Error("SoundButton '" + gameObject().name() + "': the scene has no audio, so sound cannot be switched");
  }
  return audio;
}

void SoundButton::OnEnable() {
  engine::AudioSystem* audio = Audio();
  if (!audio) return;
  // The key's presence decides, not its value. This has to come before CheckSound, which would
  // otherwise add or delete the key to match the old flag and lose the stored choice.
  audio->SetPaused(scene().prefs().HasKey(const_keySound));
  CheckSound();
}

void SoundButton::CheckSound() {
  engine::AudioSystem* audio = Audio();
  if (!audio) return;
  engine::PreferenceStore& prefs = scene().prefs();
  const bool off = audio->paused();
  shownOff_ = off;
  if (imaButton) imaButton->sprite = off ? unSound : sound;
  // The store is written only when it disagrees with the flag, so a check that finds nothing
  // changed leaves it alone.
  if (off && !prefs.HasKey(const_keySound)) prefs.SetInt(const_keySound, 1);
  if (!off && prefs.HasKey(const_keySound)) prefs.DeleteKey(const_keySound);
}

void SoundButton::LateUpdate() {
  const engine::AudioSystem* audio = scene().Service<engine::AudioSystem>();
  if (audio && audio->paused() != shownOff_) CheckSound();
}

void SoundButton::ClickSound() {
  engine::AudioSystem* audio = Audio();
  if (!audio) return;
  audio->SetPaused(!audio->paused());
  CheckSound();
}
