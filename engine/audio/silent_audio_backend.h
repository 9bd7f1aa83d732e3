// The backend without a sound device: nothing is heard, but every sound is
// "playing" for its clip's length (forever when looping), counted on the
// clock it is given and held while audio is paused. Game logic that waits
// for a sound to end behaves as with a device; on the scene's clock a
// headless run stays exactly repeatable.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  /// `clock` gives real (unscaled) seconds, as a sound device would play them.
  explicit SilentAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

  std::unique_ptr<DecodedSound> Decode(const std::vector<uint8_t>& bytes, std::string* error) override;
  Voice Play(const AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice, float) override {}
  void SetPaused(bool paused) override;

 private:
  struct Sound {
    Voice voice;
    double startedAt;  // on the played-time clock
    double length;
    bool loop;
  };
  /// Seconds the output has been running, pauses left out.
  double PlayedTime() const;
  bool Finished(const Sound& s) const { return !s.loop && PlayedTime() - s.startedAt >= s.length; }

  std::function<double()> clock_;
  std::vector<Sound> voices_;  // the live ones, few; the storage is reused
  Voice nextVoice_ = 1;
  bool paused_ = false;
  double pausedAt_ = 0;
  double pausedTotal_ = 0;
};

}  // namespace engine
