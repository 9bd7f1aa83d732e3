// A sound emitter on a scene object: plays its clip once or looping, at a
// volume, and can start by itself whenever it is switched on ("play when
// switched on"). Switching it off stops the sound. It plays through the
// scene's AudioSystem on its bus (music or effects), so the bus's volume
// and the global pause hold it like every other sound.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_bus.h"
#include "engine/scene/component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Behaviour {
  ENGINE_REFLECTED
 public:
  std::shared_ptr<AudioClip> clip;
  /// Read when the sound starts.
  bool loop = false;
  /// Starts the clip whenever the source is switched on (enabled and active).
  bool playOnAwake = true;
  /// Read when the sound starts.
  AudioBus bus = AudioBus::Effects;

  float volume() const { return volume_; }
  /// From 0 to 1; applies to the sound that is playing too.
  void SetVolume(float volume);

  /// Starts the clip from its beginning (stopping the sound it played before).
  void Play();
  void Stop();
  /// True from Play until the clip ends or is stopped; a paused sound still plays.
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSystem* Audio() const;

  float volume_ = 1;
  AudioBackend::Voice voice_ = 0;
};

}  // namespace engine
