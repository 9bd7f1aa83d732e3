#include "content/service_hub.h"

#include "backend/replay_owner.h"
#include "services/online_profile.h"
#include "engine/core/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/flow/game_owner.h"
#include "services/my_leader_board.h"
#include "services/plugin_persistent.h"
#include "services/sdk/local_profile_provider.h"

namespace content {

using namespace Kivo::NativePlugin;

ServiceHub BuildServiceHub(engine::Scene& scene, const ServicesSettings& settings) {
  engine::SceneObject& object = scene.CreateObject("PluginPersistent");
  // The leaderboards the game over records: the score and the fruits slashed.
  auto& gameService = object.AddComponent<GameService>();
  gameService.Leaderboard = {{LeaderboardType::HIGH_SCORE, 0}, {LeaderboardType::FRUIT_SLASHED, 0}};
  // The social login on the local profile provider.
  auto& profiles = object.AddComponent<LocalProfileProvider>();
  profiles.backend = settings.backend;
  auto& social = object.AddComponent<SocialLogin>();
  social.sdk = &profiles;
  social.linkAndroid = settings.linkAndroid;
  social.linkIOS = settings.linkIOS;
  social.linkPicture = settings.linkPicture;
  social.linkAppInvite = settings.linkAppInvite;
  // A logged-in player's games are bound to the player, so that their
  // replays prove whose games they are (backend/replay_owner.h).
  scene.session().Get<GameOwner>() = {
      [&scene, login = engine::Ref<SocialLogin>(&social)] {
        const SocialLogin* live = login.Get();
        return live && live->IsLoggedIn() ? OnlineProfileOf(scene.prefs(), live->ProfileId()).owner : std::string();
      },
      backend::BoundGameSeed};
  auto& links = object.AddComponent<NativeIntegrate>();
  links.linkRateAndroid = settings.rateLink;
  links.linkMoreGameAndroid = settings.moreGamesLink;
  auto& leaderBoard = object.AddComponent<MyLeaderBoard>();
  // Last, so that it finds the services above when it wakes.
  auto& hub = object.AddComponent<PluginPersistent>();
  return {&hub, &links, &profiles, &leaderBoard};
}

}  // namespace content
