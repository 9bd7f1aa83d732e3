// Switches on the hero and the place chosen in the shop when a game starts,
// and switches the others off. Lists are indexed like the shop's items.
// The game manager reaches it as the next game's stage.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/flow/game_stage.h"

class LoadGamePlay : public GameStage {
  ENGINE_REFLECTED
 public:
  std::vector<engine::Ref<engine::SceneObject>> players;
  std::vector<engine::Ref<engine::SceneObject>> backGrounds;
  std::vector<engine::Ref<engine::SceneObject>> BridgeUp;
  std::vector<engine::Ref<engine::SceneObject>> BridgeDown;

  /// The shop's chosen hero and place.
  void LoadChosenHeroAndPlace() override;
  void LoadGame(int player, int backGround);
  void LoadPlayer(int index);
  void LoadBackGround(int index);
  void UnloadPlayer();
  void UnLoadMap();
  void UnloadGame();
};
