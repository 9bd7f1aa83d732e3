/*
 * Registers the four links with the reflection system under the names that data uses for them.
 */
#include "services/social_links.h"

#include "engine/core/reflection_json.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& SocialLinks::Type() {
  // The member linkAppInvite goes by the name "linkAppFb" here; changing that string would stop
  // data written with it from matching.
  static const engine::TypeInfo info = engine::TypeInfo::Describe<SocialLinks>("Kivo.NativePlugin.SocialLinks")
                                           .Field("linkAndroid", &SocialLinks::linkAndroid)
                                           .Field("linkIOS", &SocialLinks::linkIOS)
                                           .Field("linkPicture", &SocialLinks::linkPicture)
                                           .Field("linkAppFb", &SocialLinks::linkAppInvite);
  return info;
}

}  // namespace Kivo::NativePlugin
