#include "game/effects/effect_ui.h"

const engine::TypeInfo& EffectUi::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<EffectUi>("EffectUi").Base(engine::Behaviour::Type());
  return info;
}
