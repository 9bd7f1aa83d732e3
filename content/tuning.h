// The game's tuning, read once from the data files of the packed resources
// (data/game.json, data/spawners.json, data/hero.json, data/effects.json,
// data/shop.json)
// and checked field by field. Every value that decides how a game plays is
// here rather than in code; the defaults below only stand in for a field
// whose file entry is missing or wrong (which is reported).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/flow/setting_game_play.h"
#include "game/fruit/spawner_manager.h"
#include "shop/data_shop.h"

namespace content {

/// A chain tier: consecutive fruitful jumps that earn a coin multiplier.
struct ChainTierTuning {
  int hit = 2;
  int xCombo = 2;
};

struct GameTuning {
  float speedTimeLevel = 0.004f;
  int timeEffect = 10;
  int timeBoom = 10;
  SettingGamePlay defaultSetting{1, 1, 1, 1, 1};
  SettingGamePlay effectSetting{0.4f, 1.3f, 0.4f, 2, 1.6f};
  float timeGameStart = 180;
  int timeBuzz = 5;
  /// Fruit-count tiers: fruits one jump must slash (rising).
  std::vector<int> comboTiers{2, 3, 4, 5};
  /// Chain tiers (rising); tier i shows badge x(i+2).
  std::vector<ChainTierTuning> chainTiers{{2, 2}, {4, 3}, {6, 4}, {9, 5}};
};

/// A launch point: where pieces leave from and the direction (degrees, 90 up).
struct LaunchPoint {
  engine::Vec2 position;
  float angle = 90;
};

struct SpawnerTuning {
  engine::Vec2 speedSpawn{1, 2};
  /// Seconds from the start of a game to the first throw (read for fruit only).
  float firstThrow = 2;
  engine::Vec2 velocityFruit{10, 12};
  float gravityFruit = -9;
  // One-element vectors made by count, not from an initializer list: GCC's
  // -O3 flags the list's backing array as maybe uninitialized.
  std::vector<FruitRandom> fruitRandom = std::vector<FruitRandom>(1, FruitRandom{1, 99});
  std::vector<LaunchPoint> launchPoints = std::vector<LaunchPoint>(1, LaunchPoint{{0, -5.8f}, 90});
};

struct HeroTuning {
  float speedMove = 3.2f;
  float speedJump = 15;
  float laneUp = 1.6f;
  float laneDown = -2.6f;
  float deltaSpriteX = 0.45f;
  float timeIdle = 0.35f;
  float radiusAttack = 1.2f;
  int rayLength = 4;
};

struct EffectsTuning {
  engine::Vec2 fruitSpin{-160, 160};
  float splitLife = 1.6f;
  engine::Vec2 halfVelocityX{1.2f, 2.2f};
  engine::Vec2 halfVelocityY{1.5f, 3.5f};
  engine::Vec2 halfSpin{120, 300};
  float comboPictureLife = 1.2f;
  int timeDelayDestroy = 3;
  int timeAudioEnd = 2;
};

/// The shop's two lists, in the order of the heroes and places of the art:
/// entry N of a list is item N (character or place N) everywhere. Item 0 of
/// each list is free.
struct ShopTuning {
  std::vector<DataShop> characters{{"Ninja", "Quick blade, red trail.", 0, true},
                                   {"Robot", "Steel legs, cyan sparks.", 300, false},
                                   {"Cat", "Nine lives, pink claws.", 800, false},
                                   {"Knight", "Golden armour, golden swing.", 1500, false}};
  std::vector<DataShop> places{{"Sunset Rooftops", "Warm evening over the city.", 0, true},
                               {"Bamboo Dusk", "Moonlight between the stalks.", 500, false},
                               {"Neon Harbour", "City lights on the water.", 1200, false}};
};

struct Tuning {
  GameTuning game;
  SpawnerTuning fruit;
  SpawnerTuning bomb;
  SpawnerTuning item;
  HeroTuning hero;
  EffectsTuning effects;
  ShopTuning shop;
};

/// Reads the five files; every problem found is added to `errors` as one
/// line naming the file and the field.
Tuning LoadTuning(std::vector<std::string>& errors);

class TuningReader;
/// The parts of LoadTuning, one per file, for tests that feed their own text.
void ReadGameTuning(TuningReader& file, GameTuning& out);
void ReadSpawnerTuning(TuningReader& file, const std::string& spawner, SpawnerTuning& out);
void ReadHeroTuning(TuningReader& file, HeroTuning& out);
void ReadEffectsTuning(TuningReader& file, EffectsTuning& out);
void ReadShopTuning(TuningReader& file, ShopTuning& out);

}  // namespace content
