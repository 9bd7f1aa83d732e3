// The "Delete my online data" dialog against a scripted backend: DELETE
// asks the backend once, and only its success logs the player out here.
#include "services/delete_online_data_button.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "services/login_state.h"
#include "services/online_profile.h"
#include "services/plugin_persistent.h"
#include "services/social_login.h"
#include "tests/services/scripted_social_sdk.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/test_scene.h"

namespace {

// The fixture puts a hub with a scripted social login into a scene, next to the dialog, its
// message and the button under test. The tests press the button by operation name and then run the
// scene, which lets the backend's answer arrive.
struct DeleteOnlineDataButtonTest : testing::Test {
  engine::Log::Capture log;
  testing_support::ScriptedBackend backend;
  testing_support::ScriptedSocialSdk social;
  testing_support::TestScene t;
  // This is a reference to the session's own LoginState, so what a test writes here is what the
  // button reads, and a logout shows up here.
  LoginState& login = t.scene.session().Get<LoginState>();
  DeleteOnlineDataButton* button = nullptr;
  engine::SceneObject* dialog = nullptr;
  engine::Text* message = nullptr;

  DeleteOnlineDataButtonTest() {
    t.scene.Provide<sdk::BackendSdk>(&backend);
    t.scene.AddSystem(backend);
    engine::Scene::BuildScope scope(t.scene);
    engine::SceneObject& hub = t.scene.CreateObject("PluginPersistent");
    hub.AddComponent<Kivo::NativePlugin::SocialLogin>().sdk = &social;
    hub.AddComponent<Kivo::NativePlugin::PluginPersistent>();
    dialog = &t.scene.CreateObject("DeleteOnlineDataDialog");
    message = &t.scene.CreateObject("Message").AddComponent<engine::Text>();
    button = &t.scene.CreateObject("DeleteOnlineDataButton").AddComponent<DeleteOnlineDataButton>();
    button->dialog = dialog;
    button->message = message;
    // The dialog starts closed, so a test that finds it active knows that Ask opened it.
    dialog->SetActive(false);
  }
  // A destructor body runs before the members are destroyed, so the scene lets go of the backend
  // while both still exist.
  ~DeleteOnlineDataButtonTest() override { t.scene.RemoveSystem(backend); }

  // The login is set on both sides, in the social SDK and in the session, because a successful
  // deletion has to end both.
  void LoggedIn() {
    social.loggedIn = true;
    login = {"profile-1", "Ann", "aHR0cDovL2EuYi9j", true, "user-1"};
  }
};

TEST_F(DeleteOnlineDataButtonTest, DeleteRemovesTheAccountOnceAndLogsThePlayerOut) {
  LoggedIn();
  // What the device would post for the player at the next login.
  const OnlineProfile profile = OnlineProfileOf(t.scene.prefs(), login.profileId);
  // These three keys belong to the online profile and must go with the account, while the plain
  // BestScore below belongs to the device and must survive.
  t.scene.prefs().SetInt(profile.bestScoreKey, 4810);
  t.scene.prefs().SetInt(profile.owedScoreKey, 4810);
  t.scene.prefs().SetString(profile.bestReplayKey, "replay");
  t.scene.prefs().SetInt("BestScore", 4810);
  button->ButtonCall("Ask");
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_EQ(message->text, DeleteOnlineDataButton::const_question);
  button->ButtonCall("Confirm");
  button->ButtonCall("Confirm");  // a second tap while the first is under way
  // The scene has not run since the first tap, so the answer is still outstanding and the message
  // has to show the deletion in progress.
  EXPECT_EQ(message->text, DeleteOnlineDataButton::const_deleting);
  t.Run(2);
  EXPECT_EQ(backend.deleteRequests, 1);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_FALSE(login.authenticated);
  EXPECT_EQ(login.profileName, "");
  EXPECT_EQ(login.userId, "");
  EXPECT_EQ(social.logouts, 1);
  for (const std::string& key : {profile.bestScoreKey, profile.owedScoreKey, profile.bestReplayKey})
    EXPECT_FALSE(t.scene.prefs().HasKey(key)) << key << " would put the deleted data back at the next login";
  EXPECT_EQ(t.scene.prefs().GetInt("BestScore"), 4810) << "the device's own best stays";
}

// Two refusals in a row: first without a login, where no request may be sent, then with a login
// and a backend that fails, where one request is sent but the player stays logged in.
TEST_F(DeleteOnlineDataButtonTest, AFailureOrNoLoginKeepsEverythingAndSaysSo) {
  button->ButtonCall("Ask");
  button->ButtonCall("Confirm");
  EXPECT_EQ(message->text, DeleteOnlineDataButton::const_notLoggedIn);
  t.Run(2);
  EXPECT_EQ(backend.deleteRequests, 0);

  LoggedIn();
  backend.failDelete = true;
  // Ask is not pressed again: the dialog is still open from the first part, and a refused Confirm
  // must leave the button ready for another try.
  button->ButtonCall("Confirm");
  t.Run(2);
  EXPECT_EQ(backend.deleteRequests, 1);
  EXPECT_EQ(message->text, DeleteOnlineDataButton::const_failed);
  EXPECT_TRUE(dialog->activeSelf());
  EXPECT_TRUE(login.authenticated);
  EXPECT_EQ(social.logouts, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "The online data could not be deleted: scripted failure"), 1u);

  // The failed attempt left the dialog open, so this also shows that Cancel closes it after an
  // error.
  button->ButtonCall("Cancel");
  EXPECT_FALSE(dialog->activeSelf());
}

}  // namespace
