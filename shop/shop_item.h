// What a character entry and a place entry of the shop share. An entry is a
// scene object in its list; its child index under the list's parent is the
// item's number in its preference keys (prefix + number: owned) and in the
// chosen index that a game starts with (ShopSelection).
//
// An entry shows one of three states: not owned (buying control on, marker
// off), owned (control off, marker off, avatar idle), owned and chosen
// (control off, marker on, avatar running). Its button chooses an owned
// item, or buys it when the game manager's coin bank covers the price.
// Ownership is never taken back.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "shop/data_shop.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class AvatarCharacter;

class ShopItem : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The entry's animated preview; may be none.
  engine::Ref<AvatarCharacter> avataCharacter;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Text> coinText;
  /// The buying control, shown while the item is not owned.
  engine::Ref<engine::SceneObject> buy;
  /// The "in use" marker, shown while the item is the chosen one.
  engine::Ref<engine::SceneObject> active;
  /// The entry's button as wired in the scene; the entry itself does not use it.
  engine::Ref<engine::Button> buttonActive;

  /// Whether the item is owned (its key is stored).
  bool purchased() const;
  /// True stores ownership; false does nothing, as ownership is never taken back.
  void SetPurchased(bool value);
  /// The item's number: its child index in the list.
  int Number() const { return gameObject().GetSiblingIndex(); }

  void SetupCharacter();
  void CheckBuy(bool isBuy);
  void CheckActive(bool isActive);
  /// Makes this owned item the chosen one; an item not owned is left alone.
  void Active();
  void DeActive();
  /// Spends the price and makes the item owned and chosen.
  void BuyDone();

 protected:
  virtual const DataShop& Data() const = 0;
  virtual engine::Text* NameLabel() const = 0;
  /// The chosen index of this kind of item, in the scene's ShopSelection.
  virtual int& Chosen() const = 0;
  /// "character" or "place": the owned key is this followed by the number.
  virtual const char* OwnedKeyPrefix() const = 0;
  /// "CharacterActive" or "PlaceActive".
  virtual const char* ActiveKey() const = 0;
  /// After a purchase has completed.
  virtual void OnBought() {}

  /// The entry's button: chooses the item if owned, else buys it if the
  /// coins suffice; with too few coins nothing changes.
  void ChooseOrBuy();

  void Awake() override;
  void OnEnable() override { SetupCharacter(); }
  void Start() override { SetupCharacter(); }

 private:
  std::string OwnedKey(int number) const { return OwnedKeyPrefix() + std::to_string(number); }
  /// The chosen index as stored; 0 when none is stored or when it names no
  /// entry of the list or one that is not owned (a damaged or edited store),
  /// with an error line.
  int StoredChoice() const;
  /// The entry of the same kind at `number` in this list, or null.
  ShopItem* EntryAt(int number) const;
};
