#include "content/tuning.h"

#include "content/tuning_reader.h"

#include <optional>

namespace content {

namespace {

void ReadSetting(TuningReader& file, const std::string& name, SettingGamePlay& out) {
  file.Number(name + ".speedSpawnBonus", out.speedSpawnBonus, 0.05f, 20);
  file.Number(name + ".scaleSpeedFruit", out.scaleSpeedFruit, 0.05f, 10);
  file.Number(name + ".scaleTimeSmooth", out.scaleTimeSmooth, 0.05f, 10);
  file.Int(name + ".xScore", out.xScore, 0, 1000);
  file.Number(name + ".startTimeScaleLevel", out.startTimeScaleLevel, 0.1f, 10);
}

}  // namespace

void ReadGameTuning(TuningReader& file, GameTuning& out) {
  file.Number("speedTimeLevel", out.speedTimeLevel, 0, 1);
  file.Int("timeEffect", out.timeEffect, 1, 600);
  file.Int("timeBoom", out.timeBoom, 0, 600);
  const float floor = out.defaultSetting.startTimeScaleLevel, ceiling = out.effectSetting.startTimeScaleLevel;
  ReadSetting(file, "defaultSetting", out.defaultSetting);
  ReadSetting(file, "effectSetting", out.effectSetting);
  if (out.effectSetting.startTimeScaleLevel < out.defaultSetting.startTimeScaleLevel) {
    // A crossed floor and ceiling keep the pair they had, which is in order.
    file.Fail("effectSetting.startTimeScaleLevel", "(the speed ceiling) must not be below defaultSetting's");
    out.defaultSetting.startTimeScaleLevel = floor;
    out.effectSetting.startTimeScaleLevel = ceiling;
  }
  file.Number("timeGameStart", out.timeGameStart, 1, 3600);
  file.Int("timeBuzz", out.timeBuzz, 0, 3600);
  std::vector<int> comboTiers = out.comboTiers;
  std::vector<ChainTierTuning> chainTiers = out.chainTiers;
  const size_t before = file.errorCount();
  file.List<int>("comboTiers", comboTiers, 1, [&](const std::string& at, int& hit) { file.Int(at, hit, 1, 1000); });
  file.List<ChainTierTuning>("chainTiers", chainTiers, 1, [&](const std::string& at, ChainTierTuning& tier) {
    file.Int(at + ".hit", tier.hit, 1, 1000);
    file.Int(at + ".xCombo", tier.xCombo, 1, 100);
  });
  // Tiers are scanned from the end, so they must rise; the badges go to x5.
  for (size_t i = 1; i < comboTiers.size(); ++i)
    if (comboTiers[i] <= comboTiers[i - 1]) file.Fail("comboTiers", "must rise strictly");
  if (chainTiers.size() > 4) file.Fail("chainTiers", "may hold at most 4 tiers (badges x2 to x5)");
  for (size_t i = 1; i < chainTiers.size(); ++i)
    if (chainTiers[i].hit <= chainTiers[i - 1].hit) file.Fail("chainTiers", "must rise strictly in hit");
  if (file.errorCount() == before) {
    out.comboTiers = std::move(comboTiers);
    out.chainTiers = std::move(chainTiers);
  }
}

void ReadSpawnerTuning(TuningReader& file, const std::string& spawner, SpawnerTuning& out) {
  file.Range(spawner + ".speedSpawn", out.speedSpawn, 0.05f, 600);
  file.Range(spawner + ".velocityFruit", out.velocityFruit, 0, 100);
  file.Number(spawner + ".gravityFruit", out.gravityFruit, -100, -0.01f);
  // Read aside, so a table that breaks a rule below leaves the default in place.
  std::vector<FruitRandom> bursts = out.fruitRandom;
  const size_t before = file.errorCount();
  file.List<FruitRandom>(spawner + ".bursts", bursts, 1, [&](const std::string& at, FruitRandom& row) {
    file.Int(at + ".lengt", row.lengt, 1, 20);
    file.Number(at + ".random", row.random, 0, 1000);
  });
  for (size_t i = 1; i < bursts.size(); ++i)
    if (bursts[i].random < bursts[i - 1].random) file.Fail(spawner + ".bursts", "must be ordered by rising random");
  // A table whose last threshold is below 99 silences the spawner after the
  // first draw above it; that ends a game's throws, so it is refused here.
  if (bursts.back().random < 99) file.Fail(spawner + ".bursts", "must end with a random of 99 or more");
  if (file.errorCount() == before) out.fruitRandom = std::move(bursts);
  file.List<LaunchPoint>(spawner + ".launchPoints", out.launchPoints, 1,
                         [&](const std::string& at, LaunchPoint& point) {
                           file.Number(at + ".x", point.position.x, -20, 20);
                           file.Number(at + ".y", point.position.y, -20, 20);
                           file.Number(at + ".angle", point.angle, -360, 360);
                         });
}

void ReadHeroTuning(TuningReader& file, HeroTuning& out) {
  file.Number("speedMove", out.speedMove, 0.1f, 50);
  file.Number("speedJump", out.speedJump, 0.1f, 200);
  const float up = out.laneUp, down = out.laneDown;
  file.Number("laneUp", out.laneUp, -5, 5);
  file.Number("laneDown", out.laneDown, -5, 5);
  if (out.laneUp <= out.laneDown) {
    // Crossed lanes keep the pair they had, which is in order.
    file.Fail("laneUp", "must be above laneDown");
    out.laneUp = up;
    out.laneDown = down;
  }
  file.Number("deltaSpriteX", out.deltaSpriteX, 0, 2);
  file.Number("timeIdle", out.timeIdle, 0, 5);
  file.Number("radiusAttack", out.radiusAttack, 0.05f, 5);
  // The fan's spacing divides by rayLength - 1.
  file.Int("rayLength", out.rayLength, 2, 32);
}

void ReadEffectsTuning(TuningReader& file, EffectsTuning& out) {
  file.Range("fruitSpin", out.fruitSpin, -3600, 3600);
  file.Number("splitLife", out.splitLife, 0.1f, 10);
  file.Range("halfVelocityX", out.halfVelocityX, 0, 50);
  file.Range("halfVelocityY", out.halfVelocityY, -50, 50);
  file.Range("halfSpin", out.halfSpin, 0, 3600);
  file.Number("comboPictureLife", out.comboPictureLife, 0.1f, 10);
  file.Int("timeDelayDestroy", out.timeDelayDestroy, 0, 600);
  file.Int("timeAudioEnd", out.timeAudioEnd, 0, 600);
}

Tuning LoadTuning(std::vector<std::string>& errors) {
  Tuning tuning;
  TuningReader game("data/game.json", errors);
  ReadGameTuning(game, tuning.game);
  TuningReader spawners("data/spawners.json", errors);
  ReadSpawnerTuning(spawners, "fruit", tuning.fruit);
  spawners.Number("fruit.firstThrow", tuning.fruit.firstThrow, 0, 60);  // bombs and items keep their intervals
  ReadSpawnerTuning(spawners, "bomb", tuning.bomb);
  ReadSpawnerTuning(spawners, "item", tuning.item);
  TuningReader hero("data/hero.json", errors);
  ReadHeroTuning(hero, tuning.hero);
  TuningReader effects("data/effects.json", errors);
  ReadEffectsTuning(effects, tuning.effects);
  TuningReader shop("data/shop.json", errors);
  ReadShopTuning(shop, tuning.shop);
  return tuning;
}

namespace {

/// One list of the shop, item by item: a bad field of an item that has a
/// built-in default keeps that default; an item without one is left out with
/// everything after it, so that no later item changes its number. Item 0 is
/// always free.
void ReadShopList(TuningReader& file, const std::string& field, std::vector<DataShop>& list) {
  const std::optional<size_t> count = file.ListSize(field, 1);
  if (!count) return;
  const std::vector<DataShop> defaults = std::move(list);
  list.clear();
  for (size_t i = 0; i < *count; ++i) {
    const std::string at = field + "[" + std::to_string(i) + "]";
    const bool known = i < defaults.size();
    DataShop item = known ? defaults[i] : DataShop{};
    const size_t before = file.errorCount();
    file.Text(at + ".name", item.name, 24);
    file.Text(at + ".description", item.description, 80);
    file.Int(at + ".coin", item.coin, 0, 1000000);
    file.Bool(at + ".free", item.purchased);
    if (i == 0 && (!item.purchased || item.coin != 0)) {
      // A fresh install must own something to play with.
      file.Fail(at, "must be free (\"free\": true, \"coin\": 0): the first item is owned from the start");
      item.purchased = true;
      item.coin = 0;
    }
    if (i > 0 && !item.purchased && !list.back().purchased && item.coin <= list.back().coin) {
      file.Fail(at + ".coin", "must rise along the list");
      item.coin = known ? defaults[i].coin : item.coin;
    }
    if (!known && file.errorCount() != before) {
      file.Fail(at, "is left out, with the items after it");
      return;
    }
    list.push_back(std::move(item));
  }
}

}  // namespace

void ReadShopTuning(TuningReader& file, ShopTuning& out) {
  ReadShopList(file, "characters", out.characters);
  ReadShopList(file, "places", out.places);
}

}  // namespace content
