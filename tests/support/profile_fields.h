// Leaves the class-wide social profile and backend login state as a fresh
// run has them when a test that set them ends.
#pragma once

#include "services/social_login.h"
#include "services/backend_login.h"

namespace testing_support {

struct ProfileFields {
  ~ProfileFields() {
    Kivo::NativePlugin::SocialLogin::profileName.clear();
    Kivo::NativePlugin::SocialLogin::profileImage.clear();
    BackendLogin::authenticated = false;
    BackendLogin::USER_ID.clear();
  }
};

}  // namespace testing_support
