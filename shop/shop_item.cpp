/*
 * Keeps one shop entry's ownership, choice and look in step with the preference store. Awake loads
 * the stored choice and marks free items as owned, and SetupCharacter then draws the entry from
 * that state. A press goes through ChooseOrBuy, which ends in Active for an owned item or in
 * BuyDone for one the coins cover. The entries of a list share the chosen index, and Active also
 * switches off the entry that held it before.
 */
#include "shop/shop_item.h"

#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/effects/vibration_cue.h"
#include "game/flow/game_manager.h"
#include "game/player/avatar_character.h"

namespace {

/// The game manager, which holds the coins; null with an error line.
GameManager* CoinBank() {
  GameManager* manager = GameManager::Instance();
  if (!manager) engine::Log::Error("Shop: there is no GameManager holding the coins; nothing is bought");
  return manager;
}

}  // namespace

const engine::TypeInfo& ShopItem::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ShopItem>("ShopItem")
                                           .Base(engine::Behaviour::Type())
                                           .Property("purchased", &ShopItem::purchased, &ShopItem::SetPurchased)
                                           .Operation("SetupCharacter", &ShopItem::SetupCharacter)
                                           .Operation("Active", &ShopItem::Active)
                                           .Operation("DeActive", &ShopItem::DeActive)
                                           .Operation("BuyDone", &ShopItem::BuyDone);
  return info;
}

bool ShopItem::purchased() const { return scene().prefs().HasKey(OwnedKey(Number())); }

void ShopItem::SetPurchased(bool value) {
  if (value) scene().prefs().SetInt(OwnedKey(Number()), 1);
}

void ShopItem::Awake() {
  // The list's first entry loads the choice for the whole list.
  if (Number() == 0) Chosen() = StoredChoice();
  // A free item gets the same owned key as a bought one, so later checks need only look at the
  // key.
  if (Data().purchased) SetPurchased(true);
}

int ShopItem::StoredChoice() const {
  const engine::PreferenceStore& prefs = scene().prefs();
  if (!prefs.HasKey(ActiveKey())) return 0;
  const int stored = prefs.GetInt(ActiveKey());
  // Item 0 is the fallback as well, so it is accepted without an ownership check.
  if (stored == 0) return 0;
  const char* problem = !EntryAt(stored) ? "names no item of the list"
                        : !prefs.HasKey(OwnedKey(stored)) ? "names an item that is not owned"
                                                          : nullptr;
  if (problem) {
    engine::Log::Error(std::string("Shop: the stored \"") + ActiveKey() + "\" " + std::to_string(stored) + " " + problem +
                       "; item 0 is used");
    return 0;
  }
  return stored;
}

ShopItem* ShopItem::EntryAt(int number) const {
  const engine::SceneObject* list = gameObject().parent();
  if (!list || number < 0) return nullptr;
  const engine::SceneObject* entry = list->GetChild(static_cast<size_t>(number));
  if (!entry) return nullptr;
  // The exact type must match, so that a character entry never picks up another kind of item,
  // whose numbers refer to a different chosen index.
  for (ShopItem* item : entry->GetComponents<ShopItem>())
    if (typeid(*item) == typeid(*this)) return item;
  return nullptr;
}

void ShopItem::SetupCharacter() {
  const DataShop& data = Data();
  if (engine::Text* name = NameLabel()) name->text = data.name;
  if (description) description->text = data.description;
  if (coinText) coinText->text = std::to_string(data.coin);
  if (!purchased()) {
    CheckBuy(false);
    return;
  }
  CheckBuy(true);
  if (Chosen() == Number()) Active();
  else DeActive();
}

// isBuy means the item is owned. The marker is only forced off for an item not owned; for an owned
// one, Active or DeActive decides it afterwards.
void ShopItem::CheckBuy(bool isBuy) {
  if (buy) buy->SetActive(!isBuy);
  if (!isBuy && active) active->SetActive(false);
}

void ShopItem::CheckActive(bool isActive) {
  if (active) active->SetActive(isActive);
}

void ShopItem::Active() {
  if (!purchased()) return;
  const int number = Number();
  // The old entry must be found before the index is overwritten. With 1 chosen, activating 3 first
  // idles entry 1 and hides its marker, then stores 3. Activating the chosen item again skips this
  // step.
  if (Chosen() != number)
    if (ShopItem* previous = EntryAt(Chosen())) previous->DeActive();
  Chosen() = number;
  scene().prefs().SetInt(ActiveKey(), number);
  if (avataCharacter) avataCharacter->Run();
  CheckActive(true);
}

void ShopItem::DeActive() {
  if (avataCharacter) avataCharacter->Idle();
  CheckActive(false);
}

void ShopItem::ChooseOrBuy() {
  if (purchased()) {
    Active();
    return;
  }
  GameManager* manager = CoinBank();
  if (!manager) return;
  // The price may use up the last coin: with a price of 100, 100 coins buy the item and 99 leave
  // everything as it was.
  if (manager->coinTotal < Data().coin) return;
  BuyDone();
}

// The caller checks the price first, as ChooseOrBuy does; here it is simply deducted.
void ShopItem::BuyDone() {
  GameManager* manager = CoinBank();
  if (!manager) return;
  {
    // The debit and the item are stored together or not at all.
    const auto purchase = scene().prefs().BeginTransaction();
    manager->AddCoinTotal(-Data().coin);
    // Ownership has to be stored before Active() below, which returns at once for an item that is
    // not owned.
    SetPurchased(true);
  }
  Vibrate(scene(), VibrationCue::Purchase);
  CheckBuy(true);
  Active();
  OnBought();
}
