/*
 * Gives a scene object one sound at a time, tracked by the voice number that the scene's
 * AudioSystem returns. Play replaces the current voice and Stop gives it up; switching the
 * component on or off calls them in turn. A voice number stays stored after its clip runs out, so
 * whether it still sounds is asked of the backend.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"

namespace engine {

const TypeInfo& AudioSource::Type() {
  static const TypeInfo info = TypeInfo::Describe<AudioSource>("engine.AudioSource")
                                   .Base(Behaviour::Type())
                                   .Operation("Play", &AudioSource::Play)
                                   .Operation("Stop", &AudioSource::Stop)
                                   .Field("loop", &AudioSource::loop)
                                   .Field("playOnAwake", &AudioSource::playOnAwake)
                                   .Property("volume", &AudioSource::volume, &AudioSource::SetVolume);
  return info;
}

AudioSystem* AudioSource::Audio() const { return scene().Service<AudioSystem>(); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* audio = voice_ ? Audio() : nullptr) audio->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  auto where = [this] { return "AudioSource on '" + gameObject().name() + "'"; };  // made only to log
  if (!IsActiveAndEnabled()) {
    Log::Warning(where() + " cannot play while it is switched off");
    return;
  }
  if (!clip) {
    Log::Warning(where() + " has no clip to play");
    return;
  }
  AudioSystem* audio = Audio();
  if (!audio) {
    Log::Error(where() + " cannot play: the scene has no audio system");
    return;
  }
  // Comes after the checks, so a refused Play leaves the current sound running. Without it the old
  // voice number would be overwritten and that sound could no longer be stopped from here.
  Stop();
  voice_ = audio->Play(*clip, loop, volume_, bus);
}

void AudioSource::Stop() {
  if (voice_ == 0) return;
  if (AudioSystem* audio = Audio()) audio->Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = voice_ ? Audio() : nullptr;
  return audio && audio->backend().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  // Testing the clip first avoids Play's warning for a source that has none yet.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
