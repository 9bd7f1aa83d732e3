#include "engine/runtime/runtime.h"

#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "engine/platform/sdl_text_services.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/picture_decode_ahead.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_pass.h"
#include "engine/runtime/platform_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_pass.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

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

/// Decodes the pictures of the UI's images and the world's visible sprites
/// that are not decoded yet, and lists them in `decoded`, as long as the
/// window is still opening: the thread would only wait, and the first frame
/// finds them ready. Once the window is open the frame decodes the rest, one
/// at a time as it uploads them, which holds fewer pixels at once. Those a
/// worker decodes are left to the frame, which has other work to do while
/// it finishes.
void DecodeShownPictures(const Scene& scene, const SdlWindow& window,
                         std::vector<std::weak_ptr<const Texture>>& decoded) {
  auto decode = [&](const std::shared_ptr<Texture>& texture) {
    const Texture& picture = *texture;  // read, not written: it stays the file's picture
    if (!window.opening() || picture.madeInCode() || picture.decodingAhead() || picture.ByteSize() > 0) return;
    picture.pixels();
    decoded.push_back(texture);
  };
  GraphicsScratch scratch;
  for (Graphic* graphic : GraphicsInDrawOrder(scene, scratch)) {
    const auto* image = dynamic_cast<const Image*>(graphic);
    if (!image) continue;
    if (image->sprite && image->sprite->texture) decode(image->sprite->texture);
    else if (image->material.mainTexture) decode(image->material.mainTexture);
  }
  scene.ForEachObjectOfType<SpriteRenderer>([&decode](const SpriteRenderer* sprite) {
    if (sprite->IsVisible()) decode(sprite->sprite->texture);
  });
}

std::unique_ptr<LinkOpener> MakeLinkOpener(bool headless) {
  if (headless) return std::make_unique<RecordingLinkOpener>();
  return MakePlatformLinkOpener();
}

}  // namespace

Runtime::Runtime(const RuntimeOptions& options)
    : prefs_(options.dataDirectory ? OpenPlatformPreferences(*options.dataDirectory) : PreferenceStore()),
      screen_{options.width, options.height},
      textures_(options.presentation == Presentation::None || !options.firstPictures
                    ? nullptr
                    : std::make_shared<PictureDecodeAhead>(AssetRoot(), options.firstPictures)),
      resources_(AssetRoot()),
      audio_(std::make_unique<AudioSystem>(
          MakeAudioBackend(options.headless, [this] { return scene_->time().unscaledTime(); }))),
      web_(WebRequestLimits{}, options.application.UserAgent()),
      links_(MakeLinkOpener(options.headless)),
      application_(*links_, resources_),
      scene_(std::make_unique<Scene>(prefs_, options.seed)),
      eventSystem_(std::make_unique<EventSystem>(*scene_, input_)) {
  Scene& scene = *scene_;
  application_.SetDeviceFeedback(!options.headless);
  RenderTarget* target = nullptr;
  if (options.presentation == Presentation::Window) {
    // Its platform events come first in every frame, so it is the first system.
    const std::filesystem::path& icon = options.application.icon;
    window_ = std::make_unique<SdlWindow>(options.application.title, icon.empty() ? icon : AssetRoot() / icon,
                                          options.width, options.height, input_, screen_, application_);
    scene.AddSystem(*window_);
    windowOpening_ = true;
  } else if (options.presentation == Presentation::Offscreen) {
    offscreen_ = std::make_unique<OffscreenTarget>(options.width, options.height);
    if (offscreen_->ok()) {
      target = offscreen_.get();
    } else {
      offscreen_.reset();
      ok_ = false;
    }
  }

  if (window_) text_ = std::make_unique<SdlTextServices>();
  else text_ = std::make_unique<MemoryTextServices>();

  RegisterPictureLoaders(resources_, textures_);
  resources_.SetLoader<AudioClip>({".wav", ".ogg"},
                                  [this](const std::filesystem::path& file, const std::string& name,
                                         std::string* error) { return audio_->LoadClip(file, name, error); });
  web_.SetTextureSource(&textures_);
  web_.SetSettle(options.headless);  // answers arrive in the same frames on any machine

  scene.AddSystem(input_);
  scene.AddSystem(*eventSystem_);
  scene.AddSystem(web_);
  scene.AddSystem(physics_);
  scene.Provide<Screen>(&screen_);
  scene.Provide<Input>(&input_);
  scene.Provide<Resources>(&resources_);
  scene.Provide<EventSystem>(eventSystem_.get());
  scene.Provide<PhysicsWorld>(&physics_);
  scene.Provide<AudioSystem>(audio_.get());
  scene.Provide<WebRequests>(&web_);
  scene.Provide<LinkOpener>(links_.get());
  scene.Provide<Application>(&application_);
  scene.Provide<TextServices>(text_.get());
  scene.Provide<TextureSource>(&textures_);
  scene.SetDrawn(target != nullptr || windowOpening_);
  if (target) StartDrawing(*target);
}

void Runtime::FinishOpening() {
  if (!windowOpening_) return;
  windowOpening_ = false;
  DecodeShownPictures(*scene_, *window_, decodedAhead_);
  if (window_->ok()) {
    StartDrawing(*window_);
    return;
  }
  Log::Error("Cannot open the window: " + window_->error());
  scene_->RemoveSystem(*window_);
  scene_->SetDrawn(false);
  window_.reset();
  ok_ = false;
}

void Runtime::StartDrawing(RenderTarget& target) {
  renderSystem_ = std::make_unique<RenderSystem>(*scene_, target, screen_);
  worldPass_ = std::make_unique<WorldPass>();
  canvasPass_ = std::make_unique<CanvasPass>();
  renderSystem_->AddPass(*worldPass_);
  renderSystem_->AddPass(*canvasPass_);
  scene_->AddSystem(*renderSystem_);
  scene_->Provide<RenderSystem>(renderSystem_.get());
  scene_->Provide<ImmediateGui>(renderSystem_.get());
}

Runtime::~Runtime() {
  // Objects go first: their OnDestroy may still reach the services below.
  scene_.reset();
}

void Runtime::Step(float unscaledSeconds) {
  FinishOpening();
  const FrameClock clock = window_ ? FrameClock::ThreadCpu : FrameClock::Monotonic;
  const double start = ReadFrameClock(clock);
  if (offscreen_ && renderSystem_) renderSystem_->SetDrawing(undrawnFrames_-- <= 0);
  scene_->Step(unscaledSeconds);
  frameStats_.Add(ReadFrameClock(clock) - start);
  // The first frame's starts may have hidden some of what was shown as the
  // window opened: what it did not draw gives its pixels back.
  for (const auto& weak : decodedAhead_)
    if (const auto texture = weak.lock(); texture && !texture->gpu()) texture->ReleasePixels();
  decodedAhead_.clear();
}

void Runtime::RunHeadless(int64_t frames, float frameTime) {
  for (int64_t i = 0; i < frames && !application_.quitRequested(); ++i) Step(frameTime);
}

bool Runtime::SaveScreenshot(const std::filesystem::path& path) {
  if (!offscreen_) {
    Log::Error("No screenshot: this run draws no offscreen frames");
    return false;
  }
  if (renderSystem_ && !renderSystem_->drawing()) renderSystem_->DrawNow();
  return offscreen_->SavePng(path);
}

}  // namespace engine
