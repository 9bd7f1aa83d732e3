/*
 * Turns stored shop choices into switched-on scene objects. LoadGame handles the hero and the
 * place separately, and each first switches off everything of its sort and then switches on the
 * entry at the index. Entry does the checking for both, so a bad index ends in an error line, not
 * in a read outside a list.
 */
#include "screens/load_game_play.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "shop/shop_selection.h"

namespace {

void SwitchOffIfOn(const engine::Ref<engine::SceneObject>& obj) {
  if (obj && obj->activeSelf()) obj->SetActive(false);
}

/// The entry at `index`, or nothing (with an error line) for a bad index: the
/// indices come from stored shop choices, which a changed scene may outgrow.
engine::SceneObject* Entry(const std::vector<engine::Ref<engine::SceneObject>>& list, int index, const char* what) {
  // The range is tested before the list is read. An empty reference inside the range counts as
  // missing too.
  if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[static_cast<size_t>(index)]) {
    engine::Log::Error(std::string("LoadGamePlay has no ") + what + " number " + std::to_string(index));
    return nullptr;
  }
  return list[static_cast<size_t>(index)].Get();
}

}  // namespace

const engine::TypeInfo& LoadGamePlay::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<LoadGamePlay>("LoadGamePlay")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("LoadGame", &LoadGamePlay::LoadGame)
                                           .Operation("LoadPlayer", &LoadGamePlay::LoadPlayer)
                                           .Operation("LoadBackGround", &LoadGamePlay::LoadBackGround)
                                           .Operation("UnloadPlayer", &LoadGamePlay::UnloadPlayer)
                                           .Operation("UnLoadMap", &LoadGamePlay::UnLoadMap)
                                           .Operation("UnloadGame", &LoadGamePlay::UnloadGame);
  return info;
}

void LoadGamePlay::LoadChosenHeroAndPlace() {
  const ShopSelection& chosen = scene().session().Get<ShopSelection>();
  LoadGame(chosen.characterActive, chosen.placeActive);
}

void LoadGamePlay::LoadGame(int player, int backGround) {
  LoadPlayer(player);
  LoadBackGround(backGround);
}

void LoadGamePlay::LoadPlayer(int index) {
  // Everything goes off before the look-up, so a bad index leaves no hero on: with three heroes,
  // index 3 logs an error and shows none. A hero already on is switched off and on again.
  UnloadPlayer();
  if (engine::SceneObject* hero = Entry(players, index, "hero")) hero->SetActive(true);
}

void LoadGamePlay::LoadBackGround(int index) {
  UnLoadMap();
  // Each list is checked by itself, so a place lacking one bridge still shows its other pieces.
  for (const auto* list : {&backGrounds, &BridgeUp, &BridgeDown})
    if (engine::SceneObject* piece = Entry(*list, index, "place piece")) piece->SetActive(true);
}

void LoadGamePlay::UnloadPlayer() {
  for (const auto& hero : players) SwitchOffIfOn(hero);
}

void LoadGamePlay::UnLoadMap() {
  for (size_t i = 0; i < backGrounds.size(); ++i) {
    SwitchOffIfOn(backGrounds[i]);
    // The bridge lists may be shorter than backGrounds; the size checks keep the index inside
    // them.
    if (i < BridgeUp.size()) SwitchOffIfOn(BridgeUp[i]);
    if (i < BridgeDown.size()) SwitchOffIfOn(BridgeDown[i]);
  }
}

void LoadGamePlay::UnloadGame() {
  UnloadPlayer();
  UnLoadMap();
}
