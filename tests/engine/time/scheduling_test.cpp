// Scheduled operations and routines, on scaled and real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "tests/support/test_scene.h"

namespace {

// Its operations and routines write to one log, many with the frame they ran in, so a single
// comparison shows what ran, when and in which order.
class Worker : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  std::vector<std::string> log;
  bool flag = false;

  void MoveRight() { log.push_back("MoveRight@" + Stamp()); }
  // Left out of the table in Type() on purpose: the death test schedules it to reach the failure.
  void Unlisted() { log.push_back("Unlisted"); }
  // Called from inside Ticker, this stops the very routine that is running; the call still returns
  // and the routine goes on to its next wait.
  void StopSelf() {
    log.push_back("StopSelf");
    StopAllRoutines();
  }
  std::string Stamp() const { return std::to_string(scene().time().frameCount()); }

  engine::Routine WaitSeconds(float s) {
    co_await engine::Seconds(s);
    log.push_back("seconds@" + Stamp());
  }
  engine::Routine WaitReal(float s) {
    co_await engine::RealSeconds(s);
    log.push_back("real@" + Stamp());
  }
  engine::Routine WaitFrames() {
    log.push_back("begin@" + Stamp());
    co_await engine::NextFrame();
    log.push_back("next@" + Stamp());
    co_await engine::EndOfFrame();
    log.push_back("end@" + Stamp());
  }
  engine::Routine WaitFlag() {
    // The condition reads the flag through this, so the worker must outlive the wait.
    co_await engine::Until([this] { return flag; });
    log.push_back("flag@" + Stamp());
  }
  engine::Routine Child() {
    log.push_back("child-begin");
    co_await engine::NextFrame();
    log.push_back("child-end");
  }
  engine::Routine Parent() {
    co_await Child();
    log.push_back("parent-after-child");
  }
  engine::Routine Ticker() {
    for (int ticks = 1;; ++ticks) {
      co_await engine::Seconds(1);
      log.push_back("tick");
      if (ticks == 2) StopSelf();  // stops itself mid-run: runs on to its next wait, then ends
      log.push_back("after");
    }
  }
  engine::Routine Throws() {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  }
};

// The table is built once, on the first call. Scheduling looks up an operation's name here by its
// member pointer, so a method must be listed before it can be scheduled.
const engine::TypeInfo& Worker::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Worker>("Worker")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("MoveRight", &Worker::MoveRight)
                                           .Operation("StopSelf", &Worker::StopSelf);
  return info;
}

/// Lists nothing itself: its operations come from Worker's table.
class Patrol : public Worker {
  ENGINE_REFLECTED
};

const engine::TypeInfo& Patrol::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Patrol>("Patrol").Base(Worker::Type());
  return info;
}

// The worker is made from the scene while the members are initialised, so the scene must stay
// declared above it.
struct SchedulingTest : ::testing::Test {
  testing_support::TestScene t;
  Worker& w = t.scene.CreateObject("worker").AddComponent<Worker>();
  static constexpr float kFrame = 0.1f;
  void Run(int frames) { t.Run(frames, kFrame); }
};

using Log = std::vector<std::string>;

// Ten frames at scale 0 add no scaled time. Two frames at scale 1 give 0.2 s, short of 0.25, and
// the third gives 0.3, so the call falls in frame 10 + 3 = 13, although the object is inactive by
// then.
TEST_F(SchedulingTest, ScheduledOperationWaitsWhileTimeScaleIsZeroAndSurvivesSwitchOff) {
  w.Schedule(&Worker::MoveRight, 0.25f);
  EXPECT_TRUE(w.IsScheduled(&Worker::MoveRight));
  t.scene.time().SetTimeScale(0);
  Run(10);
  EXPECT_TRUE(w.log.empty());
  t.scene.time().SetTimeScale(1);
  w.gameObject().SetActive(false);
  Run(2);
  EXPECT_TRUE(w.log.empty());
  Run(1);  // 0.3 s of scaled time
  EXPECT_EQ(w.log, (Log{"MoveRight@13"}));
  EXPECT_FALSE(w.IsScheduled(&Worker::MoveRight));
}

TEST_F(SchedulingTest, CancelAndDestroyEndSchedulesAndUnknownNamesComingDueAreReported) {
  w.Schedule(&Worker::MoveRight, 0.1f);
  w.Schedule(&Worker::MoveRight, 0.2f);
  // One cancel removes both pending calls of the operation, not just the earlier one.
  w.CancelScheduled(&Worker::MoveRight);
  Run(5);
  EXPECT_TRUE(w.log.empty());

  engine::Log::Capture capture;  // a name that comes due with no operation of that name
  // Goes straight to the scheduler by name, since Schedule takes a member pointer and could not
  // express an unknown one.
  t.scene.scheduler().Add(w, "NoSuchOperation", 0);
  Run(1);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "NoSuchOperation"), 1u);

  w.Schedule(&Worker::MoveRight, 0.1f);
  t.scene.Destroy(w.gameObject());
  Run(3);
  EXPECT_EQ(t.scene.scheduler().Count(), 0u);
}

TEST_F(SchedulingTest, AnOperationGoesByTheNameItsTableOrABaseTableListsItUnder) {
  auto& patrol = t.scene.CreateObject("patrol").AddComponent<Patrol>();
  patrol.Schedule(&Worker::MoveRight, 0.1f);
  // The scheduler stores the name, so a call made through Worker's pointer is found under the
  // string that Worker's table gives it, even on a Patrol.
  EXPECT_TRUE(t.scene.scheduler().IsScheduled(patrol, "MoveRight"));
  t.scene.scheduler().Cancel(patrol, "MoveRight");
  EXPECT_FALSE(patrol.IsScheduled(&Worker::MoveRight));

  patrol.Schedule(&Worker::MoveRight, 0.1f);
  Run(2);
  EXPECT_EQ(patrol.log.size(), 1u);
}

TEST(SchedulingDeathTest, AnOperationMissingFromTheTableStopsTheProgramWithItsReason) {
  // The statement runs in a child process that is expected to die, so it builds its own scene
  // there.
  EXPECT_DEATH(
      {
        testing_support::TestScene t;
        t.scene.CreateObject("worker").AddComponent<Worker>().Schedule(&Worker::Unlisted, 0);
      },
      "named as an operation of Worker, whose reflection table does not list it");
}

TEST_F(SchedulingTest, RepeatingScheduleRunsEveryInterval) {
  // The first number is the delay before the first call, the second the gap between calls.
  w.ScheduleRepeating(&Worker::MoveRight, 0.2f, 0.3f);
  Run(9);  // 0.9 s: at 0.2, 0.5 and 0.8
  EXPECT_EQ(w.log.size(), 3u);
}

TEST_F(SchedulingTest, SecondsFollowScaledTimeAndRealSecondsDoNot) {
  t.scene.time().SetTimeScale(0);
  w.StartRoutine(w.WaitSeconds(0.2f));
  w.StartRoutine(w.WaitReal(0.2f));
  Run(5);
  // Real time reaches 0.2 s in frame 2, while the scaled wait has not advanced at all after five
  // frames. At scale 2 a single frame then brings 0.2 s, which ends that wait in frame 6.
  EXPECT_EQ(w.log, (Log{"real@2"}));
  t.scene.time().SetTimeScale(2);
  Run(1);
  EXPECT_EQ(w.log, (Log{"real@2", "seconds@6"}));
}

TEST_F(SchedulingTest, NextFrameEndOfFrameAndConditions) {
  w.StartRoutine(w.WaitFrames());
  EXPECT_EQ(w.log, (Log{"begin@0"}));  // runs at once up to its first wait
  Run(1);
  // The end-of-frame wait resumes within the frame that began it, so both entries carry frame 1.
  EXPECT_EQ(w.log, (Log{"begin@0", "next@1", "end@1"}));

  w.log.clear();
  w.StartRoutine(w.WaitFlag());
  Run(2);
  EXPECT_TRUE(w.log.empty());
  w.flag = true;
  Run(1);
  EXPECT_EQ(w.log, (Log{"flag@4"}));
}

TEST_F(SchedulingTest, AwaitingARoutineRunsItToItsEnd) {
  w.StartRoutine(w.Parent());
  // Starting the parent runs the child at once up to the child's first wait. When the child ends
  // in the next frame, the parent goes on in that same frame.
  EXPECT_EQ(w.log, (Log{"child-begin"}));
  Run(1);
  EXPECT_EQ(w.log, (Log{"child-begin", "child-end", "parent-after-child"}));
  EXPECT_EQ(t.scene.routines().Count(), 0u);
}

TEST_F(SchedulingTest, SwitchingTheObjectOffStopsRoutines) {
  w.StartRoutine(w.WaitSeconds(0.2f));
  w.StartRoutine(w.Parent());
  w.gameObject().SetActive(false);
  EXPECT_EQ(t.scene.routines().Count(), 0u);
  // Switching the object on again does not revive its routines: five more frames add nothing to
  // the log.
  w.gameObject().SetActive(true);
  Run(5);
  EXPECT_EQ(w.log, (Log{"child-begin"}));

  engine::Log::Capture capture;  // an inactive object cannot start one
  w.gameObject().SetActive(false);
  EXPECT_FALSE(w.StartRoutine(w.WaitSeconds(0.1f)));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "inactive"), 1u);
}

TEST_F(SchedulingTest, ARoutineThatStopsItselfRunsOnToItsNextWait) {
  w.StartRoutine(w.Ticker());
  // 25 frames make 2.5 s, enough for the ticks at 1 s and 2 s. A third would be due only at 3 s,
  // so it is the empty routine count, not the log, that shows the routine has ended.
  Run(25);
  EXPECT_EQ(w.log, (Log{"tick", "after", "tick", "StopSelf", "after"}));
  EXPECT_EQ(t.scene.routines().Count(), 0u);
}

TEST_F(SchedulingTest, AnExceptionEndsOnlyThatRoutine) {
  engine::Log::Capture capture;
  w.StartRoutine(w.Throws());
  w.StartRoutine(w.WaitSeconds(0.2f));
  Run(3);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "boom"), 1u);
  // The other routine throws in frame 1, and this one still finishes its wait in frame 2.
  EXPECT_EQ(w.log, (Log{"seconds@2"}));
}

TEST(TimeTest, FrameTimeIsClampedAndScaled) {
  engine::Time time;
  time.SetTimeScale(0.5f);
  // A frame of one second is cut to the maximum first and scaled afterwards, so the scaled time is
  // half the maximum, not half a second. A negative frame time counts as zero, yet still counts as
  // a frame.
  time.BeginFrame(1.0f);
  EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), engine::Time::kMaxFrameTime);
  EXPECT_FLOAT_EQ(time.deltaTime(), engine::Time::kMaxFrameTime * 0.5f);
  time.BeginFrame(-1);
  EXPECT_FLOAT_EQ(time.deltaTime(), 0);
  EXPECT_EQ(time.frameCount(), 2);
}

}  // namespace
