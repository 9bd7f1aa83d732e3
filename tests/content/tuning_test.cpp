#include "content/tuning.h"

#include <gtest/gtest.h>

#include "content/tuning_reader.h"

namespace {

using content::TuningReader;

TEST(TuningTest, ShippedFilesAreValid) {
  std::vector<std::string> errors;
  const content::Tuning tuning = content::LoadTuning(errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(tuning.game.timeGameStart, 180);
  EXPECT_GE(tuning.fruit.launchPoints.size(), 3u);
  EXPECT_LT(tuning.fruit.firstThrow, 1);  // the action starts at once
  EXPECT_GE(tuning.game.effectSetting.startTimeScaleLevel, tuning.game.defaultSetting.startTimeScaleLevel);
}

TEST(TuningTest, MalformedFileIsOneErrorNamingTheFile) {
  std::vector<std::string> errors;
  TuningReader file("data/hero.json", "{\"speedMove\": 3,", errors);
  content::HeroTuning hero;
  content::ReadHeroTuning(file, hero);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("data/hero.json: not valid JSON"), std::string::npos) << errors[0];
  EXPECT_EQ(hero.speedMove, content::HeroTuning{}.speedMove);
}

TEST(TuningTest, BadFieldsNameFileAndFieldAndKeepTheirDefaults) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"fruit": {"speedSpawn": [3, 1]}})", "data/spawners.json: \"fruit.speedSpawn\" must have low <= high"},
      {R"({"fruit": {"gravityFruit": "down"}})", "\"fruit.gravityFruit\" must be a number, not \"down\""},
      {R"({"fruit": {"gravityFruit": 9}})", "\"fruit.gravityFruit\" must lie between"},
      {R"({"fruit": {"bursts": [{"lengt": 1, "random": 60}, {"lengt": 2.5, "random": 99}]}})",
       "\"fruit.bursts[1].lengt\" must be a whole number, not 2.5"},
      {R"({"fruit": {"bursts": [{"lengt": 1, "random": 60}, {"lengt": 2, "random": 98}]}})",
       "\"fruit.bursts\" must end with a random of 99 or more"},
      {R"({"fruit": {"launchPoints": []}})", "\"fruit.launchPoints\" must be a list of at least 1 entries"},
      {R"({"bomb": {}})", "\"fruit.speedSpawn\" is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> errors;
    TuningReader file("data/spawners.json", c.json, errors);
    content::SpawnerTuning fruit;
    content::ReadSpawnerTuning(file, "fruit", fruit);
    bool found = false;
    for (const std::string& e : errors) found = found || e.find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << (errors.empty() ? std::string("no error") : errors.front());
    const content::SpawnerTuning defaults;
    EXPECT_EQ(fruit.speedSpawn.x, defaults.speedSpawn.x);
    EXPECT_EQ(fruit.fruitRandom.size(), defaults.fruitRandom.size());
  }
}

TEST(TuningTest, CrossFieldRulesAreChecked) {
  std::vector<std::string> errors;
  TuningReader hero("data/hero.json", R"({"laneUp": -3, "laneDown": 1, "rayLength": 1})", errors);
  content::HeroTuning h;
  content::ReadHeroTuning(hero, h);
  TuningReader game("data/game.json",
                    R"({"defaultSetting": {"startTimeScaleLevel": 2}, "effectSetting": {"startTimeScaleLevel": 1.5},
                        "chainTiers": [{"hit": 3, "xCombo": 2}, {"hit": 2, "xCombo": 3}]})",
                    errors);
  content::GameTuning g;
  content::ReadGameTuning(game, g);
  auto has = [&](const char* text) {
    for (const std::string& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("\"laneUp\" must be above laneDown"));
  EXPECT_TRUE(has("\"rayLength\" must lie between 2 and 32"));
  EXPECT_TRUE(has("\"effectSetting.startTimeScaleLevel\" (the speed ceiling)"));
  EXPECT_TRUE(has("\"chainTiers\" must rise strictly"));
}

}  // namespace
