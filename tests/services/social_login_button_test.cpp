// Buttons reach the social login by operation name, through the hub.
#include "services/social_login_button.h"

#include <gtest/gtest.h>

#include "services/login_state.h"
#include "services/social_login.h"
#include "services/plugin_persistent.h"
#include "tests/services/scripted_social_sdk.h"
#include "tests/support/test_scene.h"

namespace {

using Kivo::NativePlugin::SocialLogin;

TEST(SocialLoginButtonTest, ButtonCallRunsTheOperationOfThatExactName) {
  testing_support::TestScene world;
  // A known player lets ShareLink share at once instead of starting a login first, which would
  // upset the login count.
  world.scene.session().Get<LoginState>().profileName = "Ada";
  testing_support::ScriptedSocialSdk sdk;
  SocialLoginButton* button = nullptr;
  {
    engine::Scene::BuildScope scope(world.scene);
    engine::SceneObject& hub = world.scene.CreateObject("PluginPersistent");
    // The sdk is set inside the build scope, so it is in place when the component wakes.
    hub.AddComponent<SocialLogin>().sdk = &sdk;
    hub.AddComponent<Kivo::NativePlugin::PluginPersistent>();
    button = &world.scene.CreateObject("ShareButton").AddComponent<SocialLoginButton>();
  }
  ASSERT_NE(SocialLoginButton::SocialLoginOnHub(), nullptr);

  // Wrong case, a trailing space, names that are not operations, an empty name and a mere
  // beginning: none of them may do anything.
  for (const char* ignored : {"sharelink", "ShareLink ", "ButtonCall", "Update", "", "Share"}) button->ButtonCall(ignored);
  EXPECT_TRUE(sdk.shares.empty());
  EXPECT_EQ(sdk.logins, 0);

  button->ButtonCall("ShareLink");
  button->ButtonCall("FeedShare");
  EXPECT_EQ(sdk.shares.size(), 2u);
  button->ButtonCall("AppInvite");
  EXPECT_EQ(sdk.invites.size(), 1u);
  button->ButtonCall("Login");
  // The first login: neither the shares nor the invitation before it asked for one.
  EXPECT_EQ(sdk.logins, 1);
  button->ButtonCall("LogOut");
  EXPECT_EQ(sdk.logouts, 1);
}

}  // namespace
