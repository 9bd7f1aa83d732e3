// A place entry of the shop. PlaceShop::placeActive is the number of the
// place chosen for play (stored as "PlaceActive"); ownership is stored as
// "place" + number.
#pragma once

#include "shop/shop_item.h"

class PlaceShop : public ShopItem {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_keyPlace = "place";
  static constexpr const char* const_keyPlaceActive = "PlaceActive";

  /// The chosen place; a game started before the list exists uses 0.
  static inline thread_local int placeActive = 0;

  DataShop data;
  engine::Ref<engine::Text> nameProduct;

  void Buy() { ChooseOrBuy(); }

 protected:
  const DataShop& Data() const override { return data; }
  engine::Text* NameLabel() const override { return nameProduct.Get(); }
  int& Chosen() const override { return placeActive; }
  const char* OwnedKeyPrefix() const override { return const_keyPlace; }
  const char* ActiveKey() const override { return const_keyPlaceActive; }
};
