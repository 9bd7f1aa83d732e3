// What a shop entry tells the player beside the entry's own states: a price
// the coin bank does not cover is greyed out, an owned item not in use says
// "USE", and a tap says what happened: how many coins are missing, or that
// a place is now the player's (a new hero has its popup, which this gives
// the hero's picture). The tap handlers are wired around the entry's own
// buy-or-choose operation: BeforeTap first, AfterTap last.
// A price button outside the lists is greyed the same way by a PriceLook.
#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
struct Sprite;
class Text;
}  // namespace engine
class ShopItem;

namespace content {

/// A short line over the shop that fades after a moment (real time: the shop
/// also opens over a stopped game). It shows on an opaque plate, raised over
/// its siblings each time, so that whatever lies where it appears stays
/// under it.
class ShopNotice : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The plate, switched on while the line shows, and the line on it.
  engine::Ref<engine::SceneObject> plate;
  engine::Ref<engine::Text> label;
  float seconds = 2.2f;

  void Show(const std::string& text);

 protected:
  void LateUpdate() override;

 private:
  void SetAlpha(float alpha);

  float left_ = 0;
};

class ShopEntryLook : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<ShopItem> item;
  /// The price button's face and caption, greyed while the price is out of reach.
  engine::Ref<engine::Image> priceFace;
  engine::Ref<engine::Text> priceText;
  /// Shown while the item is owned but not in use.
  engine::Ref<engine::SceneObject> useLabel;
  engine::Ref<ShopNotice> notice;
  /// A hero's entry: the new-hero popup's picture, and this hero's.
  engine::Ref<engine::Image> boughtPicture;
  std::shared_ptr<engine::Sprite> picture;

  void BeforeTap();
  void AfterTap();

 protected:
  void LateUpdate() override;

 private:
  bool ownedBefore_ = false;
  int coinsBefore_ = 0;
};

/// Greys a price button's face and caption while the coin bank does not
/// cover `price`.
void ShowPriceReach(engine::Image* face, engine::Text* text, int price);

/// A price button of its own, outside the lists (the "No adverts" entry),
/// greyed like the entries' while it is out of reach.
class PriceLook : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::Image> priceFace;
  engine::Ref<engine::Text> priceText;
  int price = 0;

 protected:
  void LateUpdate() override;
};

}  // namespace content
