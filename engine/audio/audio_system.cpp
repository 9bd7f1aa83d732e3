#include "engine/audio/audio_system.h"

#include "engine/audio/clip_length.h"
#include "engine/core/log.h"
#include "files/outside_file.h"

namespace engine {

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

}  // namespace engine
