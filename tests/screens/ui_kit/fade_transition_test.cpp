#include "screens/ui_kit/fade_transition.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/ui_scene.h"

namespace {

using Kivo::UI::FadeTransition;
using Kivo::UI::TransitionCanvas;

struct Fades : ::testing::Test {
  testing_support::UiScene t;
  static constexpr float kFrame = 0.0625f;  // exact in binary, so the halves end on a frame

  /// The transition canvas of the latest fade.
  const engine::Ref<engine::SceneObject>& LatestCanvas() { return t.scene.session().Get<TransitionCanvas>().canvas; }

  /// The overlay's alpha that each frame draws with, until the frame at
  /// whose end the transition canvas goes.
  std::vector<float> Frames() {
    std::vector<float> alphas;
    engine::Ref<engine::SceneObject> canvas = LatestCanvas();
    engine::Ref<engine::Image> overlay = canvas->children().front()->GetComponent<engine::Image>();
    alphas.push_back(overlay->renderedAlpha());
    for (int i = 0; i < 40 && canvas; ++i) {
      t.Run(1, kFrame);
      if (overlay) alphas.push_back(overlay->renderedAlpha());
    }
    EXPECT_FALSE(canvas) << "the transition canvas outlives its fade";
    return alphas;
  }
};

TEST_F(Fades, LoadLevelDrawsAboveEverythingOnACanvasThatSurvivesLoads) {
  t.Run(1, kFrame);
  FadeTransition::LoadLevel(1, engine::Color::Black());
  engine::SceneObject* canvas = LatestCanvas().Get();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->name(), "TransitionUI");
  EXPECT_GT(canvas->GetComponent<engine::Canvas>()->sortingOrder, 1000);
  ASSERT_EQ(canvas->childCount(), 2u);
  EXPECT_EQ(canvas->GetChild(1)->name(), "Transition");  // the overlay is the first child
  t.scene.Load([](engine::Scene&) {});
  EXPECT_TRUE(LatestCanvas());
}

TEST_F(Fades, OneSecondRisesHoldsFallsHoldsThenRemovesTheCanvas) {
  t.Run(1, kFrame);
  FadeTransition::LoadLevel(1, engine::Color::Black());
  // Eight frames up (the first step runs at once, with the last frame's
  // time), one held at full, eight down, one held clear.
  std::vector<float> expected;
  for (int i = 1; i <= 8; ++i) expected.push_back(i / 8.0f);
  expected.push_back(1);
  for (int i = 1; i <= 8; ++i) expected.push_back(1 - i / 8.0f);
  expected.push_back(0);
  EXPECT_EQ(Frames(), expected);
}

TEST_F(Fades, ZeroDurationShowsOneFullFrameThenOneClearFrame) {
  engine::SceneObject& host = t.scene.CreateObject("host");
  FadeTransition& fade = host.AddComponent<FadeTransition>();
  fade.StartFade(0, engine::Color::White().WithAlpha(0.5f));
  const engine::Image& overlay = *fade.overlayObject()->GetComponent<engine::Image>();
  EXPECT_NEAR(overlay.material.mainTexture->GetPixel(0, 0).a, 0.5f, 1 / 255.0f);  // the colour's alpha is in the texture
  EXPECT_EQ(Frames(), (std::vector<float>{1, 0}));
  EXPECT_TRUE(host.activeInHierarchy());  // an instance outside the canvas stays
}

}  // namespace
