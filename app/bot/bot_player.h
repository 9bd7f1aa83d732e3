// The automatic player. On the home screen it presses "PlayButton", on the
// game-over screen "ReplayButton" (and "ResumeButton" should the game be
// paused), each by a tap on the button's centre. In play, while the hero
// runs, it taps the right half (jump) when the forecast says the jump's ray
// fan would slash fruit and meet no bomb, and taps the left half (turn) when
// the next fruit to come down between the lanes is behind the hero.
//
// It decides only from the scene and the simulated clock, so a seed and a
// frame time always give the same game.
#pragma once

#include <vector>

#include "app/bot/jump_forecast.h"
#include "run/frame_driver.h"
#include "engine/input/key.h"

namespace engine {
class Scene;
struct Screen;
}  // namespace engine

class PlayerControl;
class SyntheticTaps;

class BotPlayer : public FrameDriver {
 public:
  BotPlayer(engine::Scene& scene, const engine::Screen& screen, SyntheticTaps& taps)
      : scene_(scene), screen_(screen), taps_(taps) {}

  void BeforeFrame(int64_t frame) override;

  /// Taps of each kind so far (for tests and the benchmark).
  int jumpTaps() const { return jumpTaps_; }
  int turnTaps() const { return turnTaps_; }

 private:
  /// Presses the first of the screens' buttons that is up; true when one is.
  bool PressScreenButton(double now);
  void Play(PlayerControl& hero, double now);
  void TapKey(engine::Key key);

  engine::Scene& scene_;
  const engine::Screen& screen_;
  SyntheticTaps& taps_;
  double buttonSeenAt_ = -1;  // when the current screen's button came up
  double lastTurnAt_ = -1;
  int jumpTaps_ = 0;
  int turnTaps_ = 0;
  std::vector<FlyingPiece> pieces_;  // reused from frame to frame
};
