// The whole game in windows of every shape: a phone upright and on its side,
// a laptop, a wide monitor and a tablet. The same game is played in each,
// the play field keeps its phone shape, and every text stays readable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bot/bot_player.h"
#include "app/report.h"
#include "content/game_scene.h"
#include "engine/render/camera.h"
#include "engine/render/font_library.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/text.h"
#include "game/flow/time_game_play.h"
#include "run/game_session.h"
#include "run/synthetic_taps.h"

namespace {

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{844, 390}, {390, 844}, {1280, 800}, {2560, 1080}, {1024, 1366}};
/// The same shapes drawn: the phones as they are, the larger screens at half
/// their size, which draws faster and shrinks their layouts under the
/// minimum text size too.
constexpr Shape kDrawnShapes[] = {{844, 390}, {390, 844}, {640, 400}, {1280, 540}, {512, 683}};

std::string Name(Shape s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

engine::RuntimeOptions Options(Shape shape, engine::Presentation presentation) {
  engine::RuntimeOptions options;
  options.headless = true;
  options.seed = 3;
  options.width = shape.width;
  options.height = shape.height;
  options.presentation = presentation;
  return options;
}

/// The bot's report after a few games in a window of `shape`, without the
/// per-frame timings, which are the only figures allowed to differ.
nlohmann::json BotReport(Shape shape) {
  engine::Runtime runtime(Options(shape, engine::Presentation::None));
  GameSession session(runtime, BuildGameScene);
  session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
  session.RunHeadless(4000, 0.05f);
  nlohmann::json report = BuildReport(runtime, session.frames());
  report.erase("frameStats");
  return report;
}

TEST(ScreenShapes, TheBotPlaysTheSameGamesInAWindowOfAnyShape) {
  const nlohmann::json upright = BotReport({540, 960});
  ASSERT_GT(upright["gamesPlayed"].get<int>(), 0);
  for (Shape shape : kShapes) EXPECT_EQ(BotReport(shape), upright) << Name(shape);
}

struct ShapedGame {
  engine::Runtime runtime;
  GameSession session{runtime, BuildGameScene};

  explicit ShapedGame(Shape shape) : runtime(Options(shape, engine::Presentation::Offscreen)) {}

  void Frames(int n, float seconds = 1.0f / 30) {
    for (int i = 0; i < n; ++i) session.Step(seconds);
  }
  bool Press(const char* name) {
    const auto centre = ActiveUiCentre(runtime.scene(), name);
    if (centre) session.taps().Tap(*centre);
    Frames(15);  // half a second: the screen's animations settle
    return centre.has_value();
  }
  /// The texts drawn in the last frame that are smaller than the minimum.
  std::vector<std::string> SmallTexts() {
    std::vector<std::string> small;
    for (const engine::Text* text : runtime.scene().FindObjectsOfType<engine::Text>())
      if (text->drawnPixelSize() > 0 && text->drawnPixelSize() < engine::kMinimumTextPixels)
        small.push_back(text->gameObject().name() + " \"" + text->text + "\" " +
                        std::to_string(text->drawnPixelSize()) + " px");
    return small;
  }
};

TEST(ScreenShapes, EveryScreenKeepsItsTextsReadableAndPlayKeepsThePhonesShape) {
  for (Shape shape : kDrawnShapes) {
    SCOPED_TRACE(Name(shape));
    ShapedGame game(shape);
    ASSERT_TRUE(game.runtime.ok());
    game.Frames(15);
    EXPECT_EQ(game.SmallTexts(), std::vector<std::string>{}) << "home";
    ASSERT_TRUE(game.Press("ShopButton"));
    EXPECT_EQ(game.SmallTexts(), std::vector<std::string>{}) << "shop";
    ASSERT_TRUE(game.Press("ShopCloseButton"));
    ASSERT_TRUE(game.Press("LoginButton"));
    EXPECT_EQ(game.SmallTexts(), std::vector<std::string>{}) << "login dialog";
    ASSERT_TRUE(game.Press("LoginCancelButton"));
    ASSERT_TRUE(game.Press("PlayButton"));
    EXPECT_EQ(game.SmallTexts(), std::vector<std::string>{}) << "play";

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Rect field = camera->FieldRect();
    EXPECT_NEAR(field.width / field.height, 9.0f / 16, 0.002f);
    EXPECT_TRUE(field.width > shape.width - 1.0f || field.height > shape.height - 1.0f)
        << "the field fills neither side";
    EXPECT_NEAR(field.x + field.width / 2, shape.width / 2.0f, 0.5f);
    EXPECT_NEAR(field.y + field.height / 2, shape.height / 2.0f, 0.5f);

    ASSERT_TRUE(game.Press("PauseButton"));
    EXPECT_EQ(game.SmallTexts(), std::vector<std::string>{}) << "pause";

    // The clock runs down to its last second; the advert after the game is skipped.
    ASSERT_TRUE(game.Press("ResumeButton"));
    for (TimeGamePlay* clock : game.runtime.scene().FindObjectsOfType<TimeGamePlay>())
      clock->AddTime(1 - clock->currentTimeValue());
    game.Frames(80, 0.1f);
    ASSERT_TRUE(game.Press("AdSkipButton"));
    EXPECT_EQ(BuildReport(game.runtime, game.session.frames())["screen"], "gameover");
    EXPECT_EQ(game.SmallTexts(), std::vector<std::string>{}) << "game over";
  }
}

}  // namespace
