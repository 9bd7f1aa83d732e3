#include "engine/audio/silent_audio_backend.h"

#include <iterator>

namespace engine {

std::unique_ptr<DecodedSound> SilentAudioBackend::Decode(const std::vector<uint8_t>&, std::string*) {
  return std::make_unique<DecodedSound>();  // the length, read from the headers, is all it needs
}

double SilentAudioBackend::PlayedTime() const { return (paused_ ? pausedAt_ : clock_()) - pausedTotal_; }

AudioBackend::Voice SilentAudioBackend::Play(const AudioClip& clip, bool loop, float) {
  // Forget the sounds that ended, so a long run keeps only the live ones.
  for (auto it = voices_.begin(); it != voices_.end();)
    it = Finished(it->second) ? voices_.erase(it) : std::next(it);
  const Voice voice = nextVoice_++;
  voices_[voice] = {PlayedTime(), clip.length(), loop};
  return voice;
}

bool SilentAudioBackend::IsPlaying(Voice voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !Finished(it->second);
}

void SilentAudioBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  if (paused) pausedAt_ = clock_(); else pausedTotal_ += clock_() - pausedAt_;
  paused_ = paused;
}

}  // namespace engine
