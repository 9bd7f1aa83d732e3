#include "app/bot/bot_player.h"

#include <cmath>

#include "app/bot/jump_forecast.h"
#include "run/desktop_keys.h"
#include "run/synthetic_taps.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "game/flow/game_manager.h"
#include "game/player/player_control.h"

namespace {

// Screens animate in; a button is pressed once it has been up this long.
constexpr double kButtonDelay = 1.0;
// A turn is given time to show before the next one.
constexpr double kTurnCooldown = 0.6;
// How far ahead the bot looks for fruit coming down, and in what steps.
constexpr float kLookAhead = 1.2f;
constexpr float kLookStep = 1.0f / 30;
// Bombs count as larger than they are.
constexpr float kBombMargin = 0.35f;

}  // namespace

void BotPlayer::BeforeFrame(int64_t /*frame*/) {
  const double now = scene_.time().unscaledTime();
  if (PressScreenButton(now)) return;
  const GameManager* gm = GameManager::Instance();
  PlayerControl* hero = scene_.FindObjectOfType<PlayerControl>();
  if (gm && gm->isPlaying && hero && hero->state == PlayerControl::StatePlayer::run) Play(*hero, now);
}

bool BotPlayer::PressScreenButton(double now) {
  const GameManager* gm = GameManager::Instance();
  const bool playing = gm && gm->isPlaying;
  const char* button = nullptr;
  if (scene_.Find("ResumeButton")) button = "ResumeButton";
  else if (!playing && scene_.Find("ReplayButton")) button = "ReplayButton";
  else if (!playing && scene_.Find("PlayButton")) button = "PlayButton";
  if (!button) {
    buttonSeenAt_ = -1;
    return false;
  }
  if (buttonSeenAt_ < 0) buttonSeenAt_ = now;
  if (now - buttonSeenAt_ >= kButtonDelay) {
    if (auto at = ActiveUiCentre(scene_, button)) taps_.Tap(*at);
    buttonSeenAt_ = -1;  // wait again before pressing twice
  }
  return true;
}

void BotPlayer::Play(PlayerControl& hero, double now) {
  const float frameTime = scene_.time().deltaTime();
  if (frameTime <= 0) return;  // time stands still: an explosion, a pause
  const GameManager* gm = GameManager::Instance();
  const float pace = gm->scaleTimeSmooth * gm->scaleSpeedFruit * gm->timeScaleLevel;
  PiecesInFlight(scene_, pieces_);
  const std::vector<FlyingPiece>& pieces = pieces_;
  const JumpPath jump = JumpFrom(hero);

  const JumpOutcome outcome = Forecast(jump, pieces, frameTime, pace, kBombMargin);
  if (outcome.fruits > 0 && outcome.bombs == 0) {
    TapKey(engine::Key::Right);
    ++jumpTaps_;
    return;
  }
  if (now - lastTurnAt_ < kTurnCooldown) return;
  const float low = std::fmin(jump.fromY, jump.toY), high = std::fmax(jump.fromY, jump.toY);
  if (auto target = NextFruitCrossing(pieces, low, high, kLookAhead, kLookStep, pace)) {
    const float ahead = (*target - jump.x) * (hero.isRight ? 1.0f : -1.0f);
    if (ahead < -0.5f * jump.fanWidth) {
      TapKey(engine::Key::Left);
      ++turnTaps_;
      lastTurnAt_ = now;
    }
  }
}

void BotPlayer::TapKey(engine::Key key) {
  if (auto at = KeyTap(scene_, screen_, key)) taps_.Tap(*at);
}
