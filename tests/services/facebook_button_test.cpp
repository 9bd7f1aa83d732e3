// Buttons reach the social login by operation name, through the hub.
#include "services/facebook_button.h"

#include <gtest/gtest.h>

#include "services/facebook_integrate.h"
#include "services/plugin_persistent.h"
#include "tests/services/scripted_social_sdk.h"
#include "tests/support/test_scene.h"

namespace {

using Kivo::NativePlugin::FacebookIntegrate;

TEST(FacebookButtonTest, ButtonCallRunsTheOperationOfThatExactName) {
  // With a name already known a share goes out at once. Left empty, ShareLink would start a login
  // first and upset the login counts below.
  FacebookIntegrate::FBName = "Ada";
  testing_support::TestScene world;
  testing_support::ScriptedSocialSdk sdk;
  FacebookButton* button = nullptr;
  {
    // The scope holds back waking until the whole hub is assembled, so the login component wakes
    // with its network already set.
    engine::Scene::BuildScope scope(world.scene);
    engine::SceneObject& hub = world.scene.CreateObject("PluginPersistent");
    hub.AddComponent<FacebookIntegrate>().sdk = &sdk;
    hub.AddComponent<Kivo::NativePlugin::PluginPersistent>();
    button = &world.scene.CreateObject("ShareButton").AddComponent<FacebookButton>();
  }
  ASSERT_NE(FacebookButton::FacebookIngr(), nullptr);

  // Wrong case, a trailing space, names of other methods, an empty name and a mere prefix all have
  // to be ignored.
  for (const char* ignored : {"sharelink", "ShareLink ", "ButtonCall", "Update", "", "Share"}) button->ButtonCall(ignored);
  EXPECT_TRUE(sdk.shares.empty());
  EXPECT_EQ(sdk.logins, 0);

  button->ButtonCall("ShareLink");
  button->ButtonCall("FeedShare");
  EXPECT_EQ(sdk.shares.size(), 2u);
  button->ButtonCall("AppInvite");
  EXPECT_EQ(sdk.invites.size(), 1u);
  button->ButtonCall("Login");
  EXPECT_EQ(sdk.logins, 1);
  button->ButtonCall("LogOut");
  EXPECT_EQ(sdk.logouts, 1);
  // The name is static and outlives the scene, so it is cleared for the tests that follow in this
  // process.
  FacebookIntegrate::FBName.clear();
}

}  // namespace
