// The numbers of the game in progress and the rules that change them: score,
// fruits slashed, the combo counters and the coin multiplier they earn, the
// coins of this game and the persistent coin bank ("CoinTotal"), the speed
// level that makes play faster as a game goes on, and the power-ups (freeze,
// frenzy, double score). Other components read its public fields directly.
// It tells the screens of every change through GameDisplay and has the next
// game's hero and place switched on through GameStage, both implemented by
// rooms above the rules.
//
// One per scene, found by Instance; it is never created on demand.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object_template.h"
#include "game/flow/combo_tiers.h"
#include "game/flow/game_owner.h"
#include "game/flow/setting_game_play.h"

class EffectUi;
class GameDisplay;
class GameStage;
class PlayerControl;
class XcomboEffect;

/// A kind of pooled object, and how many spares of it each game begins with.
struct PoolWarmUp {
  const engine::ObjectTemplate* prefab = nullptr;
  int count = 0;
};

/// The hero's place and bearing as a game begins.
struct HeroStart {
  engine::Vec3 position{};
  bool isUp = false;
  bool isRight = false;
  int state = 0;  // PlayerControl::StatePlayer
};

class GameManager : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_keyCoinTotal = "CoinTotal";

  float speedTimeLevel = 0.01f;
  float timeScaleLevel = 1;
  int timeEffect = 10;
  int timeBoom = 10;
  SettingGamePlay defaultSetting;
  SettingGamePlay effectSetting;
  float speedSpawnBonus = 1;
  float scaleTimeSmooth = 1;
  float scaleSpeedFruit = 1;
  int xScore = 1;
  int jumpFruits = 0;  // fruits slashed during the jump in progress
  int fruitfulJumps = 0;  // chain: consecutive jumps that slashed a fruit
  int fruit = 0;
  int combo = 0;   // jumps of this game that reached a fruit-count tier
  int xCoin = 0;
  std::vector<ComboTier> comboTiers;
  std::vector<ChainTier> chainTiers;
  engine::Ref<EffectUi> effectUi;
  engine::Ref<GameDisplay> screens;
  engine::Ref<GameStage> stage;
  int coinTotal = 0;
  int coinLevel = 0;
  engine::Ref<PlayerControl> player;
  engine::Ref<XcomboEffect> xCoinEffect;
  bool isPlaying = false;
  /// Every game draws from the generator reseeded for it alone, so that a
  /// game plays the same whatever the run did before it (its replay starts
  /// at the game). The seed is drawn from the run's generator and bound to
  /// the player who plays it (game_owner.h), unless set here beforehand (a
  /// replay sets the one it recorded, already bound).
  GameSeed gameSeed;
  std::optional<GameSeed> nextGameSeed;
  /// Where the hero in play stood as this game began (it starts where the
  /// last game left it); a replay sets the next one beforehand.
  HeroStart heroStart;
  std::optional<HeroStart> nextHeroStart;
  /// The spares each game begins with, once the last game's are gone, so
  /// that play makes no objects until a kind runs short; made between games.
  std::vector<PoolWarmUp> poolWarmUp;

  static GameManager* Instance();
  int Score() const { return score; }

  void PlayGame();
  void GameOver();
  void AddScore(int points);
  void AddCombo();
  void AddCombo(int combos);
  void AddFruit(int fruits);
  void CheckCombo();
  void ResetCombo();
  void AddCoinLevel(int coins);
  void AddCoinTotal(int coins);
  void AddTime(int seconds);
  void Freeze();
  void Frenzy();
  void DoubleScore();
  void ResetEffect();
  void EndPowerUp();
  void ResetBoom();
  void DeleteAllKeys();

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// Steps (a) to (d) shared by the three power-ups.
  void StartPowerUp(void (EffectUi::*display)());
  void ApplyDefaultSetting();
  /// Makes the next game's spares (SmartPool::PrepareNext), once between games.
  void PrepareNextGame();

  int score = 0;
  bool nextGamePrepared_ = false;
};
