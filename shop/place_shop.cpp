/*
 * Registers the place entry's data and its Buy operation on top of ShopItem's table, which adds
 * the shared operations.
 */
#include "shop/place_shop.h"

#include "engine/core/reflection_json.h"

const engine::TypeInfo& PlaceShop::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<PlaceShop>("PlaceShop")
                                           .Base(ShopItem::Type())
                                           .Field("data", &PlaceShop::data)
                                           .Operation("Buy", &PlaceShop::Buy);
  return info;
}
