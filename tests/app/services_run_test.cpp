// The online services in the real program: the home screen's link buttons
// open the configured links (recorded headless, listed in the report), the
// player's services.json overrides them, and a finished game reaches the
// online score.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/io/sqlite_prefs.h"
#include "services/game_service.h"
#include "services/services_settings.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReportOf;
using testing_support::RunLanecutter;

struct ServicesRun {
  testing_support::TempDir data;
  testing_support::TempDir config;

  void Override(const std::string& text) {
    std::filesystem::create_directories(config / "lanecutter");
    std::ofstream(config / "lanecutter" / "services.json") << text;
  }
  testing_support::ProgramResult Run(const std::string& args, const std::string& script = "") {
    std::string command = "--headless --data-dir " + data.path().string() + " --report - " + args;
    if (!script.empty()) {
      std::ofstream(data / "script.txt") << script;
      command += " --script " + (data / "script.txt").string();
    }
    return RunLanecutter(command, config.path().string());
  }
  nlohmann::json ClickLinks() {
    const auto r = Run("--frames 120", "30 click RateButton\n60 click MoreGamesButton\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    lastOutput = r.output;
    return ReportOf(r)["linksOpened"];
  }
  std::string lastOutput;
};

TEST(ServicesRunTest, TheHomeLinkButtonsOpenTheConfiguredLinksInOrder) {
  ServicesRun run;
  const Kivo::NativePlugin::ServicesSettings builtIn;
  EXPECT_EQ(run.ClickLinks(), nlohmann::json({builtIn.rateLink, builtIn.moreGamesLink}));
  EXPECT_EQ(run.lastOutput.find("[error]"), std::string::npos) << run.lastOutput;

  run.Override(R"({"rateLink": "https://example.org/rate-lanecutter"})");
  EXPECT_EQ(run.ClickLinks(), nlohmann::json({"https://example.org/rate-lanecutter", builtIn.moreGamesLink}));

  run.Override(R"({"rateLink": "ftp://example.org/rate"})");
  EXPECT_EQ(run.ClickLinks(), nlohmann::json({builtIn.rateLink, builtIn.moreGamesLink}));
  EXPECT_NE(run.lastOutput.find("services.json: \"rateLink\" must be an http or https link"), std::string::npos)
      << run.lastOutput;
}

TEST(ServicesRunTest, AFinishedGameKeepsItsScoreAsTheOnlineBest) {
  ServicesRun run;
  // The bot plays one game to its end and starts the next (power-ups slow
  // the clock, so a game lasts somewhat over its three minutes).
  const auto r = run.Run("--frames 4200 --dt 0.05 --bot --seed 7");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const nlohmann::json report = ReportOf(r);
  ASSERT_EQ(report["gamesPlayed"], 1);
  ASSERT_GT(report["bestScore"], 0);
  EXPECT_NE(r.output.find("ReportScore!!--" + report["bestScore"].dump()), std::string::npos) << r.output;
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(run.data.path());
  ASSERT_TRUE(prefs.HasKey(Kivo::NativePlugin::GameService::const_keyBestOnline));
  EXPECT_EQ(prefs.GetInt(Kivo::NativePlugin::GameService::const_keyBestOnline), report["bestScore"]);
}

}  // namespace
