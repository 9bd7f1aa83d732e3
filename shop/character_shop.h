// A character entry of the shop. ShopSelection::characterActive is the
// number of the character chosen for play (stored as "CharacterActive");
// ownership is stored as "character" + number. After a purchase the entry
// switches its popup on.
#pragma once

#include "engine/scene/scene.h"
#include "shop/shop_item.h"
#include "shop/shop_selection.h"

class CharacterShop : public ShopItem {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_keyCharacter = "character";
  static constexpr const char* const_keyCharacterActive = "CharacterActive";

  DataShop dataCharacter;
  engine::Ref<engine::Text> nameCharacter;
  /// Switched on after the character has been bought; may be none.
  engine::Ref<engine::SceneObject> popupSave;

  void BuyCharacter() { ChooseOrBuy(); }

 protected:
  const DataShop& Data() const override { return dataCharacter; }
  engine::Text* NameLabel() const override { return nameCharacter.Get(); }
  int& Chosen() const override { return scene().session().Get<ShopSelection>().characterActive; }
  const char* OwnedKeyPrefix() const override { return const_keyCharacter; }
  const char* ActiveKey() const override { return const_keyCharacterActive; }
  void OnBought() override;
};
