// Leaves the class-wide social profile and backend login state as a fresh
// run has them when a test that set them ends.
#pragma once

#include "services/facebook_integrate.h"
#include "services/game_sparks_manager.h"

namespace testing_support {

struct ProfileFields {
  ~ProfileFields() {
    Kivo::NativePlugin::FacebookIntegrate::FBName.clear();
    Kivo::NativePlugin::FacebookIntegrate::FBImage.clear();
    GameSparksManager::authenticated = false;
    GameSparksManager::USER_ID.clear();
  }
};

}  // namespace testing_support
