// The first-game guide on the play HUD: a banner low on the screen, under
// the lower lane, that gives each hint of Guide once per profile at the
// moment it matters (a fruit in reach, a fruit behind the hero, the first
// bomb, a power-up item and what it did, the first combo and multiplier).
// It only watches and shows: it never pauses the clock, draws no random
// number and changes nothing that is thrown, so games, bot runs and replays
// play exactly as without it. One hint shows at a time, for a few seconds
// of game time; a moment missed while another shows waits its turn.
#pragma once

#include <array>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "screens/guide/guide.h"

namespace engine {
class Text;
}

class PlayerControl;

class FirstGameGuide : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The banner (switched on while a hint shows) and its text.
  engine::Ref<engine::SceneObject> banner;
  engine::Ref<engine::Text> label;
  float showSeconds = 4.5f;
  float fadeSeconds = 0.25f;
  /// How near in x a fruit counts as in reach of a jump, and as behind the
  /// hero, in world units.
  float reach = 0.9f;
  float behind = 3.0f;

  /// A power-up item was slashed: its hint (Freeze, Frenzy or DoubleScore)
  /// is due.
  void PowerUpSlashed(GuideHint kind);
  /// Whether a hint is on show.
  bool showing() const { return showing_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  /// The first unseen hint whose moment is now, by priority.
  bool NextDue(GuideHint& due);
  bool PieceMoment(GuideHint hint, const PlayerControl* hero) const;
  bool Unseen(GuideHint hint) const { return (seen_ & (1 << static_cast<int>(hint))) == 0; }
  void Show(GuideHint hint);
  void Hide();
  void SetAlpha(float alpha);

  // Every hint's words, made as the HUD first shows (the first game starts),
  // so that showing one in play allocates nothing.
  std::array<std::string, kGuideHintCount> texts_;
  int seen_ = 0;
  int pendingPowerUps_ = 0;  // bits of power-up hints slashed and not shown yet
  bool showing_ = false;
  float elapsed_ = 0;
};
