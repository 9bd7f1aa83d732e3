// The audio output of the game: loads clips, plays them through its backend
// and holds the global pause of all audio (the sound on/off switch). The
// runtime owns it and provides it as a scene service; audio sources reach
// it there.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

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

  AudioBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<AudioBackend> backend_;
  bool paused_ = false;
};

}  // namespace engine
