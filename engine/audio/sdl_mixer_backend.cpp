/*
 * Plays decoded clips on a fixed set of SDL_mixer channels. Open acquires the device and sizes the
 * serial table, Decode turns file bytes into a chunk, and Play starts that chunk and returns a
 * voice that packs channel and serial. Stop, IsPlaying and SetVolume first resolve the voice
 * through ChannelOf, so a voice whose channel was reused has no effect.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kChannelBits = 16;

class MixerChunk : public DecodedSound {
 public:
  explicit MixerChunk(Mix_Chunk* chunk) : chunk(chunk) {}
  ~MixerChunk() override { Mix_FreeChunk(chunk); }
  Mix_Chunk* chunk;
};

// SDL_mixer marks a channel paused with the current tick count, so a pause
// within SDL's first millisecond would not hold; wait that millisecond out.
void PauseChannel(int channel) {
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(channel);
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    // The audio subsystem stays up, idle: quitting it here waits for SDL's
    // device-watching thread to wake (up to 100 ms on a machine without a
    // sound card), which would delay the first frame for nothing.
    return nullptr;
  }
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
  // Sized by the channel count the mixer grants; 0 marks a channel that has had no sound yet,
  // since serials start at 1.
  backend->serials_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
  return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<DecodedSound> SdlMixerBackend::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes the mixer close the stream itself, on failure too.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    if (error) *error = Mix_GetError();
    return nullptr;
  }
  return std::make_unique<MixerChunk>(chunk);
}

AudioBackend::Voice SdlMixerBackend::Play(const AudioClip& clip, bool loop, float volume) {
  const auto* sound = dynamic_cast<const MixerChunk*>(clip.sound());
  if (!sound) {
    Log::Error("Audio clip '" + clip.name() + "' was not decoded for the sound device");
    return 0;
  }
  const int channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(serials_.size())) {
    Log::Warning("Audio clip '" + clip.name() + "' not played: " + Mix_GetError());
    return 0;
  }
  Mix_Volume(channel, MixVolume(volume));
  // A newly started channel runs even after a global pause, so it has to be held here.
  if (paused_) PauseChannel(channel);
  const uint64_t serial = nextSerial_++;
  serials_[static_cast<size_t>(channel)] = serial;
  // Serial 3 on channel 5 gives (3 << 16) | 5 = 196613; with serials counted from 1, a started
  // sound is told apart from the 0 of a failure.
  return (serial << kChannelBits) | static_cast<Voice>(channel);
}

int SdlMixerBackend::ChannelOf(Voice voice) const {
  // 196613 splits back into channel 5 and serial 3; once a later sound sets serials_[5] to 4, the
  // old voice yields -1.
  const auto channel = static_cast<size_t>(voice & ((1u << kChannelBits) - 1));
  if (voice == 0 || channel >= serials_.size() || serials_[channel] != (voice >> kChannelBits)) return -1;
  return static_cast<int>(channel);
}

void SdlMixerBackend::Stop(Voice voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlMixerBackend::IsPlaying(Voice voice) const {
  const int channel = ChannelOf(voice);
  // A paused channel still counts as playing to the mixer, so a held sound is not reported as
  // ended.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::SetVolume(Voice voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlMixerBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) PauseChannel(-1); else Mix_Resume(-1);
}

}  // namespace engine
