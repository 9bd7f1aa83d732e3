/*
 * Keeps the state and rules of a game from PlayGame to GameOver. PlayGame seeds the random source,
 * rebuilds the pools and clears the counters; during play, Update raises the time scale, AddCombo
 * counts the fruits of a jump, and CheckCombo turns that count into tier effects and coins.
 * Power-ups overwrite some settings and schedule ResetEffect to bring the defaults back. Coins
 * gather in coinLevel and are added to the bank in GameOver.
 */
#include "game/flow/game_manager.h"

#include "game/flow/game_owner.h"

#include <algorithm>
#include <climits>

#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "game/effects/effect_ui.h"
#include "game/effects/xcombo_effect.h"
#include "game/flow/coin_sum.h"
#include "game/flow/game_display.h"
#include "game/flow/game_events.h"
#include "game/flow/game_instances.h"
#include "game/flow/game_owner.h"
#include "game/flow/game_stage.h"
#include "game/flow/time_game_play.h"
#include "game/player/player_control.h"
#include "game/pool/smart_pool.h"

const engine::TypeInfo& GameManager::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<GameManager>("GameManager")
          .Base(engine::Behaviour::Type())
          .Operation("PlayGame", &GameManager::PlayGame)
          .Operation("GameOver", &GameManager::GameOver)
          .Operation("AddScore", &GameManager::AddScore)
          .Operation("AddCombo", static_cast<void (GameManager::*)()>(&GameManager::AddCombo))
          .Operation("AddFruit", &GameManager::AddFruit)
          .Operation("CheckCombo", &GameManager::CheckCombo)
          .Operation("ResetCombo", &GameManager::ResetCombo)
          .Operation("AddCoinLevel", &GameManager::AddCoinLevel)
          .Operation("AddCoinTotal", &GameManager::AddCoinTotal)
          .Operation("AddTime", &GameManager::AddTime)
          .Operation("Freeze", &GameManager::Freeze)
          .Operation("Frenzy", &GameManager::Frenzy)
          .Operation("DoubleScore", &GameManager::DoubleScore)
          .Operation("ResetEffect", &GameManager::ResetEffect)
          .Operation("EndPowerUp", &GameManager::EndPowerUp)
          .Operation("ResetBoom", &GameManager::ResetBoom)
          .Operation("DeleteAllKeys", &GameManager::DeleteAllKeys);
  return info;
}

GameManager* GameManager::Instance() {
  engine::Scene* scene = engine::Scene::CurrentOrNull();
  if (!scene) return nullptr;
  engine::Ref<GameManager>& instance = scene->session().Get<GameInstances>().manager;
  // Searched for again while the reference is empty. Unlike the event bus, a manager is not
  // created, so callers must cope with null.
  if (!instance) instance = scene->FindObjectOfType<GameManager>();
  return instance.Get();
}

void GameManager::Awake() {
  engine::PreferenceStore& prefs = scene().prefs();
  // A bank is never negative; a stored one that is stays in the file, unused.
  coinTotal = prefs.GetIntWithin(const_keyCoinTotal, 0, INT_MAX, coinTotal);
  AddCoinTotal(0);
  scene().time().SetTargetFrameRate(60);
}

void GameManager::Update() {
  if (!isPlaying) {
    PrepareNextGame();
    return;
  }
  // std::clamp requires the lower bound not to exceed the upper, so the effect setting's level
  // must be at least the default one. scaleTimeSmooth alters how fast the level moves, not the
  // level itself.
  timeScaleLevel = std::clamp(timeScaleLevel + speedTimeLevel * scene().time().deltaTime() * scaleTimeSmooth,
                              defaultSetting.startTimeScaleLevel, effectSetting.startTimeScaleLevel);
}

void GameManager::PrepareNextGame() {
  // Update comes here every frame between games; the flag limits the work to once, and PlayGame
  // clears it.
  if (nextGamePrepared_) return;
  nextGamePrepared_ = true;
  for (const PoolWarmUp& kind : poolWarmUp) SmartPool::PrepareNext(kind.prefab, kind.count);
}

// timeScaleLevel is deliberately absent: the pace gained so far outlasts a power-up.
void GameManager::ApplyDefaultSetting() {
  scaleTimeSmooth = defaultSetting.scaleTimeSmooth;
  speedSpawnBonus = defaultSetting.speedSpawnBonus;
  scaleSpeedFruit = defaultSetting.scaleSpeedFruit;
  xScore = defaultSetting.xScore;
}

void GameManager::PlayGame() {
  // A seed set in advance serves one game, as it is cleared right after. Otherwise a fresh draw is
  // used, and drawn keeps the raw number even when the owner's binding replaces seed.
  if (nextGameSeed) {
    gameSeed = std::move(*nextGameSeed);
  } else {
    gameSeed = {};
    gameSeed.seed = gameSeed.drawn = scene().random().NextBits();
    const GameOwner& owner = scene().session().Get<GameOwner>();
    if (owner.current) gameSeed.owner = owner.current();
    // bindSeed is called without a test, so whoever provides current must provide it too.
    if (!gameSeed.owner.empty()) gameSeed.seed = owner.bindSeed(gameSeed.drawn, gameSeed.owner);
  }
  nextGameSeed.reset();
  // Seeding follows the draw above, which uses the same source, and precedes the stage loading, so
  // draws made there depend on this game's seed.
  scene().random().Seed(gameSeed.seed);
  // A power-up of the previous game must not end one of this game early.
  CancelScheduled(&GameManager::ResetEffect);
  SmartPool::ReturnPoolAll();
  // Pieces and effects made afresh: an object a pool kept from an earlier
  // game would carry its history (components started or not) into this one.
  // They were made between games, so that starting one makes none.
  SmartPool::DestroyAllPools();
  SmartPool::UsePrepared();
  nextGamePrepared_ = false;
  for (const PoolWarmUp& kind : poolWarmUp) SmartPool::Preload(kind.prefab, kind.count);
  score = coinLevel = xCoin = jumpFruits = fruitfulJumps = fruit = combo = 0;
  timeScaleLevel = defaultSetting.startTimeScaleLevel;
  ApplyDefaultSetting();
  isPlaying = true;
  // The stage comes last, so whatever wakes with it finds cleared counters, default settings and
  // isPlaying set.
  if (GameStage* next = stage.Get()) {
    next->gameObject().SetActive(true);
    next->LoadChosenHeroAndPlace();
  }
}

void GameManager::GameOver() {
  // Everything a game over stores (a new best score, its replay, the coins
  // earned) is written together: a crash never keeps a best without its replay.
  const auto ending = scene().prefs().BeginTransaction();
  // Listeners and the game-over screen run while isPlaying is still true and before the coins are
  // banked. coinLevel keeps its value until the next PlayGame.
  GameEvents::TriggerEvent(GameEvent::GameOver);
  if (screens) screens->ShowGameOver();
  AddCoinTotal(coinLevel);
  isPlaying = false;
}

void GameManager::AddScore(int points) {
  // Points are added as given; xScore is not applied here.
  score = SaturatingAdd(score, points);
  if (screens) screens->UpdateScore();
}

// This overload counts fruits within the current jump; the one taking a number adds to the game's
// combo total, which CheckCombo also raises.
void GameManager::AddCombo() { jumpFruits += 1; }
void GameManager::AddCombo(int combos) { combo += combos; }
void GameManager::AddFruit(int fruits) { fruit += fruits; }

void GameManager::CheckCombo() {
  if (jumpFruits <= 0) {
    ResetCombo();
    jumpFruits = 0;
    return;
  }
  fruitfulJumps += 1;
  // Searching the rising list from the back gives the highest tier reached, and the break limits a
  // jump to one.
  for (auto it = comboTiers.rbegin(); it != comboTiers.rend(); ++it) {
    if (it->hit > jumpFruits) continue;
    const float x = player ? player->transform().position().x : 0;
    it->ActionCombo({x, 0, 0});
    combo += 1;
    break;
  }
  // With chain tiers at 2 jumps for x2 and 4 jumps for x3, a third fruitful jump of 4 fruits takes
  // x2 and earns 8 coins. Below the first tier nothing is earned.
  for (auto it = chainTiers.rbegin(); it != chainTiers.rend(); ++it) {
    if (it->hit > fruitfulJumps) continue;
    it->ActionCombo();
    // Must precede AddCoinLevel, which multiplies by xCoin.
    xCoin = it->xCombo;
    if (xCoinEffect) xCoinEffect->Play(it->effect);
    Instance()->AddCoinLevel(jumpFruits);
    break;
  }
  // Cleared only now, because both the tier choice and the coins use the count.
  jumpFruits = 0;
}

void GameManager::ResetCombo() {
  // With the multiplier at 0, AddCoinLevel adds nothing until a chain tier is reached again.
  jumpFruits = fruitfulJumps = xCoin = 0;
  if (xCoinEffect) xCoinEffect->DePlay();
}

void GameManager::AddCoinLevel(int coins) {
  coinLevel = SaturatingAdd(coinLevel, SaturatingMultiply(coins, xCoin));
  if (screens) screens->UpdateCoinPlay();
}

void GameManager::AddCoinTotal(int coins) {
  // A negative amount spends coins, and the bank stops at 0: 50 less 80 leaves 0. Callers are not
  // told of the shortfall.
  coinTotal = std::max(0, SaturatingAdd(coinTotal, coins));
  if (screens) screens->UpdateCoinShop();
  scene().prefs().SetInt(const_keyCoinTotal, coinTotal);
}

void GameManager::AddTime(int seconds) {
  if (TimeGamePlay* timer = scene().FindObjectOfType<TimeGamePlay>()) timer->AddTime(static_cast<float>(seconds));
}

// The callers change their settings after this returns, so listeners to Effect still see the
// earlier values.
void GameManager::StartPowerUp(void (EffectUi::*display)()) {
  if (EffectUi* ui = effectUi.Get()) (ui->*display)();
  GameEvents::TriggerEvent(GameEvent::Effect);
}

void GameManager::Freeze() {
  StartPowerUp(&EffectUi::Freeze);
  scaleTimeSmooth = effectSetting.scaleTimeSmooth;
  // Taken from the default, not the current value, so repeated freezes do not keep halving it.
  // Settings not named here stay as they are, such as scaleSpeedFruit from a running frenzy.
  speedSpawnBonus = defaultSetting.speedSpawnBonus * 0.5f;
  Schedule(&GameManager::ResetEffect, static_cast<float>(timeEffect));
}

void GameManager::Frenzy() {
  StartPowerUp(&EffectUi::Frenzy);
  speedSpawnBonus = effectSetting.speedSpawnBonus;
  scaleSpeedFruit = effectSetting.scaleSpeedFruit;
  Schedule(&GameManager::ResetEffect, static_cast<float>(timeEffect));
}

void GameManager::DoubleScore() {
  StartPowerUp(&EffectUi::DoubleScore);
  xScore = effectSetting.xScore;
  // A default bonus of 3 becomes 2 here.
  speedSpawnBonus = defaultSetting.speedSpawnBonus / 1.5f;
  Schedule(&GameManager::ResetEffect, static_cast<float>(timeEffect));
}

void GameManager::ResetEffect() {
  // Raised before the defaults return, so listeners still find the power-up's values in place.
  GameEvents::TriggerEvent(GameEvent::NoneEffect);
  ApplyDefaultSetting();
}

// Restores only the score multiplier and fruit speed; the spawn bonus and scaleTimeSmooth wait for
// ResetEffect, whose schedule is not cancelled here.
void GameManager::EndPowerUp() {
  GameEvents::TriggerEvent(GameEvent::NoneEffect);
  xScore = defaultSetting.xScore;
  scaleSpeedFruit = defaultSetting.scaleSpeedFruit;
}

void GameManager::ResetBoom() {
  ResetCombo();
  ResetEffect();
  // timeBoom is negated, so a positive setting takes seconds off the clock.
  AddTime(-timeBoom);
}

void GameManager::DeleteAllKeys() { scene().prefs().DeleteAll(); }
