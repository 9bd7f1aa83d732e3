// The rate and more-games links: a service on the hub's scene object holding
// the configurable links, with operations a button reaches by name through
// `ButtonCall` ("Rate", "MoreGame"). The links for the other mobile platform
// are carried but never opened: the running platform is not examined.
#pragma once

#include <string>

#include "services/button_register.h"
#include "services/services_settings.h"

namespace Kivo::NativePlugin {

class NativeIntegrate : public Kivo::ButtonRegister {
  ENGINE_REFLECTED
 public:
  /// Opened by Rate; set by the scene, empty until then.
  std::string linkRateAndroid;
  std::string linkRateIos;
  /// Opened by MoreGame: the maker's list of games in the store.
  std::string linkMoreGameAndroid = ServicesSettings{}.moreGamesLink;
  std::string linkMoreGameIos = "https://apps.apple.com/developer/kivo-games/id1580000001";

  /// Opens linkRateAndroid as it stands; the link opener refuses an empty
  /// or malformed one with its own log line.
  void Rate();
  /// Opens linkMoreGameAndroid.
  void MoreGame();
};

}  // namespace Kivo::NativePlugin
