// The social links as a data asset: the same four links the social login
// component carries. The running game reads the component's own values.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace Kivo::NativePlugin {

struct SocialLinks {
  ENGINE_RECORD
  std::string linkAndroid;
  std::string linkIOS;
  std::string linkPicture;
  std::string linkAppInvite;
};

}  // namespace Kivo::NativePlugin
