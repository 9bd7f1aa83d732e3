// The social login played by the real program on the local profile
// provider: a login through the dialog, the remembered profile shown from
// the next start, logout bringing the dialog back, and a share from game over.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/io/sqlite_prefs.h"
#include "services/sdk/local_profile_provider.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReportOf;
using testing_support::RunLanecutter;

struct Played {
  int exitCode;
  std::string output;
  nlohmann::json report;

  /// What the run logged: its output before the report.
  std::string log() const {
    return output.starts_with("{\n") ? std::string() : output.substr(0, output.find("\n{\n"));
  }
};

Played Play(const testing_support::TempDir& dir, int frames, const std::string& script, const std::string& extra = "") {
  std::ofstream(dir / "script.txt", std::ios::trunc) << script;
  const auto r = RunLanecutter("--headless --dt 0.05 --frames " + std::to_string(frames) + " --data-dir " +
                               dir.path().string() + " --script " + (dir / "script.txt").string() + " --report - " +
                               extra);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return {r.exitCode, r.output, ReportOf(r)};
}

TEST(SocialLoginRunTest, TheDialogLogsInOnceAndTheProfileIsRememberedUntilLogOut) {
  testing_support::TempDir dir;
  const Played first = Play(dir, 60,
                         "10 click LoginButton\n"
                         "15 type  Zo\xC3\xAB Q\n"
                         "18 key Backspace\n"
                         "20 click Avatar2\n"
                         "25 click LoginOkButton\n");
  EXPECT_EQ(first.report["fbName"], "Zo\xC3\xAB");
  EXPECT_EQ(first.report["loggedIn"], true);
  EXPECT_NE(first.log().find("Profile fetched"), std::string::npos) << first.output;
  // The profile is remembered with the avatar picked, and nothing of it is logged.
  {
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path());
    const std::string profile = prefs.GetString(Kivo::NativePlugin::LocalProfileProvider::const_keyProfile);
    const auto stored = nlohmann::json::parse(profile, nullptr, false);
    EXPECT_EQ(stored.value("avatar", -1), 2) << stored.dump();
  }
  for (const char* personal : {"Zo\xC3\xAB", "/avatars/2.png", "first_name"})
    EXPECT_EQ(first.log().find(personal), std::string::npos) << personal << " in " << first.log();

  // The next start shows the remembered player at once: the badge, with its logout, in place of the login.
  const Played idle = Play(dir, 3, "# nothing\n");
  EXPECT_EQ(idle.report["loggedIn"], true);
  EXPECT_EQ(idle.report["fbName"], "Zo\xC3\xAB");

  // Log out, then the next login asks again; Enter in the field is OK.
  const Played out = Play(dir, 80,
                       "3 click LogOutButton\n"
                       "30 click LoginButton\n"
                       "40 type Ad\n"
                       "42 click Avatar1\n"  // typing goes on in the name after an avatar is picked
                       "44 type a\n"
                       "46 key Enter\n");
  EXPECT_EQ(out.report["fbName"], "Ada");
  EXPECT_EQ(out.report["loggedIn"], true);
}

TEST(SocialLoginRunTest, CancelOrAnInvalidNameLogsNobodyIn) {
  testing_support::TempDir dir;
  const Played cancelled = Play(dir, 60,
                             "10 click LoginButton\n"
                             "15 type Ada\n"
                             "20 click LoginCancelButton\n");
  EXPECT_EQ(cancelled.report["fbName"], "");
  EXPECT_EQ(cancelled.report["loggedIn"], false);
  EXPECT_NE(cancelled.output.find("User cancelled login"), std::string::npos);

  const Played spaces = Play(dir, 60,
                          "10 click LoginButton\n"
                          "15 type    \xE3\x80\x80\n"
                          "20 key Enter\n"
                          "25 click LoginOkButton\n");
  EXPECT_EQ(spaces.report["loggedIn"], false);
  EXPECT_EQ(spaces.report["fbName"], "");

  const Played tooLong = Play(dir, 40,
                              "10 click LoginButton\n"
                              "15 type 123456789012345678901\n"
                              "20 key Enter\n"
                              "25 click LoginOkButton\n");
  EXPECT_EQ(tooLong.report["loggedIn"], false);
}

TEST(SocialLoginRunTest, ShareFromGameOverLogsInFirstAndCopiesTheLink) {
  testing_support::TempDir dir;
  // A short game: the bot is not needed, the clock runs out by itself.
  const Played shared = Play(dir, 4000,
                          "10 click PlayButton\n"
                          "3740 click AdSkipButton\n"  // the advert at game over, once it may be skipped
                          "3800 click ShareButton\n"
                          "3810 type Ada\n"
                          "3820 click LoginOkButton\n"
                          "3840 click ShareButton\n");
  EXPECT_EQ(shared.report["screen"], "gameover");
  EXPECT_EQ(shared.report["fbName"], "Ada");
  EXPECT_EQ(shared.report["shares"], 2) << "the waiting share once the profile came, then the second click";
}

}  // namespace
