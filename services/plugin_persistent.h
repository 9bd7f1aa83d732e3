// The service hub: the one scene object that survives scene loads and
// carries the online services' components, handed out from here so that no
// button or game component holds a reference to a service. Only the game
// service slot exists so far; the social, advert, link and leaderboard
// services attach here as they are built.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "services/facebook_integrate.h"
#include "services/game_service.h"

namespace Kivo::NativePlugin {

class PluginPersistent : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The hub in use; null before a hub exists. It never makes one.
  static PluginPersistent* Instance();

  /// The social login on the hub's own object, or empty when it has none.
  engine::Ref<FacebookIntegrate> facebookIng;
  /// The game service on the hub's own object, or empty when it has none.
  engine::Ref<GameService> gameService;

  FacebookIntegrate* Get_FacebookIngr() const { return facebookIng.Get(); }
  GameService* Get_GameService() const { return gameService.Get(); }

 protected:
  void Awake() override;

 private:
  static engine::Ref<PluginPersistent> instance;
};

}  // namespace Kivo::NativePlugin
