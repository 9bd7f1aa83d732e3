/*
 * Ties the runtime, the key taps and an optional driver into one session that is stepped frame by
 * frame.
 */
#include "run/game_session.h"

#include "run/run_record.h"
#include "engine/runtime/runtime.h"

GameSession::GameSession(engine::Runtime& runtime, const engine::Scene::Builder& content)
    : runtime_(runtime),
      taps_(runtime.input()),
      keys_(runtime.scene(), runtime.input(), runtime.screen(), runtime.application(), taps_) {
  // The content loads first, because RunRecord looks for the game manager when it awakes.
  runtime.Load(content);
  runtime.scene().CreateObject("RunRecord").AddComponent<RunRecord>();
  runtime.scene().AddSystem(keys_);
}

// The scene must let go of keys_ before this member is destroyed.
GameSession::~GameSession() { runtime_.scene().RemoveSystem(keys_); }

bool GameSession::Step(float frameTime) {
  if (runtime_.application().quitRequested()) return false;
  ++frames_;
  if (driver_) driver_->BeforeFrame(frames_);
  runtime_.Step(frameTime);
  return true;
}

void GameSession::RunHeadless(int64_t frames, float frameTime) {
  for (int64_t i = 0; i < frames && Step(frameTime); ++i) {
  }
}
