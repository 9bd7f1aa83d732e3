// A place entry of the shop. ShopSelection::placeActive is the number of the
// place chosen for play (stored as "PlaceActive"); ownership is stored as
// "place" + number.
#pragma once

#include "engine/scene/scene.h"
#include "shop/shop_item.h"
#include "shop/shop_selection.h"

class PlaceShop : public ShopItem {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_keyPlace = "place";
  static constexpr const char* const_keyPlaceActive = "PlaceActive";

  DataShop data;
  engine::Ref<engine::Text> nameProduct;

  void Buy() { ChooseOrBuy(); }

 protected:
  const DataShop& Data() const override { return data; }
  engine::Text* NameLabel() const override { return nameProduct.Get(); }
  int& Chosen() const override { return scene().session().Get<ShopSelection>().placeActive; }
  const char* OwnedKeyPrefix() const override { return const_keyPlace; }
  const char* ActiveKey() const override { return const_keyPlaceActive; }
};
