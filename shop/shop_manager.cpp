/*
 * Keeps one shop tab on at a time: Show switches both off, then the wanted one on.
 */
#include "shop/shop_manager.h"

const engine::TypeInfo& ShopManager::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ShopManager>("ShopManager")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("ResetShop", &ShopManager::ResetShop)
                                           .Operation("Character", &ShopManager::Character)
                                           .Operation("Places", &ShopManager::Places);
  return info;
}

void ShopManager::Awake() {
  // Without this reset, a characters tab already active in the scene would make Show return early
  // and leave an active places tab on beside it.
  ResetShop();
  Character();
}

void ShopManager::ResetShop() {
  if (character) character->SetActive(false);
  if (place) place->SetActive(false);
}

void ShopManager::Character() { Show(character.Get()); }
void ShopManager::Places() { Show(place.Get()); }

void ShopManager::Show(engine::SceneObject* tab) {
  // A null tab passes this test, so both tabs end up off.
  if (tab && tab->activeSelf()) return;
  ResetShop();
  if (tab) tab->SetActive(true);
}
