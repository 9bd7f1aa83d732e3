// The backend of a real sound device, through SDL_mixer: every clip is
// decoded into the device's format at load and played on a mixer channel.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  /// Opens the sound device; nullptr with the reason in `error` when there is none.
  static std::unique_ptr<SdlMixerBackend> Open(std::string* error);
  ~SdlMixerBackend() override;

  std::unique_ptr<DecodedSound> Decode(const std::vector<uint8_t>& bytes, std::string* error) override;
  Voice Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;
  void SetPaused(bool paused) override;

 private:
  SdlMixerBackend() = default;
  /// The channel a voice still owns, or -1 once another sound took it.
  int ChannelOf(Voice voice) const;

  // A voice is its channel and the serial of the sound started there, so a
  // stale voice never speaks for a later sound on the same channel.
  std::vector<uint64_t> serials_;
  uint64_t nextSerial_ = 1;
  bool paused_ = false;
};

}  // namespace engine
