/*
 * Shows either the player's badge or the login button, checked anew each frame against the login
 * service and the session's LoginState. The badge needs a login and a profile name that has
 * arrived; the picture is worked out again only when its stored text changes.
 */
#include "screens/profile_badge.h"

#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/util/base64.h"
#include "services/login_state.h"
#include "services/social_login.h"
#include "services/plugin_persistent.h"
#include "services/sdk/avatar_address.h"

using Kivo::NativePlugin::SocialLogin;

const engine::TypeInfo& ProfileBadge::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ProfileBadge>("ProfileBadge")
                                           .Base(engine::Behaviour::Type())
                                           .Field("backend", &ProfileBadge::backend);
  return info;
}

void ProfileBadge::Update() {
  const auto* hub = Kivo::NativePlugin::PluginPersistent::Instance();
  const SocialLogin* fb = hub ? hub->Get_SocialLogin() : nullptr;
  const LoginState& login = scene().session().Get<LoginState>();
  const bool shown = fb && fb->IsLoggedIn() && !login.profileName.empty();
  if (engine::SceneObject* b = badge.Get(); b && b->activeSelf() != shown) b->SetActive(shown);
  // The button is the badge's opposite, so being equal to `shown` means it is in the wrong state.
  if (engine::SceneObject* l = loginButton.Get(); l && l->activeSelf() == shown) l->SetActive(!shown);
  if (!shown) return;
  if (engine::Text* label = nameLabel.Get()) label->text = login.profileName;
  // Saves decoding the address and switching the avatars on every frame.
  if (shownImage_ == login.profileImage) return;
  shownImage_ = login.profileImage;
  const auto address = engine::Base64Decode(shownImage_);
  // Text that does not decode gives -1, which matches no avatar, so all of them go off.
  const int index = address ? Kivo::NativePlugin::AvatarIndexOf(*address, backend) : -1;
  for (size_t i = 0; i < avatars.size(); ++i)
    if (engine::SceneObject* a = avatars[i].Get()) a->SetActive(static_cast<int>(i) == index);
}
