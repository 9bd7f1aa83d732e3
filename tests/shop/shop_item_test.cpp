/*
 * Runs a small shop of characters and places in a test scene, from the stored ownership keys to
 * what the player sees. Build creates the entries, which on waking read the preferences and settle
 * the current choice in ShopSelection; buying or choosing an entry then changes the coins in
 * GameManager, the preferences and the selection. State and Preview read the result back from the
 * entry's controls and its animated figure. Values that waking should find, such as preferences or
 * an old selection, have to be set before Build.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/link_opener.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/player/avatar_character.h"
#include "shop/character_shop.h"
#include "shop/place_shop.h"
#include "shop/shop_selection.h"
#include "tests/support/test_scene.h"

namespace {

// A shop as the scene holds it: three characters (0 free, 200, 500) and
// two places (0 free, 300), each entry with its controls, labels and an
// animated preview, and the game manager holding the coins.
struct Shop : ::testing::Test {
  testing_support::TestScene t;
  ShopSelection& selection = t.scene.session().Get<ShopSelection>();
  GameManager* manager = nullptr;
  engine::SceneObject* popupSave = nullptr;
  std::vector<CharacterShop*> characters;
  std::vector<PlaceShop*> places;
  // Shared by every preview; each entry has its own Animator, so the running state is still its
  // own.
  std::shared_ptr<engine::AnimatorController> preview = std::make_shared<engine::AnimatorController>();

  Shop() {
    preview->Trigger("idle").Trigger("run");
    for (const char* state : {"Idle", "Run"}) preview->State(state, std::make_shared<engine::AnimationClip>());
    preview->Transition({"", "Run", {{engine::AnimatorConditionMode::If, "run"}}});
    preview->Transition({"", "Idle", {{engine::AnimatorConditionMode::If, "idle"}}});
  }

  /// Builds the shop in one go, as a scene load does.
  void Build() {
    // Nothing wakes until the scope closes, by which time the entries have their controls and the
    // manager exists.
    engine::Scene::BuildScope scope(t.scene);
    manager = &t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    popupSave = &t.scene.CreateObject("PopupSave");
    popupSave->SetActive(false);
    engine::SceneObject& characterList = t.scene.CreateObject("Characters");
    for (const DataShop& d : {DataShop{"Kit", "Quick", 0, true}, DataShop{"Bo", "Tall", 200, false},
                              DataShop{"Zed", "Wild", 500, false}})
      characters.push_back(&Entry<CharacterShop>(characterList, d));
    engine::SceneObject& placeList = t.scene.CreateObject("Places");
    for (const DataShop& d : {DataShop{"Dock", "Wet", 0, true}, DataShop{"Dune", "Dry", 300, false}})
      places.push_back(&Entry<PlaceShop>(placeList, d));
  }

  // Serves both shop types; the branch is needed because they keep their data and name label under
  // different members, and only characters get the save popup.
  template <class Item>
  Item& Entry(engine::SceneObject& list, const DataShop& data) {
    engine::SceneObject& o = t.scene.CreateObject(data.name, &list);
    Item& item = o.AddComponent<Item>();
    auto label = [&](const char* name) { return &t.scene.CreateObject(name, &o).AddComponent<engine::Text>(); };
    if constexpr (std::is_same_v<Item, CharacterShop>) {
      item.dataCharacter = data;
      item.nameCharacter = label("Name");
      item.popupSave = popupSave;
    } else {
      item.data = data;
      item.nameProduct = label("Name");
    }
    item.description = label("Description");
    item.coinText = label("Price");
    item.buy = &t.scene.CreateObject("Buy", &o);
    item.active = &t.scene.CreateObject("InUse", &o);
    engine::SceneObject& avatar = t.scene.CreateObject("Avatar", &o);
    auto& animator = avatar.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = preview;
    item.avataCharacter = &avatar.AddComponent<AvatarCharacter>();
    item.avataCharacter->anima = &animator;
    return item;
  }

  enum class Shown { NotOwned, Owned, Chosen };
  // Reads the state as the player would: a visible buy control means not owned, and then the
  // in-use marker must be off; without it the marker tells the chosen item from one merely owned.
  static Shown State(const ShopItem& item) {
    if (item.buy->activeSelf()) {
      EXPECT_FALSE(item.active->activeSelf()) << "a marker on an item not owned";
      return Shown::NotOwned;
    }
    return item.active->activeSelf() ? Shown::Chosen : Shown::Owned;
  }
  std::string Preview(const ShopItem& item) {
    return item.avataCharacter->anima->GetCurrentAnimatorStateInfo(0).name;
  }
  // A missing key gives -1, so it cannot be mistaken for a stored 0.
  int Stored(const std::string& key) { return t.scene.prefs().GetInt(key, -1); }
};

TEST_F(Shop, AFreshInstallOwnsAndChoosesItemZeroOfEachList) {
  selection.characterActive = 2;  // set before the lists wake: their first entries load the stored choice
  selection.placeActive = 1;
  Build();
  t.Run(1);
  EXPECT_EQ(Stored("character0"), 1);
  EXPECT_EQ(Stored("place0"), 1);
  // Only the free item gets a key; an item not owned leaves the preferences untouched.
  EXPECT_FALSE(t.scene.prefs().HasKey("character1"));
  EXPECT_EQ(selection.characterActive, 0);
  EXPECT_EQ(selection.placeActive, 0);
  EXPECT_EQ(State(*characters[0]), Shown::Chosen);
  EXPECT_EQ(State(*characters[1]), Shown::NotOwned);
  EXPECT_EQ(State(*places[0]), Shown::Chosen);
  EXPECT_EQ(State(*places[1]), Shown::NotOwned);
  EXPECT_EQ(Preview(*characters[0]), "Run");
  EXPECT_EQ(characters[2]->nameCharacter->text, "Zed");
  EXPECT_EQ(characters[2]->description->text, "Wild");
  EXPECT_EQ(characters[2]->coinText->text, "500");
  EXPECT_EQ(places[1]->nameProduct->text, "Dune");
}

TEST_F(Shop, BuyingNeedsTheWholePriceAndThenChoosesTheNewCharacter) {
  Build();
  t.Run(1);  // the shop is on screen before the player taps
  // One coin short of 500: the refusal must leave coins, choice and popup as they were.
  manager->coinTotal = 499;
  characters[2]->BuyCharacter();
  EXPECT_EQ(manager->coinTotal, 499);
  EXPECT_EQ(State(*characters[2]), Shown::NotOwned);
  EXPECT_EQ(selection.characterActive, 0);
  EXPECT_FALSE(popupSave->activeSelf());

  manager->coinTotal = 500;
  characters[2]->BuyCharacter();
  // The frame lets the animators take their transitions before Preview is read.
  t.Run(1);
  EXPECT_EQ(manager->coinTotal, 0);
  EXPECT_EQ(Stored("CoinTotal"), 0);
  EXPECT_EQ(Stored("character2"), 1);
  EXPECT_EQ(Stored("CharacterActive"), 2);
  EXPECT_EQ(selection.characterActive, 2);
  EXPECT_EQ(State(*characters[2]), Shown::Chosen);
  EXPECT_EQ(State(*characters[0]), Shown::Owned);
  EXPECT_EQ(Preview(*characters[2]), "Run");
  EXPECT_EQ(Preview(*characters[0]), "Idle");
  EXPECT_TRUE(popupSave->activeSelf());
}

TEST_F(Shop, APurchaseBuzzesTheDeviceAndNeitherARefusedOneNorAChoiceDoes) {
  engine::RecordingLinkOpener links;
  engine::Resources resources{engine::AssetRoot()};
  engine::Application app{links, resources};
  t.scene.Provide(&app);
  Build();
  t.Run(1);
  // 250 coins decide what happens below: 500 is too dear, character 0 is owned, 300 is too dear as
  // well, and 200 can be paid, so only the last call is a purchase.
  manager->coinTotal = 250;
  characters[2]->BuyCharacter();  // too dear
  characters[0]->BuyCharacter();  // owned: chosen
  EXPECT_EQ(app.vibrations(), 0u);
  places[1]->Buy();
  EXPECT_EQ(app.vibrations(), 0u);  // 300 coins
  characters[1]->BuyCharacter();
  EXPECT_EQ(app.vibrations(), 1u);
}

TEST_F(Shop, AnOwnedPlaceIsChosenWithoutSpendingAndChoosingItAgainChangesNothing) {
  // Ownership is read when the entry wakes, so the key must be there before Build; the later state
  // check needs no frame.
  t.scene.prefs().SetInt("place1", 1);
  Build();
  manager->coinTotal = 1000;
  EXPECT_EQ(State(*places[1]), Shown::Owned);
  places[1]->Buy();
  EXPECT_EQ(manager->coinTotal, 1000);
  EXPECT_EQ(selection.placeActive, 1);
  EXPECT_EQ(Stored("PlaceActive"), 1);
  EXPECT_EQ(State(*places[1]), Shown::Chosen);
  EXPECT_EQ(State(*places[0]), Shown::Owned);
  // An owned item costs nothing, and the second choice must not act as a switch that turns it off
  // again.
  places[1]->Buy();
  EXPECT_EQ(manager->coinTotal, 1000);
  EXPECT_EQ(State(*places[1]), Shown::Chosen);
  EXPECT_EQ(selection.characterActive, 0);  // the other list is its own
}

// A stored choice beyond the list (even with a forged ownership key) or of
// an item not owned falls back to item 0, so a game never starts heroless.
TEST_F(Shop, TheStoredChoiceIsShownAtTheNextStartUnlessItNamesNoOwnedItemOfTheList) {
  struct Case {
    int stored;
    bool owned;
    int chosen;
    size_t errors;
  } cases[] = {{2, true, 2, 0}, {2, false, 0, 1}, {7, true, 0, 1}, {-1, true, 0, 1}};
  // Stored 2 with its key is kept without an error. The other three end at 0 with one error each:
  // 2 without a key is not owned, while 7 and -1 lie outside the three entries, so their keys
  // character7 and character-1 must not help.
  for (const Case& c : cases) {
    // A scene for each case keeps stored keys from one out of the next.
    testing_support::TestScene fresh;
    fresh.scene.prefs().SetInt("CharacterActive", c.stored);
    if (c.owned) fresh.scene.prefs().SetInt("character" + std::to_string(c.stored), 1);
    engine::Log::Capture capture;
    std::vector<CharacterShop*> list;
    {
      engine::Scene::BuildScope scope(fresh.scene);
      engine::SceneObject& parent = fresh.scene.CreateObject("Characters");
      for (int i = 0; i < 3; ++i) {
        auto& item = fresh.scene.CreateObject(std::string("c").append(std::to_string(i)), &parent).AddComponent<CharacterShop>();
        // Entry 0 alone is marked as purchased, so it is there to fall back on whatever is stored.
        item.dataCharacter.purchased = i == 0;
        item.buy = &fresh.scene.CreateObject("Buy", &item.gameObject());
        item.active = &fresh.scene.CreateObject("InUse", &item.gameObject());
        list.push_back(&item);
      }
    }
    SCOPED_TRACE(std::to_string(c.stored) + (c.owned ? " owned" : " not owned"));
    // Checked without running a frame: the choice is settled once the scope has closed.
    EXPECT_EQ(fresh.scene.session().Get<ShopSelection>().characterActive, c.chosen);
    EXPECT_EQ(State(*list[static_cast<size_t>(c.chosen)]), Shown::Chosen);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), c.errors);
  }
}

}  // namespace
