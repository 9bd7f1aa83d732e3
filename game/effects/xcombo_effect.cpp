#include "game/effects/xcombo_effect.h"

const engine::TypeInfo& XcomboEffect::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<XcomboEffect>("XcomboEffect").Base(engine::Behaviour::Type()).Operation("DePlay", &XcomboEffect::DePlay);
  return info;
}
