// The backend login and score posting on a stand-in SDK: one login routine
// per availability notice waiting for the profile, the first post of
// "FBSCORE", the two branches of ReportScore, another profile logged in
// after a logout, a second manager, and the score owed: kept, sent again
// with back-off, dropped only when refused for good, and each profile's own.
#include "services/backend_login.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "services/game_service.h"
#include "services/login_state.h"
#include "services/service_instances.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/test_scene.h"

namespace {

using Kivo::NativePlugin::GameService;
using Kivo::NativePlugin::LeaderboardType;

// Runs the login manager and the score service in a test scene against a scripted backend. A test
// writes a profile into the shared login state, sends availability notices and steps the frames;
// the manager then authenticates and posts the score it finds kept, while ReportScore posts
// directly once logged in. Results are read back from the backend's recorded calls, the stored
// preferences and the captured log. The backend has to be provided before the manager is created,
// and a login needs both a notice and a profile.
struct BackendLoginTest : testing::Test {
  // Declared first, so it captures from before the scene exists until after it is gone.
  engine::Log::Capture log;
  // Declared before the scene, so it outlives the scene that is given its address.
  testing_support::ScriptedBackend backend;
  testing_support::TestScene t;
  // Refers to the session's own object, the one the manager works on, so what a test writes here
  // is what the manager sees.
  LoginState& login = t.scene.session().Get<LoginState>();
  BackendLogin* manager = nullptr;
  GameService* service = nullptr;

  BackendLoginTest() {
    login.authenticated = true;  // set before the manager wakes: its creation clears it
    t.scene.Provide<sdk::BackendSdk>(&backend);
    // As a system of the scene the backend moves with its frames, so its answers arrive while a
    // test runs frames and not inside the call that asked.
    t.scene.AddSystem(backend);
    manager = &t.scene.CreateObject("BackendLogin").AddComponent<BackendLogin>();
    service = &t.scene.CreateObject("Hub").AddComponent<GameService>();
  }
  ~BackendLoginTest() override { t.scene.RemoveSystem(backend); }

  // Changes the state and nothing else; the manager notices the profile in a later frame. Without
  // an id the profile has a name and a picture only.
  void Profile(const std::string& name, const std::string& id = "") {
    login.profileId = id;
    login.profileName = name;
    login.profileImage = "aHR0cDovL2EuYi9j";
  }
  BackendLogin* ManagerInUse() { return t.scene.session().Get<ServiceInstances>().backendLogin.Get(); }
  // Gives -1 when no best is stored, which keeps that apart from a stored 0.
  int Best() { return t.prefs.GetInt(GameService::const_keyBestOnline, -1); }
};

TEST_F(BackendLoginTest, GameOverBeforeLoginKeepsTheBestAndTheLoginPostsIt) {
  // The fixture set this to true, so false shows that creating the manager cleared it.
  EXPECT_FALSE(login.authenticated);
  EXPECT_EQ(ManagerInUse(), manager);
  service->ReportScore(300);
  service->ReportScore(120);  // lower: "FBSCORE" keeps 300
  EXPECT_EQ(Best(), 300);
  EXPECT_TRUE(backend.events.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "ReportScore!!--120"), 1u);

  // The notice alone starts no login: five frames pass without a profile and nothing is asked.
  backend.Notify(true);
  t.Run(5);
  EXPECT_TRUE(backend.authentications.empty());  // waiting for the profile
  Profile("Ann");
  t.Run(3);
  ASSERT_EQ(backend.authentications, std::vector<std::string>{"Ann"});
  // The login posts the kept best of 300, not the 120 reported last.
  ASSERT_EQ(backend.events.size(), 1u);
  EXPECT_EQ(backend.events[0].key, "SUBMIT_SCORE");
  EXPECT_EQ(backend.events[0].Number("SCORE"), 300);
  EXPECT_EQ(backend.events[0].Text("NAME"), "Ann");
  EXPECT_EQ(backend.events[0].Text("IMAGE"), "aHR0cDovL2EuYi9j");
  EXPECT_TRUE(login.authenticated);
  EXPECT_EQ(login.userId, "user-1");
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Posting Score To Leaderboard..."), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Score Posted Successfully..."), 1u);
}

TEST_F(BackendLoginTest, LoggedInAScoreBelowTheBestPostsTheBestAndAHigherOneRaisesIt) {
  t.prefs.SetInt(GameService::const_keyBestOnline, 500);
  Profile("Ann");
  backend.Notify(true);
  t.Run(3);
  ASSERT_TRUE(login.authenticated);
  service->ReportScore(200);
  // The first event is the login's own post. The second is there without a frame in between and
  // carries the best of 500 instead of the reported 200.
  ASSERT_EQ(backend.events.size(), 2u);
  EXPECT_EQ(backend.events[1].Number("SCORE"), 500);
  EXPECT_EQ(Best(), 500);
  t.Run(1);
  service->ReportScore(800);
  EXPECT_EQ(backend.events.back().Number("SCORE"), 800);
  EXPECT_EQ(Best(), 800);
}

TEST_F(BackendLoginTest, EveryNoticeLogsInOnceMore) {
  t.prefs.SetInt(GameService::const_keyBestOnline, 42);
  backend.Notify(true);
  backend.Notify(true);  // two notices before the profile
  t.Run(2);
  Profile("Ann");
  t.Run(3);
  // Each notice waited for the profile on its own, so one profile releases two logins, and each of
  // them posts.
  EXPECT_EQ(backend.authentications.size(), 2u);
  ASSERT_EQ(backend.events.size(), 2u);
  EXPECT_EQ(backend.events[1].Number("SCORE"), 42);

  // The notice that the backend is lost leads to a login as well, so this pair takes the count
  // from 2 to 4.
  backend.Notify(false);  // lost and regained after the login: once more each
  t.Run(3);
  backend.Notify(true);
  t.Run(3);
  EXPECT_EQ(backend.authentications.size(), 4u);
  EXPECT_EQ(backend.events.size(), 4u);
}

TEST_F(BackendLoginTest, AnotherProfileAfterALogoutLogsInAsItselfWithItsOwnBest) {
  t.prefs.SetInt(GameService::const_keyBestOnline, 4810);
  Profile("Ada", "ada-id");
  backend.Notify(true);
  t.Run(3);
  ASSERT_TRUE(login.authenticated);
  EXPECT_EQ(backend.authenticatedProfiles, std::vector<std::string>{""});  // the device's own user

  login.LoggedOut();  // as the social login's logout leaves it
  service->ReportScore(0);  // a game with nobody logged in is the device's own, and not posted
  EXPECT_EQ(backend.events.size(), 1u);
  Profile("Cyd", "cyd-id");
  // Sets the user the backend will answer with next. No new notice is sent: the change of profile
  // is enough to start the login.
  backend.userId = "user-2";
  t.Run(3);
  ASSERT_EQ(backend.authenticatedProfiles, (std::vector<std::string>{"", "cyd-id"}));
  EXPECT_EQ(login.userId, "user-2");
  ASSERT_EQ(backend.events.size(), 2u);
  EXPECT_EQ(backend.events[1].Text("NAME"), "Cyd");
  EXPECT_EQ(backend.events[1].Number("SCORE"), 0) << "Cyd's best, not the device's";
  service->ReportScore(70);
  EXPECT_EQ(backend.events.back().Number("SCORE"), 70);
  // Cyd's 0 and 70 left the device's best alone, so a profile other than the device's own has its
  // best kept apart.
  EXPECT_EQ(Best(), 4810);

  login.LoggedOut();
  Profile("Ada", "ada-id");
  backend.userId = "user-1";
  t.Run(3);
  // Ada logged in first and is the device's own user, so her return is again asked for with an
  // empty profile and finds 4810.
  EXPECT_EQ(backend.authenticatedProfiles.back(), "");
  EXPECT_EQ(backend.events.back().Text("NAME"), "Ada");
  EXPECT_EQ(backend.events.back().Number("SCORE"), 4810);
  EXPECT_EQ(backend.authentications.size(), 3u) << "one login per profile change";
}

TEST_F(BackendLoginTest, ALoginAnsweredAfterItsPlayerLoggedOutIsDropped) {
  Profile("Ada", "ada-id");
  backend.Notify(true);  // asked at once, answered in the next frame
  // Makes sure the request is already out when the logout comes; otherwise the test would show
  // only that nobody was logged in.
  ASSERT_EQ(backend.authentications.size(), 1u);
  login.LoggedOut();
  t.Run(3);
  EXPECT_TRUE(backend.events.empty());
  EXPECT_FALSE(login.authenticated);
  EXPECT_EQ(login.userId, "");
}

TEST_F(BackendLoginTest, AFailedAuthenticationPostsNothingAndAFailedPostStillLogsIn) {
  Profile("Ann");
  backend.failAuthentication = true;
  backend.Notify(true);
  t.Run(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error Authenticating Device..."), 1u);
  EXPECT_TRUE(backend.events.empty());
  EXPECT_FALSE(login.authenticated);
  // Still not logged in, so the score is kept and no post is tried.
  service->ReportScore(10);
  EXPECT_TRUE(backend.events.empty());

  backend.failAuthentication = false;
  backend.failEvents = true;
  backend.Notify(true);
  t.Run(3);
  // The backend records the attempt even though it refuses it, and the refusal does not undo the
  // login.
  EXPECT_EQ(backend.events.size(), 1u);
  EXPECT_TRUE(login.authenticated);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error Posting Score..."), 1u);
}

// Starts from a finished login with the event list emptied, so the counts in these tests cover
// only the posts they cause.
struct OwedScoreTest : BackendLoginTest {
  OwedScoreTest() {
    Profile("Ann");
    backend.Notify(true);
    t.Run(3);  // logged in, the best (none yet) posted
    backend.events.clear();
  }
  bool Owed() { return t.prefs.HasKey(BackendLogin::const_keyPendingScore); }
};

// The first wait is 2 s and the second 4 s. The steps stop just before and just after each: 1.9 s
// and 2.1 s for the second attempt, then about 5.9 s and 6.2 s for the third, due near 6 s.
TEST_F(OwedScoreTest, APostFailingForAPassingReasonIsSentAgainWithBackOffAndRetryAfterUntilAccepted) {
  ASSERT_TRUE(login.authenticated);
  backend.eventsFailingTransiently = 2;
  service->ReportScore(300);
  t.Run(1);
  EXPECT_EQ(backend.events.size(), 1u);
  EXPECT_EQ(t.prefs.GetInt(BackendLogin::const_keyPendingScore), 300);
  t.RunSeconds(1.9f);
  EXPECT_EQ(backend.events.size(), 1u);
  t.RunSeconds(0.2f);  // 2 s: the second attempt, which fails too
  EXPECT_EQ(backend.events.size(), 2u);
  t.RunSeconds(3.8f);
  EXPECT_EQ(backend.events.size(), 2u);
  t.RunSeconds(0.3f);  // 4 s later: accepted
  ASSERT_EQ(backend.events.size(), 3u);
  EXPECT_EQ(backend.events[2].Number("SCORE"), 300);
  EXPECT_FALSE(Owed());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "it is kept and sent again"), 2u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);  // a failure that heals is no error
  // Once accepted, the score is no longer owed and half a minute brings no further post.
  t.RunSeconds(30);
  EXPECT_EQ(backend.events.size(), 3u);

  // The backend's own wait, when longer than the back-off, is kept to.
  backend.eventsFailingTransiently = 1;
  backend.retryAfterSeconds = 20;
  service->ReportScore(400);
  // The back-off alone would have tried again after 2 s. At 19.9 s there is still just the first
  // attempt, the fourth event in all.
  t.RunSeconds(19.9f);
  EXPECT_EQ(backend.events.size(), 4u);
  t.RunSeconds(0.2f);
  ASSERT_EQ(backend.events.size(), 5u);
  EXPECT_EQ(backend.events[4].Number("SCORE"), 400);
  EXPECT_FALSE(Owed());
}

// The owed 700 is higher than the stored best of 500, so the number posted shows which of the two
// the login took.
TEST_F(OwedScoreTest, AScoreOwedFromAnEarlierRunIsWhatTheNextLoginPosts) {
  t.prefs.SetInt(BackendLogin::const_keyPendingScore, 700);  // left by a run killed before its answer
  t.prefs.SetInt(GameService::const_keyBestOnline, 500);
  backend.Notify(true);
  t.Run(3);
  ASSERT_EQ(backend.events.size(), 1u);
  EXPECT_EQ(backend.events[0].Number("SCORE"), 700);
  EXPECT_FALSE(Owed());
}

TEST_F(BackendLoginTest, AScoreOwedToOneProfileIsNeverPostedAsAnothersAndWaitsForItsOwnLogin) {
  Profile("Ada", "ada-id");
  backend.Notify(true);
  t.Run(3);
  ASSERT_TRUE(login.authenticated);
  backend.eventsFailingTransiently = 1;
  service->ReportScore(500);  // fails for a passing reason: owed to Ada
  t.Run(1);
  login.LoggedOut();  // Ada logs out before the retry, and Cyd logs in
  Profile("Cyd", "cyd-id");
  // Longer than the first back-off of 2 s, so a retry that ignored the change of profile would
  // have gone out by now under Cyd's name.
  t.RunSeconds(3);
  for (const auto& event : backend.events) {
    if (event.Text("NAME") == "Cyd") {
      EXPECT_EQ(event.Number("SCORE"), 0) << "Ada's owed score went out as Cyd's";
    }
  }
  EXPECT_TRUE(t.prefs.HasKey(BackendLogin::const_keyPendingScore)) << "still owed to Ada, the device's own";

  login.LoggedOut();
  Profile("Ada", "ada-id");
  t.Run(3);
  EXPECT_EQ(backend.events.back().Text("NAME"), "Ada");
  EXPECT_EQ(backend.events.back().Number("SCORE"), 500);
  EXPECT_FALSE(t.prefs.HasKey(BackendLogin::const_keyPendingScore));
}

// The counterpart of the passing failure: here the score is not kept, an error is logged, and 30 s
// go by without a second attempt.
TEST_F(OwedScoreTest, ARefusalForGoodIsAnErrorAndDropsThePost) {
  backend.failEvents = true;
  service->ReportScore(300);
  t.Run(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Error Posting Score..."), 1u);
  EXPECT_FALSE(Owed());
  t.RunSeconds(30);
  EXPECT_EQ(backend.events.size(), 1u);
}

TEST_F(BackendLoginTest, ASecondManagerDestroysItsObjectAndDoesNotListen) {
  engine::SceneObject& second = t.scene.CreateObject("Another");
  second.AddComponent<BackendLogin>();
  // One frame is enough for the second manager's object to be gone from the scene.
  t.Run(1);
  EXPECT_EQ(t.scene.Find("Another"), nullptr);
  EXPECT_EQ(ManagerInUse(), manager);
  EXPECT_EQ(backend.subscribers(), 1u);
  Profile("Ann");
  backend.Notify(true);
  t.Run(3);
  // One notice gives one login; a second listener would have made it two.
  EXPECT_EQ(backend.authentications.size(), 1u);
}

// The bare scene gets no backend, unlike the fixture's. The manager reports that as soon as it is
// created, and the service still stores the best score.
TEST_F(BackendLoginTest, WithoutABackendNothingIsPostedAndItSaysSo) {
  testing_support::TestScene bare;
  bare.scene.CreateObject("BackendLogin").AddComponent<BackendLogin>();
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "no game backend"), 1u);
  auto& lone = bare.scene.CreateObject("Hub").AddComponent<GameService>();
  lone.ReportScore(70);
  EXPECT_EQ(bare.prefs.GetInt(GameService::const_keyBestOnline), 70);
}

}  // namespace
