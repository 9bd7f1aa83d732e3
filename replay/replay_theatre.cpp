#include "replay/replay_theatre.h"

#include <algorithm>
#include <cstring>

#include "replay/replay_run.h"
#include "content/art_library.h"
#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/core/log.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

std::string SpeedCaption(int speed) { return "\xC3\x97" + std::to_string(speed); }  // "×2"

}  // namespace

const engine::TypeInfo& ReplayTheatre::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ReplayTheatre>("ReplayTheatre")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Close", &ReplayTheatre::Close)
                                           .Operation("NextSpeed", &ReplayTheatre::NextSpeed)
                                           .Operation("Skip", &ReplayTheatre::Skip);
  return info;
}

ReplayTheatre& ReplayTheatre::Open(engine::Scene& scene, Replay replay, std::string title) {
  using namespace content;
  if (ReplayTheatre* open = scene.FindObjectOfType<ReplayTheatre>()) open->Close();
  auto recorded = std::make_unique<Replay>(std::move(replay));
  std::unique_ptr<ReplayRun> run;
  {
    // The replay's scene makes itself current as it is made; the game's is
    // current again once it is.
    const engine::Scene::CurrentScope game(scene);
    run = std::make_unique<ReplayRun>(*recorded, scene.drawn() ? engine::Presentation::Offscreen
                                                               : engine::Presentation::None);
  }
  const int width = recorded->width, height = recorded->height;
  std::vector<std::string> errors;
  const ArtLibrary art(scene.Service<engine::Resources>(), nullptr, errors);
  for (const std::string& e : errors) engine::Log::Error(e);

  engine::SceneObject& root = scene.CreateObject("ReplayTheatre");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.screenMatchMode = engine::ScreenMatchMode::Expand;
  canvas.sortingOrder = 40;  // over every screen, panel, dialog and advert
  engine::UiRect(root);
  // The backdrop takes every tap, so nothing beneath reacts while it plays.
  AddImage(UiFill(root, "Backdrop"), nullptr, engine::Color::Rgba8(12, 8, 24), true);

  auto& theatre = root.AddComponent<ReplayTheatre>();
  theatre.title_ = std::move(title);
  theatre.frame_ = engine::Texture::Create(width, height, "replay frame");
  engine::SceneObject& picture = UiFill(root, "ReplayFrame");
  engine::Image& image = AddImage(picture, engine::Sprite::Whole(theatre.frame_), engine::Color::White());
  image.preserveAspect = true;  // letterboxed: the game as it was recorded
  theatre.screen_ = &image;
  // Under the game's own figures, which the replay shows at the top.
  engine::SceneObject& caption = UiChild(root, "ReplayCaption", {0.5f, 0}, {0, 70}, {820, 90});
  AddImage(caption, nullptr, engine::Color::Rgba8(12, 8, 24, 170));
  engine::Text& captionText = AddLabel(UiChild(caption, "Text", {0.5f, 0.5f}, {0, 0}, {780, 90}), theatre.title_, 40,
                                       palette::kCream);
  captionText.fitOneLine = true;  // a long name is fitted, never run past the caption's plate
  captionText.minimumFontSize = 24;
  theatre.caption_ = &captionText;
  engine::SceneObject& back = UiChild(root, "ReplayBackButton", {0, 1}, {95, -95}, {140, 140});
  Wire(AddButton(back, art.Sprite("ui/icon_close.png"), "").onClick, theatre, &ReplayTheatre::Close);
  AddLabel(UiChild(back, "Caption", {0.5f, 0}, {0, -26}, {200, 44}), "BACK", 30, palette::kCream);
  // Under BACK, clear of the replay's own figures along the top and its
  // multiplier in the top-right corner.
  engine::SceneObject& speed = UiChild(root, "ReplaySpeedButton", {0, 1}, {110, -300}, {170, 100});
  Wire(AddButton(speed, art.Sprite("ui/button_blue.png"), SpeedCaption(1), 48).onClick, theatre,
       &ReplayTheatre::NextSpeed);
  theatre.speedCaption_ = speed.FindChild("Caption")->GetComponent<engine::Text>();
  engine::SceneObject& skip = UiChild(root, "ReplaySkipButton", {0, 1}, {110, -420}, {170, 100});
  Wire(AddButton(skip, art.Sprite("ui/button_orange.png"), "SKIP", 40).onClick, theatre, &ReplayTheatre::Skip);

  theatre.replay_ = std::move(recorded);
  theatre.run_ = std::move(run);
  theatre.ended_ = !theatre.run_->ok();
  if (theatre.ended_) engine::Log::Error("The replay cannot be drawn here; it closes");
  engine::Log::Info("Watching a replay of " + std::to_string(theatre.replay_->frames.size()) + " frames");
  return theatre;
}

ReplayTheatre::~ReplayTheatre() = default;

int64_t ReplayTheatre::frameCount() const { return replay_ ? static_cast<int64_t>(replay_->frames.size()) : 0; }

void ReplayTheatre::Close() { scene().Destroy(gameObject()); }

void ReplayTheatre::NextSpeed() {
  speed_ = speed_ >= 4 ? 1 : speed_ * 2;
  if (engine::Text* caption = speedCaption_.Get()) caption->text = SpeedCaption(speed_);
}

void ReplayTheatre::Skip() { skipping_ = true; }

void ReplayTheatre::OnDestroy() {
  if (!run_) return;
  // Its objects' last work (their OnDestroy) runs in its own scene.
  const engine::Scene::CurrentScope inReplay(run_->runtime().scene());
  run_.reset();
}

void ReplayTheatre::Update() {
  if (!run_) return;
  const float dt = scene().time().unscaledDeltaTime();
  if (ended_) {
    linger_ -= dt;
    if (linger_ <= 0) Close();
    return;
  }
  const std::vector<ReplayFrame>& frames = replay_->frames;
  if (skipping_) {
    for (int i = 0; i < kSkipFramesPerFrame && due_ < frames.size(); ++i) dueSeconds_ += frames[due_++].frameTime;
    watched_ = dueSeconds_;
  } else {
    watched_ += static_cast<double>(dt) * speed_;
    while (due_ < frames.size() && dueSeconds_ + frames[due_].frameTime <= watched_)
      dueSeconds_ += frames[due_++].frameTime;
  }
  PlayTo(due_);
  ShowCaption();
}

void ReplayTheatre::PlayTo(size_t frames) {
  const auto goal = static_cast<int64_t>(frames);
  if (goal <= run_->framesPlayed()) return;
  const engine::Scene::CurrentScope inReplay(run_->runtime().scene());
  run_->runtime().DrawOnlyLastOf(goal - run_->framesPlayed());
  bool more = true;
  while (run_->framesPlayed() < goal && (more = run_->Step())) {
  }
  framesShown_ = run_->framesPlayed();
  score_ = run_->score();
  ended_ = !more || framesShown_ >= static_cast<int64_t>(replay_->frames.size());
  if (const engine::OffscreenTarget* target = run_->runtime().offscreen()) {
    target->CopyPixels(pixels_);
    if (frame_ && pixels_.size() == static_cast<size_t>(frame_->width()) * frame_->height()) {
      std::memcpy(frame_->pixels(), pixels_.data(), pixels_.size() * 4);
      frame_->Apply();
    }
  }
}

void ReplayTheatre::ShowCaption() {
  if (engine::Text* caption = caption_.Get())
    caption->text = title_ + "   " + std::to_string(score_) + (ended_ ? "   GAME OVER" : "");
}
