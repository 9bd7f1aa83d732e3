// The shop's "No adverts" entry: bought once with coins from the bank, it
// sets the ads controller's ad-removal flag, which stops the adverts shown
// when a game ends (rewarded videos stay on offer). It shows its price
// while adverts are on and "ADVERTS OFF" once they are off.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class NoAdsOffer : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int price = 1500;
  /// The price button, shown while adverts are on.
  engine::Ref<engine::SceneObject> buy;
  /// The "ADVERTS OFF" marker, shown once they are off.
  engine::Ref<engine::SceneObject> bought;

  /// Spends the price and switches the adverts off, if the bank covers it.
  void Buy();

 protected:
  void OnEnable() override { Refresh(); }

 private:
  void Refresh();
};
