/*
 * Colours a list's entries once, in Awake, so children added later are not coloured here.
 */
#include "shop/setting_item_shop.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

const engine::TypeInfo& SettingItemShop::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<SettingItemShop>("SettingItemShop").Base(engine::Behaviour::Type());
  return info;
}

void SettingItemShop::Awake() {
  const auto& entries = gameObject().children();
  // A child without an image still takes its turn: if child 1 has none, children 0 and 2 both get
  // color1.
  for (size_t i = 0; i < entries.size(); ++i)
    if (auto* image = entries[i]->GetComponent<engine::Image>()) image->color = i % 2 == 0 ? color1 : color2;
}
