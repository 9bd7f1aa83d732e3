#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include "tests/support/ui_scene.h"

namespace {

using namespace engine;

class ChangeCounter : public Behaviour {
  ENGINE_REFLECTED
 public:
  int changes = 0, releases = 0;
  void Changed() { ++changes; }
  void Released() { ++releases; }
};

const TypeInfo& ChangeCounter::Type() {
  static const TypeInfo info = TypeInfo::Describe<ChangeCounter>("ChangeCounter").Base(Behaviour::Type());
  return info;
}

// A track from x 140 to 940 of the 1080 x 1920 screen, with a fill and a knob.
struct SliderScene : testing_support::UiScene {
  SceneObject& canvas = MakeCanvas();
  SceneObject& track = MakeImage("Track", canvas, {140, 900, 800, 100});
  Slider& slider = track.AddComponent<Slider>();
  RectTransform& fill = UiRect(scene.CreateObject("Fill", &track));
  RectTransform& knob = UiRect(scene.CreateObject("Knob", &track));
  ChangeCounter& counter = scene.CreateObject("Counter").AddComponent<ChangeCounter>();
  const float y = 1920 - 950;  // the track's middle, in pixels from the top

  SliderScene() {
    slider.fill = &fill;
    slider.knob = &knob;
    slider.onValueChanged.AddListener(&counter, &ChangeCounter::Changed);
    slider.onReleased.AddListener(&counter, &ChangeCounter::Released);
    Run(1);
  }
};

TEST(Slider, ATapSetsTheValueWhereItPresses) {
  const struct {
    float x, value;
  } taps[] = {{540, 0.5f}, {140, 0}, {940, 1}, {340, 0.25f}};
  SliderScene s;
  for (const auto& tap : taps) {
    s.Tap({tap.x, s.y});
    EXPECT_NEAR(s.slider.value(), tap.value, 1e-4) << "tap at x " << tap.x;
    EXPECT_NEAR(s.fill.screenRect().width, 800 * tap.value, 0.01) << "tap at x " << tap.x;
    EXPECT_NEAR(s.knob.screenRect().Center().x, 140 + 800 * tap.value, 0.01) << "tap at x " << tap.x;
  }
  EXPECT_EQ(s.counter.changes, 4);
  EXPECT_EQ(s.counter.releases, 4);
  s.Tap({340, s.y});  // where it stands already: no change, but a release
  EXPECT_EQ(s.counter.changes, 4);
  EXPECT_EQ(s.counter.releases, 5);
}

TEST(Slider, ADragCarriesTheValueEvenOffTheTrackAndReleasesOnce) {
  SliderScene s;
  s.input.PointerDown(1, {540, s.y});
  s.Run(1);
  EXPECT_NEAR(s.slider.value(), 0.5f, 1e-4);
  for (float x : {600.0f, 700.0f, 740.0f}) {
    s.input.PointerMove(1, {x, s.y + 300});  // a finger wanders off the track as it slides
    s.Run(1);
  }
  EXPECT_NEAR(s.slider.value(), 0.75f, 1e-4);
  s.input.PointerMove(1, {1075, s.y});  // past the end it stops there
  s.Run(1);
  EXPECT_EQ(s.slider.value(), 1);
  EXPECT_EQ(s.counter.releases, 0);
  s.input.PointerUp(1, {1075, s.y});
  s.Run(1);
  EXPECT_EQ(s.counter.changes, 5);
  EXPECT_EQ(s.counter.releases, 1);

  s.slider.SetValue(-3);  // set by the program: clamped, no listener called
  EXPECT_EQ(s.slider.value(), 0);
  EXPECT_EQ(s.counter.changes, 5);
  s.slider.SetEnabled(false);
  s.Tap({540, s.y});
  EXPECT_EQ(s.slider.value(), 0);
}

}  // namespace
