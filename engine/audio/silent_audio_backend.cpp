#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

namespace engine {

std::unique_ptr<DecodedSound> SilentAudioBackend::Decode(const std::vector<uint8_t>&, std::string*) {
  return std::make_unique<DecodedSound>();  // the length, read from the headers, is all it needs
}

double SilentAudioBackend::PlayedTime() const { return (paused_ ? pausedAt_ : clock_()) - pausedTotal_; }

AudioBackend::Voice SilentAudioBackend::Play(const AudioClip& clip, bool loop, float) {
  // Forget the sounds that ended, so a long run keeps only the live ones.
  std::erase_if(voices_, [this](const Sound& s) { return Finished(s); });
  const Voice voice = nextVoice_++;
  voices_.push_back({voice, PlayedTime(), clip.length(), loop});
  return voice;
}

void SilentAudioBackend::Stop(Voice voice) {
  std::erase_if(voices_, [voice](const Sound& s) { return s.voice == voice; });
}

bool SilentAudioBackend::IsPlaying(Voice voice) const {
  for (const Sound& s : voices_)
    if (s.voice == voice) return !Finished(s);
  return false;
}

void SilentAudioBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  if (paused) pausedAt_ = clock_(); else pausedTotal_ += clock_() - pausedAt_;
  paused_ = paused;
}

}  // namespace engine
