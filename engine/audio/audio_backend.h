// Where sound goes: a sound device (SDL_mixer) or nowhere (the silent
// backend of headless runs and machines without a device). A backend plays
// clips on voices that callers name by the number Play returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioBackend {
 public:
  /// Names one playing sound; 0 names none.
  using Voice = uint64_t;

  virtual ~AudioBackend() = default;
  /// Decodes a sound file; nullptr with the reason in `error` when it cannot.
  virtual std::unique_ptr<DecodedSound> Decode(const std::vector<uint8_t>& bytes, std::string* error) = 0;
  /// Starts the clip; 0 with a log line when it cannot.
  virtual Voice Play(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(Voice voice) = 0;
  /// A paused sound is still playing: it resumes where it stopped.
  virtual bool IsPlaying(Voice voice) const = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  /// Holds (or resumes) every sound, including those started while held.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
