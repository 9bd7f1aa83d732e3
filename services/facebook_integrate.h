// Social login and sharing: the player's profile (first name and picture
// address) that the online leaderboard lists, shared by every part of the
// online services. Login, sharing and invitations run through the social
// network SDK interface.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Kivo::NativePlugin {

class FacebookIntegrate : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The logged-in player's first name as last fetched; empty until the
  /// first successful profile fetch of this run.
  static inline std::string FBName;
  /// The player's picture address as standard Base64 of its UTF-8 bytes.
  static inline std::string FBImage;
};

}  // namespace Kivo::NativePlugin
