// The settings panel played by the real program: a drag and taps in the
// panel opened from home are stored, and the next start, in another screen
// shape, opens it from the pause panel with the stored values in place.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/io/sqlite_prefs.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReportOf;
using testing_support::RunLanecutter;

nlohmann::json RunScript(const testing_support::TempDir& dir, const std::string& size, int frames,
                         const std::string& script) {
  std::ofstream(dir / "script.txt") << script;
  const auto r = RunLanecutter("--headless --size " + size + " --frames " + std::to_string(frames) + " --data-dir " +
                               dir.path().string() + " --script " + (dir / "script.txt").string() + " --report -");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("rror"), std::string::npos) << r.output;
  return ReportOf(r);
}

TEST(SettingsRunTest, ChoicesAreStoredAndFoundAgainAtTheNextStart) {
  testing_support::TempDir dir;
  // 540 x 960: the music slider runs from x 200 to 352 at y 262;
  // its knob starts at the right end and is dragged to about a third.
  const auto first = RunScript(dir, "540x960", 100,
                               "10 click SettingsButton\n"
                               "30 drag 352 262 252 262\n"
                               "50 click VibrationButton\n"
                               "55 click ReducedMotionButton\n"
                               "60 click SettingsCloseButton\n"
                               "80 click PlayButton\n");
  EXPECT_EQ(first["screen"], "play");  // the panel closed: home takes taps again
  {
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path());
    EXPECT_NEAR(prefs.GetInt("MusicVolume", -1), 33, 3);
    EXPECT_FALSE(prefs.HasKey("EffectsVolume"));  // untouched: the default
    EXPECT_EQ(prefs.GetInt("Vibration", -1), 0);
    EXPECT_EQ(prefs.GetInt("ReducedMotion", -1), 1);
  }
  const int music = engine::SqlitePrefs::Open(dir.path()).GetInt("MusicVolume");

  // On its side, from the pause panel: a click on the music knob presses
  // where the stored value put it (so the value stays), one on the effects
  // slider presses its middle.
  const auto second = RunScript(dir, "844x390", 120,
                                "10 click PlayButton\n"
                                "40 click PauseButton\n"
                                "60 click SettingsButton\n"
                                "80 click Knob\n"
                                "90 click EffectsSlider\n"
                                "100 click ReducedMotionButton\n");
  EXPECT_EQ(second["screen"], "pause");
  engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir.path());
  EXPECT_NEAR(prefs.GetInt("MusicVolume", -1), music, 1);
  EXPECT_NEAR(prefs.GetInt("EffectsVolume", -1), 50, 1);
  EXPECT_EQ(prefs.GetInt("Vibration", -1), 0);
  EXPECT_EQ(prefs.GetInt("ReducedMotion", -1), 0);
}

}  // namespace
