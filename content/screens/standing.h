// The player's standing, shown around play: the coin bank and best score on
// the home screen; on the game-over screen a "NEW BEST!" stamp when the game
// beat the best score it started with, and the way to the next shop item
// (the cheapest one not owned yet) as a line and a filling bar.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "shop/data_shop.h"

namespace engine {
class PreferenceStore;
class Text;
}  // namespace engine

namespace content {

/// The cheapest shop item not owned yet, or none when everything is.
struct NextItem {
  std::string name;
  int price = 0;
};
std::optional<NextItem> NextShopItem(const engine::PreferenceStore& prefs, const std::vector<DataShop>& characters,
                                     const std::vector<DataShop>& places);

class HomeStanding : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::Text> coins;
  engine::Ref<engine::Text> best;

 protected:
  void LateUpdate() override;
};

class ResultHighlights : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::SceneObject> newBest;
  engine::Ref<engine::Text> progress;
  /// Scaled along x from 0 (nothing saved yet) to 1 (affordable).
  engine::Ref<engine::SceneObject> progressFill;
  std::vector<DataShop> characters, places;

  /// Remembers the best score a game starts with; heard on "Play".
  void Play();

 protected:
  void Awake() override;
  void OnEnable() override { nextKnown_ = false; }
  void LateUpdate() override;

 private:
  int bestAtStart_ = 0;
  bool hadBest_ = false;
  // The cheapest item not owned, looked up again only when the bank changes
  // (every purchase debits it) or the screen shows again: the look-up reads
  // the store for every item, and this runs every frame.
  bool nextKnown_ = false;
  int nextForCoins_ = 0;
  const DataShop* next_ = nullptr;
  // What the progress line says now.
  bool progressShown_ = false;
  const DataShop* shownItem_ = nullptr;
  int shownCoins_ = 0, shownPrice_ = 0;
  std::string shownName_;
};

}  // namespace content
