/*
 * Drives a countdown frame by frame through a test scene and checks its text, its callbacks and
 * the start time it records in the preferences. Two clocks are involved: scene frames reduce the
 * time left, while a hand-moved wall clock feeds the recorded start and the seconds since it. The
 * fixture provides that clock before asking for the controller, then logs both callbacks into one
 * event list, so tests can check their order and number. ActiveTime only takes effect while
 * nothing is counting, so tests that start a second countdown stop the first.
 */
#include "support/real_time_controller.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/sqlite_prefs.h"
#include "support/local_date_time.h"
#include "tests/support/test_scene.h"

namespace {

using Kivo::RealTimeController;
using std::chrono::system_clock;

// Stands still until a test moves it, so frames run by the scene do not change the recorded times.
struct FakeClock : Kivo::WallClock {
  system_clock::time_point now = system_clock::time_point(std::chrono::seconds(1718454645));
  system_clock::time_point Now() const override { return now; }
  void Advance(int secondsOn) { now += std::chrono::seconds(secondsOn); }
};

// Frames of 1/16 second: exact in binary, so second boundaries fall on frames
// (and below the clock's longest accepted frame).
constexpr float kFrame = 0.0625f;
constexpr int kPerSecond = 16;

struct RealTimeControllerTest : ::testing::Test {
  RealTimeControllerTest() {
    t.scene.Provide<Kivo::WallClock>(&clock);
    RealTimeController* c = RealTimeController::Instance();
    // Stores the text as it is at the moment of the call, which also shows that it is already
    // updated when the callback runs.
    c->OnTimeChange = [this] { events.push_back(RealTimeController::GetStringTime()); };
    c->OnTimeFinish = [this] { events.push_back("finish"); };
  }
  std::string Recorded() const { return t.prefs.GetString(RealTimeController::const_keyTime); }

  testing_support::TestScene t;
  FakeClock clock;
  std::vector<std::string> events;
};

TEST_F(RealTimeControllerTest, CountsDownShowingEachNewSecondThenFinishesOnce) {
  RealTimeController::ActiveTime(90, false);
  t.Run(1, kFrame);
  // One frame leaves 89.9375 seconds, and the fraction is dropped: 01:29.
  EXPECT_EQ(RealTimeController::GetStringTime(), "01:29");
  ASSERT_EQ(events, std::vector<std::string>{"01:29"});

  t.Run(kPerSecond, kFrame);  // 88.9375 left
  EXPECT_EQ(events.back(), "01:28");
  EXPECT_EQ(events.size(), 2u);

  // Brings the total to 1 + 16 + 1423 = 1440 frames, which is 90 seconds exactly.
  t.Run(90 * kPerSecond - kPerSecond - 1, kFrame);  // exactly 0 left: not yet below zero
  EXPECT_EQ(events.back(), "00:00");
  t.Run(1, kFrame);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "-01:00");
  EXPECT_EQ(events.back(), "finish");
  EXPECT_EQ(events.size(), 92u);  // 01:29 .. 00:00 is 90 texts, then -01:00 and the finish

  // Further frames after the finish neither call back again nor change the text.
  t.Run(20, kFrame);
  EXPECT_EQ(events.size(), 92u);
  EXPECT_EQ(RealTimeController::GetStringTime(), "-01:00");
}

TEST_F(RealTimeControllerTest, DisplayTextOfMinutesAndSeconds) {
  struct Case {
    float left;
    const char* text;
  };
  for (const Case c : {Case{125.3f, "02:05"}, Case{59.99f, "00:59"}, Case{6000, "100:00"}, Case{600.5f, "10:00"}}) {
    // Without the stop, the countdown of the previous case would still be running and ActiveTime
    // would be ignored.
    RealTimeController::StopCounting();
    // The extra frame is used up by the single step below, so the text is made from exactly
    // c.left. Minutes do not roll over into hours: 6000 seconds reads 100:00.
    RealTimeController::ActiveTime(c.left + kFrame, true);
    t.Run(1, kFrame);
    EXPECT_EQ(RealTimeController::GetStringTime(), c.text) << c.left;
  }
}

TEST_F(RealTimeControllerTest, ANewCountdownShowingTheSameDigitsDoesNotRebuild) {
  RealTimeController::ActiveTime(61, false);
  t.Run(1, kFrame);  // 01:00
  RealTimeController::StopCounting();
  events.clear();
  // Leaves 60.5 seconds after one frame, where the first countdown left 60.9375. Both read 01:00,
  // so no change is reported.
  RealTimeController::ActiveTime(60.5f + kFrame, false);
  t.Run(1, kFrame);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(RealTimeController::GetStringTime(), "01:00");
}

TEST_F(RealTimeControllerTest, ARunningCountdownIsNeverRestarted) {
  RealTimeController::ActiveTime(90, false);
  const std::string start = Recorded();
  t.Run(1, kFrame);
  // Moves the wall clock so that a rewritten record would differ from the one saved in start.
  clock.Advance(5);
  RealTimeController::ActiveTime(10, false);
  RealTimeController::ActiveTime(500, true);
  EXPECT_EQ(Recorded(), start);
  t.Run(kPerSecond, kFrame);
  EXPECT_EQ(RealTimeController::GetStringTime(), "01:28");
}

TEST_F(RealTimeControllerTest, ResumingKeepsTheRecordedStart) {
  RealTimeController::ActiveTime(30, true);
  EXPECT_FALSE(t.prefs.HasKey(RealTimeController::const_keyTime));
  RealTimeController::StopCounting();

  // Differs from the fake clock's time, so an overwrite by the resuming call would show.
  t.prefs.SetString(RealTimeController::const_keyTime, "2024-06-15 10:00:00 +00:00");
  RealTimeController::ActiveTime(30, true);
  EXPECT_EQ(Recorded(), "2024-06-15 10:00:00 +00:00");
}

TEST_F(RealTimeControllerTest, StoppingLeavesTextAndCallsNothing) {
  RealTimeController::ActiveTime(10, false);
  t.Run(1, kFrame);
  RealTimeController::StopCounting();
  events.clear();
  t.Run(100, kFrame);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(RealTimeController::GetStringTime(), "00:09");
}

TEST_F(RealTimeControllerTest, ScaledTimeDrivesTheCountdownAndTheWallClockTheRecord) {
  RealTimeController::ActiveTime(90, false);
  t.Run(1, kFrame);
  // At scale zero the 400 frames take nothing off the countdown, yet the wall clock still yields
  // 100 seconds.
  t.scene.time().SetTimeScale(0);
  t.Run(400, kFrame);
  clock.Advance(100);
  EXPECT_EQ(RealTimeController::GetStringTime(), "01:29");
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(RealTimeController::GetTimeStartCounting(), 100);
}

TEST_F(RealTimeControllerTest, SecondsSinceTheRecordedStart) {
  EXPECT_EQ(RealTimeController::GetTimeStartCounting(), 0);  // nothing recorded
  EXPECT_FALSE(t.prefs.HasKey(RealTimeController::const_keyTime));
  EXPECT_EQ(RealTimeController::GetTimeData(), Kivo::FormatLocalDateTime(clock.now));

  RealTimeController::SaveTimeData();
  EXPECT_EQ(RealTimeController::GetTimeStartCounting(), 0);
  clock.now += std::chrono::milliseconds(10999);
  EXPECT_EQ(RealTimeController::GetTimeStartCounting(), 10);  // truncated
  // The difference is now -9.001 seconds; rounding down would give -10.
  clock.Advance(-20);
  EXPECT_EQ(RealTimeController::GetTimeStartCounting(), -9);  // toward zero
}

TEST_F(RealTimeControllerTest, AnUnreadableRecordCountsAsNoTimePassed) {
  t.prefs.SetString(RealTimeController::const_keyTime, "15/06/2024 10:00:00");
  engine::Log::Capture log;
  EXPECT_EQ(RealTimeController::GetTimeStartCounting(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"15/06/2024 10:00:00\""), 1u);
}

TEST_F(RealTimeControllerTest, RefusesACountdownThatCannotEnd) {
  engine::Log::Capture log;
  RealTimeController::ActiveTime(std::numeric_limits<float>::infinity(), false);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  t.Run(1, kFrame);
  EXPECT_TRUE(events.empty());
  RealTimeController::ActiveTime(5, false);  // not counting: a new one starts
  t.Run(1, kFrame);
  EXPECT_EQ(events, std::vector<std::string>{"00:04"});
}

// Plays two runs of the program over one preference folder. The inner scopes end the first scene
// and store before the second pair opens, so the start time can only come from disk.
TEST(RealTimeControllerRestartTest, TheRecordedStartSurvivesARestart) {
  // A writable array, because mkdtemp replaces the X characters in place.
  char folder[] = "/tmp/lanecutter-rtc-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  FakeClock clock;
  {
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(folder);
    engine::Scene scene(prefs);
    scene.Provide<Kivo::WallClock>(&clock);
    RealTimeController::ActiveTime(600, false);
    scene.Step(kFrame);
  }
  clock.Advance(10);
  {
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(folder);
    engine::Scene scene(prefs);
    scene.Provide<Kivo::WallClock>(&clock);
    EXPECT_EQ(RealTimeController::GetTimeStartCounting(), 10);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
