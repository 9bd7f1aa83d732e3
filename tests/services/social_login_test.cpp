// The social login component against a scripted social network: logins,
// the profile fetch, shares waiting for a profile, invitations and logout.
#include "services/social_login.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/util/base64.h"
#include "services/login_state.h"
#include "tests/services/scripted_social_sdk.h"
#include "tests/support/test_scene.h"

namespace {

using Kivo::NativePlugin::SocialLogin;
using testing_support::ScriptedSocialSdk;

constexpr const char* kProfile =
    R"({"id":"7","first_name":"Ada","name":"Ada L","picture":{"data":{"url":"https://pics.example/ada.png"}}})";

class SocialLoginTest : public testing::Test {
 protected:
  SocialLoginTest() { sdk.profile = ScriptedSocialSdk::Answer(kProfile); }

  /// The component, woken with the stand-in as its network.
  SocialLogin& Make() {
    // The component wakes when the scope ends, which is after sdk has been set; waking is what
    // starts the initialisation.
    engine::Scene::BuildScope scope(world.scene);
    auto& fb = world.scene.CreateObject("Hub").AddComponent<SocialLogin>();
    fb.sdk = &sdk;
    return fb;
  }

  // Declared first, so it already captures while the scene is set up and goes on until the other
  // members are gone.
  engine::Log::Capture log;
  testing_support::TestScene world;
  LoginState& login = world.scene.session().Get<LoginState>();
  ScriptedSocialSdk sdk;
};

TEST_F(SocialLoginTest, InitialisesOnceAtCreationAndActivatesTheAppWhenReady) {
  Make();
  EXPECT_EQ(sdk.initCalls, 1);
  EXPECT_EQ(sdk.activations, 0) << "activation waits for the init callback";
  sdk.Deliver();
  EXPECT_EQ(sdk.activations, 1);

  // Starts the count again, so that the 1 below belongs to the second component alone.
  sdk.activations = 0;
  Make();  // a second component on an initialised network only activates
  EXPECT_EQ(sdk.initCalls, 1);
  EXPECT_EQ(sdk.activations, 1);
}

TEST_F(SocialLoginTest, ALoginRememberedByTheNetworkFetchesItsProfileOnceReady) {
  sdk.loggedIn = true;
  Make();
  EXPECT_TRUE(sdk.queriesAsked.empty()) << "the fetch waits for the init callback";
  // One call carries both steps: the init callback starts the profile query, and its answer then
  // fills the login state.
  sdk.DeliverAll();
  EXPECT_EQ(sdk.queriesAsked.size(), 1u);
  EXPECT_EQ(login.profileName, "Ada");

  // Emptied so that the name can only come back through a new fetch.
  login.profileName.clear();
  Make();  // a new scene's component on the initialised network fetches it too
  sdk.DeliverAll();
  EXPECT_EQ(login.profileName, "Ada");
}

TEST_F(SocialLoginTest, FailedInitialisationIsLogged) {
  sdk.initSucceeds = false;
  Make();
  sdk.Deliver();
  EXPECT_EQ(sdk.activations, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Failed to initialize the social login"), 1u);
}

TEST_F(SocialLoginTest, LoginFetchesTheProfileWithTheReadPermissions) {
  SocialLogin& fb = Make();
  // Gets initialisation out of the way, so what follows comes from the login alone.
  sdk.DeliverAll();
  fb.Login();
  EXPECT_EQ(sdk.lastPermissions, (std::vector<std::string>{"public_profile", "email"}));
  sdk.DeliverAll();
  EXPECT_EQ(sdk.queriesAsked, std::vector<std::string>{"me?fields=id,first_name,name,picture.width(512).height(512)"});
  EXPECT_EQ(login.profileName, "Ada");
  // The picture address is kept Base64-encoded, so it has to be decoded before it can be compared.
  EXPECT_EQ(engine::Base64Decode(login.profileImage), "https://pics.example/ada.png");
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "User logged in"), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Profile fetched"), 1u);
  // Nothing personal reaches the log: not the profile, its name, picture or id, nor the token's user.
  for (const auto& line : log.Lines())
    for (const char* personal : {"Ada", "pics.example", "\"7\"", "user-1"})
      EXPECT_EQ(line.text.find(personal), std::string::npos) << line.text;
}

TEST_F(SocialLoginTest, CancelledLoginChangesNothingAndLogsIt) {
  SocialLogin& fb = Make();
  sdk.loginSucceeds = false;
  fb.Login();
  sdk.DeliverAll();
  EXPECT_EQ(sdk.queries, 0);
  EXPECT_EQ(login.profileName, "");
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "User cancelled login"), 1u);
}

TEST_F(SocialLoginTest, ProfileAnswersThatChangeNothing) {
  struct Case {
    const char* what;
    std::optional<ScriptedSocialSdk::GraphResult> answer;
  };
  const Case cases[] = {
      {"no result", std::nullopt},
      {"an error text", ScriptedSocialSdk::Answer(kProfile, "session expired")},
      {"no first name", ScriptedSocialSdk::Answer(R"({"picture":{"data":{"url":"https://p.example/a.png"}}})")},
      {"no picture", ScriptedSocialSdk::Answer(R"({"first_name":"Bo"})")},
      {"no data", ScriptedSocialSdk::Answer(R"({"first_name":"Bo","picture":{}})")},
      {"a url of another kind", ScriptedSocialSdk::Answer(R"({"first_name":"Bo","picture":{"data":{"url":5}}})")},
      {"a picture of another kind", ScriptedSocialSdk::Answer(R"({"first_name":"Bo","picture":"x"})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Old values are put in place before every login, so a half-applied answer shows: a first name
    // without a usable picture must not replace the name either.
    login.profileName = "Old";
    login.profileImage = "b2xk";
    sdk.loggedIn = false;  // each case logs in afresh
    SocialLogin& fb = Make();
    // A share is left pending in each case: an answer that brings no usable profile must neither
    // send it nor drop it.
    fb.call_share = true;
    sdk.profile = c.answer;
    fb.Login();
    sdk.DeliverAll();
    EXPECT_EQ(login.profileName, "Old");
    EXPECT_EQ(login.profileImage, "b2xk");
    EXPECT_TRUE(fb.call_share);
    EXPECT_TRUE(sdk.shares.empty());
  }
  // The second case carries a complete profile next to its error text, so the error alone must
  // reject it; its text is logged once over all seven cases.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "session expired"), 1u);
}

TEST_F(SocialLoginTest, AnEmptyErrorTextIsASuccess) {
  SocialLogin& fb = Make();
  sdk.profile = ScriptedSocialSdk::Answer(kProfile, "");
  fb.Login();
  sdk.DeliverAll();
  EXPECT_EQ(login.profileName, "Ada");
}

TEST_F(SocialLoginTest, ShareBeforeAnyLoginLogsInAndSharesOnceTheProfileArrives) {
  SocialLogin& fb = Make();
  sdk.DeliverAll();
  // No profile name is known yet, so the share is only noted in call_share and a login starts in
  // its place.
  fb.ShareLink();
  EXPECT_TRUE(fb.call_share);
  EXPECT_EQ(sdk.logins, 1);
  EXPECT_TRUE(sdk.shares.empty());
  sdk.DeliverAll();
  ASSERT_EQ(sdk.shares.size(), 1u);
  EXPECT_EQ(sdk.shares[0].content, fb.linkAndroid);
  EXPECT_EQ(sdk.shares[0].photo, fb.linkPicture);
  EXPECT_FALSE(fb.call_share);
}

TEST_F(SocialLoginTest, ACancelledLoginKeepsTheShareWaitingForTheNextProfile) {
  SocialLogin& fb = Make();
  sdk.loginSucceeds = false;
  fb.ShareLink();
  sdk.DeliverAll();
  // The wait outlives the failed attempt; it ends only when a profile arrives.
  EXPECT_TRUE(fb.call_share);
  EXPECT_TRUE(sdk.shares.empty());

  sdk.loginSucceeds = true;
  fb.Login();  // the leaderboard's login, say
  sdk.DeliverAll();
  EXPECT_EQ(sdk.shares.size(), 1u);
  EXPECT_FALSE(fb.call_share);
}

TEST_F(SocialLoginTest, AfterLogOutNothingOfThePlayerStaysAndAShareAsksForALogin) {
  SocialLogin& fb = Make();
  fb.Login();
  sdk.DeliverAll();
  EXPECT_EQ(login.profileId, "7");
  EXPECT_EQ(fb.ProfileId(), "user-1");  // the network's token names it
  // Set by hand, as no backend login takes place here; LogOut has to clear these too.
  login.authenticated = true;
  login.userId = "user-ada";
  fb.LogOut();
  EXPECT_EQ(sdk.logouts, 1);
  EXPECT_FALSE(fb.IsLoggedIn());
  // The next player is someone else: the last one's name, picture and backend login are gone.
  EXPECT_EQ(login.profileId, "");
  EXPECT_EQ(login.profileName, "");
  EXPECT_EQ(login.profileImage, "");
  EXPECT_FALSE(login.authenticated);
  EXPECT_EQ(login.userId, "");
  // The login at the start has been counted already, so the check is for one more than now.
  const int logins = sdk.logins;
  fb.ShareLink();
  EXPECT_EQ(sdk.shares.size(), 0u);
  EXPECT_EQ(sdk.logins, logins + 1);
}

TEST_F(SocialLoginTest, AnInvitationNeedsNoLogin) {
  SocialLogin& fb = Make();
  fb.AppInvite();
  ASSERT_EQ(sdk.invites.size(), 1u);
  EXPECT_EQ(sdk.invites[0].content, fb.linkAppInvite);
  EXPECT_EQ(sdk.invites[0].photo, fb.linkPicture);
  EXPECT_EQ(sdk.logins, 0);
}

TEST_F(SocialLoginTest, LinksThatAreNotAbsoluteHttpAddressesShareNothing) {
  // With a player known, a share would go out at once, so a refused link is the only thing that
  // can stop it.
  login.profileName = "Ada";
  for (const char* bad : {"", "play.example/app", "ftp://files.example/a", "javascript:alert(1)", "https://",
                          "https://host/with space", "http:///path"}) {
    SCOPED_TRACE(bad);
    // Each bad value goes into the share link, the invitation link and the picture in turn, with
    // the others put right, so each address is tested by itself: seven values with four calls make
    // 28 attempts, and none may get through.
    SocialLogin& fb = Make();
    fb.linkAndroid = bad;
    fb.ShareLink();
    fb.linkAndroid = "https://ok.example/";
    fb.linkAppInvite = bad;
    fb.AppInvite();
    fb.linkAppInvite = "https://ok.example/";
    fb.linkPicture = bad;
    fb.ShareLink();
    fb.AppInvite();
  }
  EXPECT_TRUE(sdk.shares.empty());
  EXPECT_TRUE(sdk.invites.empty());
}

TEST_F(SocialLoginTest, ThePictureAddressComesBackFromFBImageByteForByte) {
  // Mixes UTF-8 sequences of two, three and four bytes with a query string, so a step that treats
  // the address as plain ASCII or cuts off high bits shows up.
  const std::string address = "https://bilder.example/\xC3\xA4vatar/\xE5\x90\x8D\xE5\x89\x8D.png?q=\xF0\x9F\x8D\x89&x=1";
  SocialLogin& fb = Make();
  nlohmann::json answer = {{"first_name", "J\xC3\xBCrgen"}, {"picture", {{"data", {{"url", address}}}}}};
  sdk.profile = ScriptedSocialSdk::GraphResult{"", answer.dump(), answer};
  fb.Login();
  sdk.DeliverAll();
  EXPECT_EQ(login.profileName, "J\xC3\xBCrgen");
  EXPECT_EQ(engine::Base64Decode(login.profileImage), address);
  EXPECT_EQ(login.profileImage, engine::Base64Encode(address));
}

TEST_F(SocialLoginTest, CallbacksForADestroyedComponentAreDropped) {
  SocialLogin& fb = Make();
  fb.Login();
  world.scene.Destroy(fb.gameObject());
  // The frame lets the destruction take effect while the login callback is still undelivered.
  world.Run(1);
  sdk.DeliverAll();
  // A callback that still ran would go on to ask for the profile.
  EXPECT_EQ(sdk.queries, 0);
}

}  // namespace
