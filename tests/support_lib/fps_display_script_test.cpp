#include "support/optimize/fps_display_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_scene.h"

namespace {

struct RecordingGui : engine::ImmediateGui {
  struct Label {
    engine::Rect pixels;
    std::string text;
    int fontSize;
  };
  void Label(engine::Rect pixels, std::string_view text, const engine::GuiStyle& style) override {
    labels.push_back({pixels, std::string(text), style.fontSize});
  }
  std::vector<struct Label> labels;
};

// Frames of 1/16 second, exact in binary.
constexpr float kFrame = 0.0625f;

struct FPSDisplayScriptTest : ::testing::Test {
  FPSDisplayScriptTest() {
    t.scene.Provide<engine::ImmediateGui>(&gui);
    counter = &t.scene.CreateObject("fps").AddComponent<Kivo::Optimize::FPSDisplayScript>();
    counter->textStyle.fontSize = 22;
  }
  testing_support::TestScene t;
  RecordingGui gui;
  Kivo::Optimize::FPSDisplayScript* counter = nullptr;
};

TEST_F(FPSDisplayScriptTest, ShowsTheFramesOfTheLastWindowIncludingTheOneThatClosedIt) {
  // The window opens on the first frame (its Start) and closes on the first
  // frame more than one second later: frame 18, at 1.125 s.
  t.Run(17, kFrame);
  EXPECT_EQ(counter->lastFPS, 0);
  EXPECT_EQ(counter->fps, 17);
  ASSERT_FALSE(gui.labels.empty());
  EXPECT_EQ(gui.labels.back().text, "0");

  t.Run(1, kFrame);
  EXPECT_EQ(counter->lastFPS, 18);
  EXPECT_EQ(counter->fps, 0);
  EXPECT_EQ(gui.labels.back().text, "18");
  EXPECT_EQ(gui.labels.back().pixels, (engine::Rect{450, 5, 30, 30}));
  EXPECT_EQ(gui.labels.back().fontSize, 22);
  EXPECT_EQ(gui.labels.size(), 18u);  // one label per GUI pass

  t.Run(17, kFrame);  // the next window: frames 19 to 35, closed by frame 35 at 2.1875 s
  EXPECT_EQ(counter->lastFPS, 17);
}

TEST_F(FPSDisplayScriptTest, SurvivesSceneLoads) {
  t.Run(1, kFrame);
  t.scene.Load(nullptr);
  EXPECT_EQ(t.scene.FindObjectOfType<Kivo::Optimize::FPSDisplayScript>(), counter);
}

}  // namespace
