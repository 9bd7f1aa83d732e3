/*
 * Registers the pool marker as a plain component without named operations.
 */
#include "game/pool/pool_identify.h"

const engine::TypeInfo& PoolIdentify::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<PoolIdentify>("PoolIdentify").Base(engine::Component::Type());
  return info;
}
