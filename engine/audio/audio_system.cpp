/*
 * Loads clips and keeps a list of live sounds, so that volumes can be mixed again while they play.
 * Each entry holds the source's own volume, not the mixed one, so repeated bus changes do not
 * compound.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/clip_length.h"
#include "engine/core/log.h"
#include "files/outside_file.h"

namespace engine {

// Reads, measures, then decodes, and stops at the first failure with null. The reason goes to
// `error` if the caller passed one, otherwise to the log.
std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::filesystem::path& file, std::string name,
                                                 std::string* error) {
  auto fail = [&](const std::string& reason) -> std::shared_ptr<AudioClip> {
    if (error) *error = reason;
    else Log::Error("Audio clip " + file.string() + " cannot be loaded: " + reason);
    return nullptr;
  };
  const files::FileRead read = files::ReadOutsideFile(file, kMaxClipFileBytes);
  if (!read.ok()) return fail("the file " + read.reason);
  const std::vector<uint8_t> bytes(read.bytes.begin(), read.bytes.end());
  std::string reason;
  const auto length = ClipLengthSeconds(bytes, &reason);
  if (!length) return fail(reason);
  auto sound = backend_->Decode(bytes, &reason);
  if (!sound) return fail(reason);
  return std::make_shared<AudioClip>(std::move(name), *length, std::move(sound));
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  backend_->SetPaused(paused);
}

// The volume is stored for sounds started later and applied to those playing on this bus: a source
// at 0.5 on a bus set to 0.4 plays at 0.2.
void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
  busVolumes_[static_cast<size_t>(bus)] = std::clamp(volume, 0.0f, 1.0f);
  for (const Playing& p : playing_)
    if (p.bus == bus) backend_->SetVolume(p.voice, Mixed(p));
}

AudioBackend::Voice AudioSystem::Play(const AudioClip& clip, bool loop, float volume, AudioBus bus) {
  // Forget the sounds that ended, so a long run keeps only the live ones.
  std::erase_if(playing_, [this](const Playing& p) { return !backend_->IsPlaying(p.voice); });
  // Built with voice 0 because Mixed needs the bus and volume before the backend has given a
  // number. A failed start stays 0 and is not listed.
  Playing sound{0, bus, std::clamp(volume, 0.0f, 1.0f)};
  sound.voice = backend_->Play(clip, loop, Mixed(sound));
  if (sound.voice != 0) playing_.push_back(sound);
  return sound.voice;
}

// A voice no longer in the list is ignored.
void AudioSystem::SetVolume(AudioBackend::Voice voice, float volume) {
  for (Playing& p : playing_)
    if (p.voice == voice) {
      p.volume = std::clamp(volume, 0.0f, 1.0f);
      backend_->SetVolume(voice, Mixed(p));
    }
}

void AudioSystem::Stop(AudioBackend::Voice voice) {
  backend_->Stop(voice);
  std::erase_if(playing_, [voice](const Playing& p) { return p.voice == voice; });
}

}  // namespace engine
