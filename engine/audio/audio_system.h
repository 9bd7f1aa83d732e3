// The audio output of the game: loads clips, plays them through its backend
// on the music or the effects bus, holds each bus's volume (the mixer: a
// change reaches the sounds already playing) and the global pause of all
// audio (the sound on/off switch). The runtime owns it and provides it as a
// scene service; audio sources reach it there.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_bus.h"

namespace engine {

/// The largest sound file loaded: the longest packed music is a few MiB.
constexpr size_t kMaxClipFileBytes = 64u << 20;

class AudioSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

  /// Loads a WAV or Ogg Vorbis file as a clip named `name`; nullptr when it
  /// cannot, with the reason in `error`, or in a log line when the caller
  /// does not take it.
  std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name,
                                      std::string* error = nullptr);

  /// The global pause: while set, every sound is held, new ones included.
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  /// From 0 to 1 (default 1); multiplies every sound of the bus.
  float busVolume(AudioBus bus) const { return busVolumes_[static_cast<size_t>(bus)]; }
  /// Clamped to 0..1; applies to the bus's sounds that are playing too.
  void SetBusVolume(AudioBus bus, float volume);

  /// Starts a clip on a bus at the source's `volume`; 0 when it cannot.
  AudioBackend::Voice Play(const AudioClip& clip, bool loop, float volume, AudioBus bus);
  /// The source's own volume of a playing sound, from 0 to 1.
  void SetVolume(AudioBackend::Voice voice, float volume);
  void Stop(AudioBackend::Voice voice);

  AudioBackend& backend() { return *backend_; }

 private:
  struct Playing {
    AudioBackend::Voice voice;
    AudioBus bus;
    float volume;  // the source's, before the bus's
  };
  float Mixed(const Playing& p) const { return p.volume * busVolume(p.bus); }

  std::unique_ptr<AudioBackend> backend_;
  bool paused_ = false;
  std::array<float, kAudioBusCount> busVolumes_{1, 1};
  std::vector<Playing> playing_;  // the sounds started and not seen to end; storage reused
};

}  // namespace engine
