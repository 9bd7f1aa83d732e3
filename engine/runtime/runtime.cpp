#include "engine/runtime/runtime.h"

#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/sqlite_prefs.h"
#include "engine/platform/xdg_open_link_opener.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend> MakeAudioBackend(bool headless, std::function<double()> clock) {
  if (!headless) {
    std::string error;
    if (auto device = SdlMixerBackend::Open(&error)) return device;
    Log::Warning("No sound device (" + error + "): the game runs silent");
  }
  return std::make_unique<SilentAudioBackend>(std::move(clock));
}

std::unique_ptr<LinkOpener> MakeLinkOpener(bool headless) {
  if (headless) return std::make_unique<RecordingLinkOpener>();
  return std::make_unique<XdgOpenLinkOpener>();
}

}  // namespace

Runtime::Runtime(const RuntimeOptions& options)
    : prefs_(options.dataDirectory ? SqlitePrefs::Open(*options.dataDirectory) : PreferenceStore()),
      resources_(AssetRoot()),
      audio_(std::make_unique<AudioSystem>(
          MakeAudioBackend(options.headless, [this] { return scene_->time().unscaledTime(); }))),
      links_(MakeLinkOpener(options.headless)),
      application_(*links_, resources_),
      scene_(std::make_unique<Scene>(prefs_, options.seed)) {
  resources_.SetLoader<AudioClip>({".wav", ".ogg"},
                                  [this](const std::filesystem::path& file, const std::string& name,
                                         std::string* error) { return audio_->LoadClip(file, name, error); });
  scene_->Provide(&resources_);
  scene_->Provide(&physics_);
  scene_->Provide(audio_.get());
  scene_->Provide(&web_);
  scene_->Provide(links_.get());
  scene_->Provide(&application_);
  scene_->AddSystem(web_);
  scene_->AddSystem(physics_);
}

void Runtime::RunHeadless(int64_t frames, float frameTime) {
  for (int64_t i = 0; i < frames && !application_.quitRequested(); ++i) Step(frameTime);
}

}  // namespace engine
