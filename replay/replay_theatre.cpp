/*
 * Plays a replay in step with real time by running it on a second thread and copying out its
 * pictures. Update adds up the time watched, counts the recorded frames that have fallen due and
 * asks the worker for them through PlayTo. The worker steps its own runtime that far, then
 * publishes score, pixels and progress under a mutex, and ShowFrame copies these to the texture
 * and caption. Two condition variables carry the exchange, wake towards the worker and done back.
 * Closing destroys the scene object, whose OnDestroy stops and joins the thread.
 */
#include "replay/replay_theatre.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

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

/// The replay's own runtime, on its own thread, stepped as far as asked.
struct ReplayTheatre::Worker {
  Worker(Replay replayToPlay, bool draw) : replay(std::move(replayToPlay)), thread([this, draw] { Run(draw); }) {}
  // stop is looked at between batches of frames, so the join lasts until the batch in hand is
  // finished.
  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    wake.notify_all();
    thread.join();
  }

  void Run(bool draw) {
    ReplayRun run(replay, draw ? engine::Presentation::Offscreen : engine::Presentation::None);
    std::unique_lock<std::mutex> lock(mutex);
    if (!run.ok()) {
      ended = true;
      done.notify_all();
      return;
    }
    for (;;) {
      wake.wait(lock, [this] { return stop || target > played; });
      if (stop) return;
      const int64_t goal = target;
      // Frames are stepped unlocked: wait_for has to take the mutex again before it can return, so
      // holding it here would defeat PlayTo's two second limit.
      lock.unlock();
      bool more = true;
      int64_t reached = run.framesPlayed();
      while (reached < goal && (more = run.Step())) reached = run.framesPlayed();
      const int now = run.score();
      lock.lock();
      played = reached;
      score = now;
      ended = !more || reached >= static_cast<int64_t>(replay.frames.size());
      if (const engine::OffscreenTarget* target = run.runtime().offscreen()) {
        // Copied once per batch: when three frames fell due together, just the last one's picture
        // is kept.
        target->CopyPixels(pixels);
        fresh = true;
      }
      done.notify_all();
      // The lock was made after the runtime, so it is released first, and the runtime is then torn
      // down on this thread without blocking ShowFrame. The last pixels and score stay in the
      // Worker.
      if (ended) return;
    }
  }

  /// Asks for the frames up to `frames` and waits (bounded) until they are played.
  void PlayTo(int64_t frames) {
    std::unique_lock<std::mutex> lock(mutex);
    // After a timeout the target stays raised, so asking again for the same frame returns at once
    // rather than waiting another two seconds.
    if (frames <= target || ended) return;
    target = frames;
    wake.notify_all();
    done.wait_for(lock, std::chrono::seconds(2), [this] { return ended || played >= target; });
  }

  const Replay replay;
  std::mutex mutex;
  std::condition_variable wake, done;
  int64_t target = 0, played = 0;
  int score = 0;
  bool stop = false, ended = false, fresh = false;
  std::vector<uint32_t> pixels;
  std::thread thread;  // last: it starts once the rest is made
};

const engine::TypeInfo& ReplayTheatre::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ReplayTheatre>("ReplayTheatre")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Close", &ReplayTheatre::Close);
  return info;
}

ReplayTheatre& ReplayTheatre::Open(engine::Scene& scene, Replay replay, std::string title) {
  using namespace content;
  if (ReplayTheatre* open = scene.FindObjectOfType<ReplayTheatre>()) open->Close();
  // First, as it may throw: a platform without threads cannot play one.
  auto worker = std::make_unique<Worker>(std::move(replay), scene.drawn());
  // Read from the worker's copy, since the argument has been moved from.
  const int width = worker->replay.width, height = worker->replay.height;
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
  theatre.caption_ = &AddLabel(caption, theatre.title_, 40, palette::kCream);
  engine::SceneObject& back = UiChild(root, "ReplayBackButton", {0, 1}, {95, -95}, {140, 140});
  Wire(AddButton(back, art.Sprite("ui/icon_close.png"), "").onClick, theatre, &ReplayTheatre::Close);
  AddLabel(UiChild(back, "Caption", {0.5f, 0}, {0, -26}, {200, 44}), "BACK", 30, palette::kCream);

  // The thread already runs but plays nothing while target is 0; Update asks for the first frames.
  theatre.worker_ = std::move(worker);
  engine::Log::Info("Watching a replay of " + std::to_string(theatre.worker_->replay.frames.size()) + " frames");
  return theatre;
}

// Defined here because unique_ptr needs the complete Worker to delete it.
ReplayTheatre::~ReplayTheatre() = default;

int64_t ReplayTheatre::frameCount() const {
  return worker_ ? static_cast<int64_t>(worker_->replay.frames.size()) : 0;
}

void ReplayTheatre::Close() { scene().Destroy(gameObject()); }

void ReplayTheatre::OnDestroy() { worker_.reset(); }

void ReplayTheatre::Update() {
  if (!worker_) return;
  const float dt = scene().time().unscaledDeltaTime();
  if (ended_) {
    linger_ -= dt;
    if (linger_ <= 0) Close();
    return;
  }
  watched_ += dt;
  // With frames of 0.02 s and 0.05 s watched, two are due and dueSeconds_ is 0.04; the third waits
  // until 0.06. A slow screen frame can make several due at once.
  const std::vector<ReplayFrame>& frames = worker_->replay.frames;
  while (due_ < frames.size() && dueSeconds_ + frames[due_].frameTime <= watched_) dueSeconds_ += frames[due_++].frameTime;
  worker_->PlayTo(static_cast<int64_t>(due_));
  ShowFrame();
}

void ReplayTheatre::ShowFrame() {
  std::lock_guard<std::mutex> lock(worker_->mutex);
  framesShown_ = worker_->played;
  score_ = worker_->score;
  // Once set, Update counts down linger_ and no longer asks the worker for anything.
  ended_ = worker_->ended;
  // The copy takes four bytes a pixel, so the pixel counts must match or memcpy would run past a
  // buffer; fresh keeps an unchanged picture from being applied again.
  if (worker_->fresh && frame_ && worker_->pixels.size() == static_cast<size_t>(frame_->width()) * frame_->height()) {
    std::memcpy(frame_->pixels(), worker_->pixels.data(), worker_->pixels.size() * 4);
    frame_->Apply();
    worker_->fresh = false;
  }
  if (engine::Text* caption = caption_.Get())
    caption->text = title_ + "   " + std::to_string(score_) + (ended_ ? "   GAME OVER" : "");
}
