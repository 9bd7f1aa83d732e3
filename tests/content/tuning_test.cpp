/*
 * Checks the reading of the game's tuning data, first as shipped and then from small JSON texts
 * written to break one rule at a time. A TuningReader takes a file name, the text and a list of
 * errors; a Read function then fills a struct that starts with its defaults and adds a message for
 * each problem. The tests therefore look at two things: that the message names the file or field,
 * and that a rejected value leaves the default in place. No test expects an exception.
 */
#include "content/tuning.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/tuning_reader.h"

namespace {

using content::TuningReader;

// Guards the data itself, so an edit to a shipped file that breaks a rule fails here.
TEST(TuningTest, ShippedFilesAreValid) {
  std::vector<std::string> errors;
  const content::Tuning tuning = content::LoadTuning(errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(tuning.game.timeGameStart, 180);
  EXPECT_GE(tuning.fruit.launchPoints.size(), 3u);
  EXPECT_LT(tuning.fruit.firstThrow, 1);  // the action starts at once
  // The starting speed ceiling may equal the starting speed but not lie below it.
  EXPECT_GE(tuning.game.effectSetting.startTimeScaleLevel, tuning.game.defaultSetting.startTimeScaleLevel);
}

TEST(TuningTest, MalformedFileIsOneErrorNamingTheFile) {
  std::vector<std::string> errors;
  // The text stops after a comma, so it cannot be parsed at all, and the hero must come out as a
  // fresh HeroTuning.
  TuningReader file("data/hero.json", "{\"speedMove\": 3,", errors);
  content::HeroTuning hero;
  content::ReadHeroTuning(file, hero);
  // One error for the file, with no further line for each field that could not be read.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("data/hero.json: not valid JSON"), std::string::npos) << errors[0];
  EXPECT_EQ(hero.speedMove, content::HeroTuning{}.speedMove);
}

TEST(TuningTest, BadFieldsNameFileAndFieldAndKeepTheirDefaults) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Indexes in the messages count from 0, so a bad second burst is bursts[1]. The list whose last
  // random is 98 is refused because it must end at 99 or more. In the last case the section asked
  // for is absent, which shows up as its field missing.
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
    // These short texts leave out other fields, which may bring errors of their own, so the
    // expected message is searched for among all of them rather than compared with a single one.
    for (const std::string& e : errors) found = found || e.find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << (errors.empty() ? std::string("no error") : errors.front());
    const content::SpawnerTuning defaults;
    // Checked in each case, including the pair [3, 1], whose low end must not be kept after the
    // pair is refused.
    EXPECT_EQ(fruit.speedSpawn.x, defaults.speedSpawn.x);
    EXPECT_EQ(fruit.fruitRandom.size(), defaults.fruitRandom.size());
  }
}

TEST(TuningTest, CrossFieldRulesAreChecked) {
  // Both readers add to this one list, and the lambda below searches it whatever the order.
  std::vector<std::string> errors;
  // Breaks two rules: laneUp at -3 lies below laneDown at 1, and a rayLength of 1 is under the
  // minimum of 2.
  TuningReader hero("data/hero.json", R"({"laneUp": -3, "laneDown": 1, "rayLength": 1})", errors);
  content::HeroTuning h;
  content::ReadHeroTuning(hero, h);
  // The ceiling of 1.5 lies under the starting speed of 2, and the second tier needs 2 hits after
  // the first one needed 3.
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
  // A broken pair keeps its defaults, which are in order.
  EXPECT_EQ(h.laneUp, content::HeroTuning{}.laneUp);
  // Both halves go back, not just one: a value from the file beside a default could again be in
  // the wrong order.
  EXPECT_EQ(h.laneDown, content::HeroTuning{}.laneDown);
  EXPECT_EQ(g.defaultSetting.startTimeScaleLevel, content::GameTuning{}.defaultSetting.startTimeScaleLevel);
  EXPECT_EQ(g.effectSetting.startTimeScaleLevel, content::GameTuning{}.effectSetting.startTimeScaleLevel);
}

}  // namespace

namespace {

// The shop's lists are read item by item: a bad field keeps the item's
// built-in value, an item past the built-in ones that is bad is left out with
// those after it, and item 0 is always there and free.
TEST(TuningTest, ShopItemsAreCheckedOneByOne) {
  // The checks below capture this by reference, so it has to be declared before the cases and live
  // as long as they do.
  const content::ShopTuning defaults;
  struct Case {
    const char* json;
    // The full list in order, not just one message to be found: an extra, missing or reordered
    // error fails the case.
    std::vector<const char*> errors;
    std::function<void(const content::ShopTuning&)> check;
  };
  const Case cases[] = {
      {"{\"characters\": [", {"data/shop.json: not valid JSON"},
       [&](const content::ShopTuning& s) {
         EXPECT_EQ(s.characters.size(), defaults.characters.size());
         EXPECT_EQ(s.places.size(), defaults.places.size());
       }},
      {R"({"characters": [{"name": 5, "description": "d", "coin": 0, "free": true},
                          {"name": "R", "description": "d", "coin": "many", "free": false}],
          "places": []})",
       {"\"characters[0].name\" must be a text", "\"characters[1].coin\" must be a whole number",
        "\"places\" must be a list of at least 1"},
       [&](const content::ShopTuning& s) {
         ASSERT_EQ(s.characters.size(), 2u);
         // The name 5 is refused, so the built-in name stays. In the next item the name "R" is
         // taken although its price is not, since fields are judged one at a time.
         EXPECT_EQ(s.characters[0].name, defaults.characters[0].name);
         EXPECT_EQ(s.characters[1].name, "R");
         EXPECT_EQ(s.characters[1].coin, defaults.characters[1].coin);
         // An empty list is an error and leaves the built-in places as they were.
         EXPECT_EQ(s.places.size(), defaults.places.size());
       }},
      {R"({"characters": [{"name": "N", "description": "d", "coin": 50, "free": false}],
          "places": [{"name": "P", "description": "d", "coin": 0, "free": true},
                     {"name": "Q", "description": "d", "coin": 10, "free": false},
                     {"name": "R", "description": "d", "coin": 20, "free": false},
                     {"name": "S", "description": "d", "coin": 10, "free": false},
                     {"name": "T", "description": "d", "coin": 99, "free": false}]})",
       {"\"characters[0]\" must be free", "\"places[3].coin\" must rise", "\"places[3]\" is left out"},
       [&](const content::ShopTuning& s) {
         ASSERT_EQ(s.characters.size(), 1u);
         // The file asks 50 coins for the first character. It is reported, then made owned and
         // free all the same, so the player has a character to start with.
         EXPECT_TRUE(s.characters[0].purchased);
         EXPECT_EQ(s.characters[0].coin, 0);
         // Prices run 0, 10, 20, 10, 99. The fourth does not rise above 20 and is dropped, and the
         // fifth goes with it although 99 would have been high enough.
         ASSERT_EQ(s.places.size(), 3u);
         EXPECT_EQ(s.places[2].name, "R");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> errors;
    TuningReader file("data/shop.json", c.json, errors);
    content::ShopTuning shop;
    content::ReadShopTuning(file, shop);
    // The sizes must agree before the loop reads the expected errors by index.
    ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? std::string() : errors.front());
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
    c.check(shop);
  }
}

}  // namespace
