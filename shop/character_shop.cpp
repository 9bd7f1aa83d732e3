/*
 * Registers the character entry's data and its buying operation on top of ShopItem's table.
 */
#include "shop/character_shop.h"

#include "engine/core/reflection_json.h"

const engine::TypeInfo& CharacterShop::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<CharacterShop>("CharacterShop")
                                           .Base(ShopItem::Type())
                                           .Field("dataCharacter", &CharacterShop::dataCharacter)
                                           .Operation("BuyCharacter", &CharacterShop::BuyCharacter);
  return info;
}

// BuyDone calls this last, so the item is already owned and chosen when the popup appears.
void CharacterShop::OnBought() {
  if (popupSave) popupSave->SetActive(true);
}
