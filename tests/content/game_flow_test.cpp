// Moving between games in the real scene: replaying from game over, going
// home and playing again at once, going home during a power-up, and the hero
// a new game is played with. Nothing of a previous game may reach the next.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/flow/game_manager.h"
#include "game/player/player_control.h"
#include "screens/load_game_play.h"
#include "screens/ui_manager.h"
#include "services/service_events.h"
#include "shop/shop_selection.h"
#include "tests/support/game_scene_world.h"

namespace {

/// Counts the game-over service events it hears.
class AdvertEar : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int heard = 0;
  void Hear() { ++heard; }
};

const engine::TypeInfo& AdvertEar::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<AdvertEar>("AdvertEar").Base(engine::Behaviour::Type());
  return info;
}

struct GameFlowTest : ::testing::Test, testing_support::GameSceneWorld {
  UiManager* ui = nullptr;
  GameManager* gm = nullptr;

  void SetUp() override {
    t.Run(1);
    ui = t.scene.FindObjectOfType<UiManager>();
    gm = GameManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(gm, nullptr);
  }

  void Click(const char* name) {
    engine::SceneObject* object = t.scene.Find(name);
    ASSERT_NE(object, nullptr) << name << " is not on screen";
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  /// The hero switched on for play, or null.
  PlayerControl* HeroInPlay() const {
    const auto* loader = dynamic_cast<const LoadGamePlay*>(gm->stage.Get());
    if (!loader || !loader->gameObject().activeInHierarchy()) return nullptr;
    for (const engine::Ref<engine::SceneObject>& hero : loader->players)
      if (hero->activeInHierarchy()) return hero->GetComponentInChildren<PlayerControl>();
    return nullptr;
  }
  size_t PiecesInFlight() const {
    return t.scene.FindGameObjectsWithTag("Fruit").size() + t.scene.FindGameObjectsWithTag("Boom").size();
  }
};

TEST_F(GameFlowTest, ReplayLeavesNothingOfTheGameOverScreenVisibleOrPressable) {
  Click("PlayButton");
  t.RunSeconds(1);
  ui->GameOver();
  t.RunSeconds(1);
  Click("ReplayButton");
  t.RunSeconds(1);
  EXPECT_FALSE(ui->gameOverUi->activeInHierarchy());
  EXPECT_EQ(t.scene.Find("ReplayButton"), nullptr);
  EXPECT_EQ(t.scene.Find("HomeButton"), nullptr);
  EXPECT_TRUE(gm->isPlaying);
}

TEST_F(GameFlowTest, HomeThenPlayAtOnceGivesAGameWithAHeroAndNoAdvertOfThePreviousGame) {
  auto& ear = t.scene.CreateObject("Ear").AddComponent<AdvertEar>();
  Kivo::NativePlugin::ServiceEvents::StartListening(Kivo::NativePlugin::ServiceEvent::GAMEOVER, &ear, &AdvertEar::Hear);
  Click("PlayButton");
  t.RunSeconds(2);
  ui->GameOver();
  ui->BackHome();  // before the game-over service event is due
  t.Run(2);
  EXPECT_FALSE(gm->isPlaying);
  Click("PlayButton");  // before the content is switched off
  t.RunSeconds(3);

  PlayerControl* hero = HeroInPlay();
  ASSERT_NE(hero, nullptr) << "the play field was switched off";
  const int jumps = hero->jumpsStarted();
  t.Run(40);  // the start jump lands
  hero->Jump();
  EXPECT_EQ(hero->jumpsStarted(), jumps + 1);
  EXPECT_EQ(ear.heard, 0);
}

TEST_F(GameFlowTest, GoingHomeDuringAPowerUpStopsEveryThrowUntilTheNextGame) {
  Click("PlayButton");
  t.RunSeconds(4);
  gm->Freeze();
  t.RunSeconds(1);
  ui->Pause();
  ui->BackHome();
  t.RunSeconds(static_cast<float>(gm->timeEffect) + 10);  // the power-up's end comes and goes
  EXPECT_FALSE(gm->isPlaying);
  EXPECT_EQ(PiecesInFlight(), 0u);
}

TEST_F(GameFlowTest, ThePlayerSlotHoldsTheHeroInPlayAfterChangingHeroes) {
  // Back to a hero played before: the heroes woken since hear "Play" after it.
  for (int character : {0, 2, 0}) {
    SCOPED_TRACE(character);
    t.scene.session().Get<ShopSelection>().characterActive = character;
    Click("PlayButton");
    t.RunSeconds(1);
    ASSERT_NE(HeroInPlay(), nullptr);
    EXPECT_EQ(gm->player.Get(), HeroInPlay());
    ui->BackHome();
    t.RunSeconds(2);
  }
}

}  // namespace
