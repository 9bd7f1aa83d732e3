// One tuning file of assets/data, chosen at build time by
// LANECUTTER_TUNING_FILE (game, spawners, hero, effects, shop): any text
// leaves values that keep the rules the reader checks, whatever it reports.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/tuning.h"
#include "content/tuning_reader.h"
#include "fuzz/fuzz_check.h"

namespace {

// Hands the input bytes to a reader as the text of one data file, runs the read function belonging
// to that file and checks the struct it filled. The name is fixed at build time, so a given binary
// takes a single branch below. Each struct starts from its defaults, so those have to pass the
// same checks when the text supplies nothing usable.
constexpr std::string_view kFile = LANECUTTER_TUNING_FILE;

void CheckSpawner(const content::SpawnerTuning& s) {
  FUZZ_CHECK(s.speedSpawn.x <= s.speedSpawn.y && s.velocityFruit.x <= s.velocityFruit.y);
  // The empty test must come first, as back() needs an element. Together with the order check
  // below, this one test on the last entry bounds the largest threshold.
  FUZZ_CHECK(!s.fruitRandom.empty() && s.fruitRandom.back().random >= 99);
  // Equal neighbours pass here, unlike the tier lists of the game file, which must rise strictly.
  for (size_t i = 1; i < s.fruitRandom.size(); ++i) FUZZ_CHECK(s.fruitRandom[i - 1].random <= s.fruitRandom[i].random);
  FUZZ_CHECK(!s.launchPoints.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietLog();
  std::vector<std::string> errors;
  content::TuningReader file("data/" + std::string(kFile) + ".json",
                             std::string(reinterpret_cast<const char*>(data), size), errors);
  if (kFile == "game") {
    content::GameTuning g;
    content::ReadGameTuning(file, g);
    FUZZ_CHECK(g.effectSetting.startTimeScaleLevel >= g.defaultSetting.startTimeScaleLevel);
    FUZZ_CHECK(!g.comboTiers.empty() && !g.chainTiers.empty() && g.chainTiers.size() <= 4);
    // With hits 3 and 3, GameManager::CheckCombo, which searches from the back, could never reach
    // the first of the two.
    for (size_t i = 1; i < g.comboTiers.size(); ++i) FUZZ_CHECK(g.comboTiers[i - 1] < g.comboTiers[i]);
    for (size_t i = 1; i < g.chainTiers.size(); ++i) FUZZ_CHECK(g.chainTiers[i - 1].hit < g.chainTiers[i].hit);
  } else if (kFile == "spawners") {
    for (const char* spawner : {"fruit", "bomb", "item"}) {
      // A fresh struct for each spawner keeps one section's values from hiding a gap in the next.
      content::SpawnerTuning s;
      content::ReadSpawnerTuning(file, spawner, s);
      CheckSpawner(s);
    }
  } else if (kFile == "hero") {
    content::HeroTuning h;
    content::ReadHeroTuning(file, h);
    FUZZ_CHECK(h.laneUp > h.laneDown && h.rayLength >= 2);
  } else if (kFile == "effects") {
    content::EffectsTuning e;
    content::ReadEffectsTuning(file, e);
    FUZZ_CHECK(e.fruitSpin.x <= e.fruitSpin.y && e.halfSpin.x <= e.halfSpin.y);
  } else if (kFile == "shop") {
    content::ShopTuning s;
    content::ReadShopTuning(file, s);
    for (const auto* list : {&s.characters, &s.places}) {
      FUZZ_CHECK(!list->empty() && list->front().purchased && list->front().coin == 0);
      for (const DataShop& item : *list) FUZZ_CHECK(!item.name.empty() && item.coin >= 0);
    }
  }
  // A file that could not be read at all is one error line.
  if (!file.ok()) FUZZ_CHECK(errors.size() == 1);
  return 0;
}
