#include "replay/replay_run.h"

#include <chrono>
#include <thread>

#include "run/frame_driver.h"
#include "run/game_session.h"
#include "run/run_record.h"
#include "content/game_scene.h"
#include "engine/platform/sdl_window.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_owner.h"
#include "screens/ui_manager.h"

namespace {

/// Feeds each recorded frame's events before it is stepped, at the pixels
/// their fractions give on the replay's screen. `settled`: frames the session
/// steps before the recorded ones.
class ReplayFeeder : public FrameDriver {
 public:
  ReplayFeeder(const Replay& replay, engine::Input& input, int64_t settled)
      : replay_(replay), input_(input), settled_(settled) {}

  void BeforeFrame(int64_t frame) override {
    frame -= settled_;
    if (frame < 1 || frame > static_cast<int64_t>(replay_.frames.size())) return;
    for (const ReplayEvent& e : replay_.frames[static_cast<size_t>(frame - 1)].events) {
      const engine::Vec2 at{static_cast<float>(e.x * replay_.width), static_cast<float>(e.y * replay_.height)};
      input_.Feed({e.kind, e.pointer, at, e.key, e.text});
    }
  }

 private:
  const Replay& replay_;
  engine::Input& input_;
  const int64_t settled_;
};

}  // namespace

engine::RuntimeOptions ReplayRuntimeOptions(const Replay& replay, engine::Presentation presentation,
                                            const engine::ApplicationDescription& application) {
  engine::RuntimeOptions options;
  options.application = application;
  options.seed = replay.seed;
  options.width = replay.width;
  options.height = replay.height;
  options.presentation = presentation;
  options.headless = presentation != engine::Presentation::Window;
  return options;
}

ReplayRun::ReplayRun(const Replay& replay, engine::Presentation presentation,
                     const engine::ApplicationDescription& application)
    : replay_(replay), runtime_(ReplayRuntimeOptions(replay, presentation, application)) {
  for (const auto& [key, value] : replay.prefs) {
    if (const int* i = std::get_if<int>(&value)) runtime_.prefs().SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) runtime_.prefs().SetFloat(key, *f);
  }
  runtime_.input().BlockLiveInput(true);
  // Another game than the player's own: the phone stays still while it plays.
  runtime_.application().SetDeviceFeedback(false);
  // A game's replay ends at its game over, before anything fetched (adverts,
  // the cross-promotion, avatars) could reach the game; a run's goes on past
  // it, to the adverts the packed files list.
  if (replay.start == ReplayStart::Game) runtime_.web().SetOffline("a game's replay plays without the network");
  session_ = std::make_unique<GameSession>(runtime_, BuildGameScene);
  // A run's games are bound to the owners they had, whoever is logged in here.
  runtime_.scene().session().Get<GameOwner>().current = [this, next = size_t{0}]() mutable {
    return next < replay_.owners.size() ? replay_.owners[next++] : std::string();
  };
  if (replay.start == ReplayStart::Game) StartGame();
  session_->SetDriver(std::make_unique<ReplayFeeder>(replay, runtime_.input(), settled_));
}

ReplayRun::~ReplayRun() { session_.reset(); }

void ReplayRun::StartGame() {
  // The fresh scene's first frames (its Starts) run on home, as a run's did
  // long before its game began.
  for (int i = 0; i < kSettleFrames; ++i) session_->Step(1.0f / 60);
  settled_ = session_->frames();
  engine::Scene& scene = runtime_.scene();
  GameManager* gm = scene.FindObjectOfType<GameManager>();
  UiManager* screens = scene.FindObjectOfType<UiManager>();
  if (!gm || !screens) return;  // no game to start: it ends with none played
  gm->nextGameSeed = GameSeed{replay_.seed, replay_.seedDrawn, replay_.owners.empty() ? "" : replay_.owners.front()};
  const ReplayHero& hero = replay_.hero;
  gm->nextHeroStart = HeroStart{hero.position, hero.isUp, hero.isRight, hero.state};
  screens->StartGamePlay();
}

bool ReplayRun::Step() {
  const int64_t next = framesPlayed();
  if (next >= static_cast<int64_t>(replay_.frames.size())) return false;
  return session_->Step(replay_.frames[static_cast<size_t>(next)].frameTime);
}

void ReplayRun::RunHeadless() {
  while (Step()) {
  }
}

void ReplayRun::RunWindowed() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  double played = 0;
  while (!(runtime_.window() && runtime_.window()->quitRequested())) {
    played += nextFrameTime();
    if (!Step()) break;
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(played)));
  }
}

int64_t ReplayRun::framesPlayed() const { return session_->frames() - settled_; }

float ReplayRun::nextFrameTime() const {
  const int64_t next = framesPlayed();
  return next < static_cast<int64_t>(replay_.frames.size()) ? replay_.frames[static_cast<size_t>(next)].frameTime : 0;
}

int ReplayRun::score() {
  const GameManager* gm = runtime_.scene().FindObjectOfType<GameManager>();
  return gm ? gm->Score() : 0;
}

int ReplayRun::games() {
  const RunRecord* record = runtime_.scene().FindObjectOfType<RunRecord>();
  return record ? record->gamesPlayed() : 0;
}
