#include "screens/ui_manager.h"

const engine::TypeInfo& UiManager::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<UiManager>("UiManager").Base(engine::Behaviour::Type());
  return info;
}
