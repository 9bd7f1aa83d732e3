// The service hub: the one scene object that survives scene loads and
// carries the online services' components, handed out from here so that no
// button or game component holds a reference to a service. Each slot holds
// the component of its type found on the hub's own object when the hub is
// created, or stays empty; callers of a slot whose service is not (yet) on
// the hub get nothing and do nothing. The adverts, a room above the
// services, live on the same object and are handed out by type (Get).
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "services/social_login.h"
#include "services/game_service.h"
#include "services/my_leader_board.h"
#include "services/native_integrate.h"

namespace Kivo::NativePlugin {

class PluginPersistent : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The hub in use in the current scene; null before a hub exists (or
  /// without a scene). It never makes one.
  static PluginPersistent* Instance();

  engine::Ref<SocialLogin> socialLogin;
  engine::Ref<GameService> gameService;
  engine::Ref<NativeIntegrate> nativeIntegrate;
  engine::Ref<MyLeaderBoard> myLeaderBoard;

  SocialLogin* Get_SocialLogin() const { return socialLogin.Get(); }
  GameService* Get_GameService() const { return gameService.Get(); }
  NativeIntegrate* Get_NativeIntegrate() const { return nativeIntegrate.Get(); }
  MyLeaderBoard* Get_MyLeaderboard() const { return myLeaderBoard.Get(); }
  /// The component of type T on the hub's object (an advert), or null.
  template <class T>
  T* Get() const {
    return gameObject().GetComponent<T>();
  }

 protected:
  void Awake() override;
};

}  // namespace Kivo::NativePlugin
