/*
 * Lists the four links for the engine's reflection under their member names. The names are
 * separate strings, so renaming a member does not rename its registered field.
 */
#include "services/facebook_setting.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& FacebookSetting::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FacebookSetting>("Kivo.NativePlugin.FacebookSetting")
                                           .Field("linkAndroid", &FacebookSetting::linkAndroid)
                                           .Field("linkIOS", &FacebookSetting::linkIOS)
                                           .Field("linkPicture", &FacebookSetting::linkPicture)
                                           .Field("linkAppFb", &FacebookSetting::linkAppFb);
  return info;
}

}  // namespace Kivo::NativePlugin
