/*
 * Turns a sound file into a playable clip and passes the global pause on to the backend. Loading
 * reads the whole file, takes the length from its headers, then has the backend decode the same
 * bytes; the first step that fails ends the load with nullptr.
 */
#include "engine/audio/audio_system.h"

#include <fstream>
#include <iterator>

#include "engine/audio/clip_length.h"
#include "engine/core/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::filesystem::path& file, std::string name,
                                                 std::string* error) {
  auto fail = [&](const std::string& reason) -> std::shared_ptr<AudioClip> {
    if (error) *error = reason;
    else Log::Error("Audio clip " + file.string() + " cannot be loaded: " + reason);
    return nullptr;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("the file cannot be read");
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string reason;
  const auto length = ClipLengthSeconds(bytes, &reason);
  if (!length) return fail(reason);
  auto sound = backend_->Decode(bytes, &reason);
  if (!sound) return fail(reason);
  return std::make_shared<AudioClip>(std::move(name), *length, std::move(sound));
}

void AudioSystem::SetPaused(bool paused) {
  // A repeated request stops here, so the backend hears only real changes.
  if (paused == paused_) return;
  paused_ = paused;
  backend_->SetPaused(paused);
}

}  // namespace engine
