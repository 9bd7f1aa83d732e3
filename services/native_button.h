// A store button for any scene: both of its operations, reached by name
// through `ButtonCall`, open the game's own store page ("MoreGame" too, not
// the maker's list of games), each after an error-level "RATE!!" log line.
#pragma once

#include <string>

#include "services/button_register.h"
#include "services/services_settings.h"

namespace Kivo::NativePlugin {
class NativeIntegrate;
}

namespace Kivo {

class NativeButton : public ButtonRegister {
  ENGINE_REFLECTED
 public:
  /// The game's own store page.
  std::string linkStore = NativePlugin::ServicesSettings{}.storePage;

  /// The hub's link service; neither operation uses it.
  NativePlugin::NativeIntegrate* NativeIngr() const;

  void Rate();
  void MoreGame();
};

}  // namespace Kivo
