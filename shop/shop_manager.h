// Switches the shop between its two tabs, characters and places; the
// characters tab is shown first.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class ShopManager : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::SceneObject> character;
  engine::Ref<engine::SceneObject> place;

  /// Switches both tabs off.
  void ResetShop();
  /// Shows the characters tab (nothing happens when it is already shown).
  void Character();
  /// Shows the places tab (nothing happens when it is already shown).
  void Places();

 protected:
  void Awake() override;

 private:
  void Show(engine::SceneObject* tab);
};
