/*
 * Builds the reflection table that names the fields of a shop item's record; it is made once, on
 * the first call, and shared from then on.
 */
#include "shop/data_shop.h"

#include "engine/core/reflection_json.h"

const engine::TypeInfo& DataShop::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<DataShop>("DataShop")
                                           .Field("name", &DataShop::name)
                                           .Field("description", &DataShop::description)
                                           .Field("coin", &DataShop::coin)
                                           .Field("purchased", &DataShop::purchased);
  return info;
}
