/*
 * Runs Animator and Animation components in a small scene and checks the current state, the events
 * fired and the values the curves write. A test builds clips with Clip, gives them to a controller
 * or component, lets frames pass, then reads the result. In the fixture the Animator and an
 * EventCounter sit on one object, so clip events land in the counter. Expected numbers rest on
 * sixty frames to the second.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_scene.h"

namespace {

using namespace engine;

class EventCounter : public Behaviour {
  ENGINE_REFLECTED
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

// Clip events find their target by the name given to Operation; without that entry "Hit" would
// call nothing.
const TypeInfo& EventCounter::Type() {
  static const TypeInfo info =
      TypeInfo::Describe<EventCounter>("EventCounter").Base(Behaviour::Type()).Operation("Hit", &EventCounter::Hit);
  return info;
}

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  c->loop = loop;
  return c;
}

// Members are built in the order written: the scene, its object, then the components. The
// references point at things the scene owns.
struct Animators : ::testing::Test {
  testing_support::TestScene t;
  SceneObject& o = t.scene.CreateObject("screen");
  Animator& animator = o.AddComponent<Animator>();
  EventCounter& counter = o.AddComponent<EventCounter>();
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();

  std::string State() { return animator.GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(Animators, TransitionsFollowBoolsTriggersAndExitTimes) {
  // Home is added first, so the animator starts there. The empty source name on the way to Flash
  // matches whatever state is current. Flash leaves without a condition at exit time 1, one whole
  // pass of its clip, here 0.5 s.
  controller->Bool("play").Trigger("start").Float("speed")
      .State("Home", Clip("home", 1, true))
      .State("Play", Clip("play", 1, true))
      .State("Flash", Clip("flash", 0.5f, false))
      .State("Fast", Clip("fast", 1, true))
      .Transition({"Home", "Play", {{AnimatorConditionMode::If, "play"}}})
      .Transition({"Play", "Home", {{AnimatorConditionMode::IfNot, "play"}}})
      .Transition({"", "Flash", {{AnimatorConditionMode::If, "start"}}})
      .Transition({"Flash", "Play", {}, true, 1})
      .Transition({"Play", "Fast", {{AnimatorConditionMode::Greater, "speed", 2}}});
  animator.runtimeAnimatorController = controller;
  t.Run(2);
  EXPECT_EQ(State(), "Home");
  animator.SetBool("play", true);
  t.Run(1);
  EXPECT_EQ(State(), "Play");
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Play"));

  // A trigger is consumed by the one transition it fires.
  animator.SetTrigger("start");
  t.Run(1);
  EXPECT_EQ(State(), "Flash");
  t.Run(10);  // not yet at its exit time (0.5 s)
  EXPECT_EQ(State(), "Flash");
  t.RunSeconds(0.5f);
  EXPECT_EQ(State(), "Play");
  t.Run(5);
  EXPECT_EQ(State(), "Play");

  // Greater is strict: a speed of exactly 2 stays in Play, 2.5 leaves it.
  animator.SetFloat("speed", 2);
  t.Run(1);
  EXPECT_EQ(State(), "Play");
  animator.SetFloat("speed", 2.5f);
  t.Run(1);
  EXPECT_EQ(State(), "Fast");

  Log::Capture log;
  animator.SetBool("missing", true);
  animator.SetBool("missing", true);
  EXPECT_EQ(log.Count(LogLevel::Warning, "'missing'"), 1u);
}

TEST_F(Animators, EventsFireOncePerPassAndCallTheNamedOperation) {
  auto loop = Clip("loop", 1, true);
  loop->Event(0, "Hit").Event(0.5f, "Hit");
  controller->State("Loop", loop);
  animator.runtimeAnimatorController = controller;
  t.Run(1);
  EXPECT_EQ(counter.hits, 1);  // the event at 0
  t.Run(29);                   // 0.5 s
  EXPECT_EQ(counter.hits, 2);
  t.Run(150);  // 3 s in all: passes 2 and 3 started, each fires both
  EXPECT_EQ(counter.hits, 6);
  // A long frame crossing several passes still fires each pass's events.
  animator.Advance(2.0f);
  // Seconds 3 to 5 add the events at 3, 3.5, 4 and 4.5, so 6 + 4 = 10.
  EXPECT_EQ(counter.hits, 10);

  Log::Capture log;
  auto other = Clip("other", 1, false);
  other->Event(0.1f, "Nobody");
  // The animator already runs this controller and still finds a state added to it now.
  controller->State("Other", other);
  animator.Play("Other");
  t.Run(10);
  EXPECT_EQ(log.Count(LogLevel::Error, "'Nobody'"), 1u);
}

TEST_F(Animators, SpeedZeroFreezesAndUnscaledRunsAtTimeScaleZero) {
  auto clip = Clip("move", 1, false);
  clip->Curve("", AnimatedProperty::PositionX, {{0, 0}, {1, 10}});
  controller->Trigger("go").State("Move", clip).State("Done", Clip("done", 1, false))
      .Transition({"Move", "Done", {{AnimatorConditionMode::If, "go"}}});
  animator.runtimeAnimatorController = controller;
  o.transform().SetLocalPosition({5, 1, 0});
  t.Run(1);
  // Speed 0 holds transitions as well as curves: the trigger waits, and x stays at 5 + 10/60,
  // where the first frame put it.
  animator.speed = 0;
  animator.SetTrigger("go");
  t.Run(30);
  EXPECT_EQ(State(), "Move");
  EXPECT_NEAR(o.transform().localPosition().x, 5 + 10.0f / 60, 1e-3);
  animator.speed = 1;

  // Clears the trigger left waiting by the freeze, which would otherwise lead to Done once time
  // moves again.
  animator.ResetTrigger("go");
  t.scene.time().SetTimeScale(0);
  t.Run(30);
  EXPECT_NEAR(o.transform().localPosition().x, 5 + 10.0f / 60, 1e-3);  // scaled time stands still
  animator.updateMode = Animator::UpdateMode::UnscaledTime;
  t.Run(30);
  EXPECT_NEAR(o.transform().localPosition().x, 5 + 10.0f * 31 / 60, 1e-3);  // an offset from where it stood
  EXPECT_NEAR(o.transform().localPosition().y, 1, 1e-6);
}

TEST(ClipAnimation, PlayRestartsStopStopsAndCurvesDriveTheTree) {
  testing_support::TestScene t;
  SceneObject& root = t.scene.CreateObject("badge");
  SceneObject& child = t.scene.CreateObject("glow", &root);
  auto& sprite = child.AddComponent<SpriteRenderer>();
  auto& animation = root.AddComponent<Animation>();
  auto pop = Clip("pop", 1, false);
  pop->Curve("glow", AnimatedProperty::Alpha, {{0, 0}, {1, 1}})
      .Curve("", AnimatedProperty::ScaleX, {{0, 1}, {1, 3}})
      .Curve("glow", AnimatedProperty::Active, {{0, 1}, {0.9f, 0}});
  animation.playAutomatically = false;
  animation.AddClip(pop);
  t.Run(1);
  EXPECT_FALSE(animation.isPlaying());
  ASSERT_TRUE(animation.Play("pop"));
  t.RunSeconds(0.5f);
  EXPECT_NEAR(sprite.color.a, 0.5f, 0.02f);
  EXPECT_NEAR(root.transform().localScale().x, 2, 0.04f);
  EXPECT_TRUE(animation.IsPlaying("pop"));
  animation.Play();  // restarts from the beginning
  // Play writes the values at time 0 at once, before another frame runs.
  EXPECT_NEAR(sprite.color.a, 0, 1e-6);
  t.RunSeconds(0.2f);
  animation.Stop();
  t.RunSeconds(0.5f);
  // Stop leaves the last written values in place: alpha neither runs on to 0.7 nor goes back.
  EXPECT_NEAR(sprite.color.a, 0.2f, 0.02f);
  EXPECT_FALSE(animation.isPlaying());
  animation.Play();
  t.RunSeconds(1.2f);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FALSE(child.activeSelf());
  EXPECT_FALSE(animation.Play("missing"));
}

// A clip writes the objects its paths name now: renaming, replacing or
// destroying one between frames moves the curve to whatever the path names.
TEST(ClipAnimation, CurvesFollowTheTreeAsItChanges) {
  testing_support::TestScene t;
  SceneObject& root = t.scene.CreateObject("badge");
  SceneObject& first = t.scene.CreateObject("glow", &root);
  SceneObject& second = t.scene.CreateObject("spare", &root);
  auto& animation = root.AddComponent<Animation>();
  auto grow = Clip("grow", 10, false);
  // The scale is 1 plus the seconds played: 2 after one second, 3 after two, 5 after four. The
  // bounds below sit half a unit lower.
  grow->Curve("glow", AnimatedProperty::ScaleX, {{0, 1}, {10, 11}});
  animation.AddClip(grow);
  t.Run(1);
  ASSERT_TRUE(animation.Play("grow"));
  t.RunSeconds(1);
  EXPECT_GT(first.transform().localScale().x, 1.5f);
  first.SetName("old");
  second.SetName("glow");
  const float left = first.transform().localScale().x;
  t.RunSeconds(1);
  EXPECT_EQ(first.transform().localScale().x, left);
  EXPECT_GT(second.transform().localScale().x, 2.5f);
  t.scene.Destroy(second);
  t.RunSeconds(1);  // nothing named so: nothing written, nothing read
  SceneObject& third = t.scene.CreateObject("glow", &root);
  t.RunSeconds(1);
  // The clip's time ran on while nothing had the name, so the newcomer joins near 5 instead of
  // starting at 1.
  EXPECT_GT(third.transform().localScale().x, 4.5f);
}

}  // namespace
