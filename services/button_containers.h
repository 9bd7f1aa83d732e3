// Marker components that group the service buttons of a screen in the
// scene. They have no fields and no operations; nothing reads them.
#pragma once

#include "engine/scene/component.h"

namespace Kivo {

class ButtonContainer : public engine::Behaviour {
  ENGINE_REFLECTED
};

class SocialLoginButtonContainer : public ButtonContainer {
  ENGINE_REFLECTED
};

class ServiceButtonContainer : public ButtonContainer {
  ENGINE_REFLECTED
};

class NativeButtonContainer : public ButtonContainer {
  ENGINE_REFLECTED
};

}  // namespace Kivo

namespace Kivo::NativePlugin {

class AdsButtonContainer : public Kivo::ButtonContainer {
  ENGINE_REFLECTED
};

}  // namespace Kivo::NativePlugin
