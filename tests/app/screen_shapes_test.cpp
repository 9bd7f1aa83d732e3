// The whole game in windows of every shape: a phone upright and on its side,
// a laptop, a wide monitor and a tablet. The same game is played in each,
// the play field keeps its phone shape, and every text stays readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/bot_player.h"
#include "app/report.h"
#include "content/game_scene.h"
#include "engine/render/camera.h"
#include "engine/render/font_library.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/flow/time_game_play.h"
#include "run/game_session.h"
#include "run/synthetic_taps.h"
#include "screens/guide/first_game_guide.h"
#include "screens/guide/guide.h"
#include "tests/support/ui_cover.h"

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

  explicit ShapedGame(Shape shape)
      : runtime(Options(shape, engine::Presentation::Offscreen)), shape_(shape) {}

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
  void ExpectReadable(const char* where) {
    EXPECT_EQ(SmallTexts(), std::vector<std::string>{}) << where;
    EXPECT_EQ(CrowdedTexts(), std::vector<std::string>{}) << where;
  }
  /// Each text drawn in the last frame that leaves the screen, or whose
  /// letters run over a text, button or picture of its own screen that it is
  /// not on: over any other text, and over any other graphic it is not wholly
  /// inside (a backdrop it is written on). A nine-slice panel counts as one;
  /// what an opaque panel drawn later covers (the text's own panel over the
  /// margins, a notice over a row) is not seen.
  std::vector<std::string> CrowdedTexts() {
    const Rect screen{0, 0, static_cast<float>(shape_.width), static_cast<float>(shape_.height)};
    engine::GraphicsScratch scratch;
    const std::vector<engine::Graphic*> order = engine::GraphicsInDrawOrder(runtime.scene(), scratch);
    // Whether an opaque graphic drawn after `from` and before `to` covers `area`
    // (the panels that hold `graphic`, drawn under it, do not hide it).
    const auto coveredBetween = [&](size_t from, size_t to, Rect area, const engine::Graphic& graphic) {
      for (size_t i = from + 1; i < to; ++i)
        if (!dynamic_cast<const engine::Text*>(order[i]) && order[i]->drawColor().a >= 0.99f &&
            Inside(area, Area(*order[i])) && !IsAncestor(Owner(*order[i]), graphic.gameObject()))
          return true;
      return false;
    };
    std::vector<std::string> crowded;
    const auto report = [&crowded](std::string fault) {
      if (std::find(crowded.begin(), crowded.end(), fault) == crowded.end()) crowded.push_back(std::move(fault));
    };
    for (size_t t = 0; t < order.size(); ++t) {
      const auto* text = dynamic_cast<const engine::Text*>(order[t]);
      if (!text || text->text.empty() || text->drawColor().a <= 0) continue;
      const Rect letters = Letters(*text);
      if (coveredBetween(t, order.size(), letters, *text)) continue;
      const std::string name = text->gameObject().name() + " \"" + text->text + "\"";
      if (!Inside(letters, screen)) report(name + " leaves the screen");
      for (size_t o = 0; o < order.size(); ++o) {
        const engine::SceneObject& owner = Owner(*order[o]);
        if (o == t || order[o]->drawColor().a <= 0 || IsAncestor(owner, text->gameObject()) ||
            ScreenOf(owner) != ScreenOf(text->gameObject()))
          continue;
        const auto* otherText = dynamic_cast<const engine::Text*>(order[o]);
        if (otherText && otherText->text.empty()) continue;
        const Rect area = otherText ? Letters(*otherText) : Area(*order[o]);
        if (!testing_support::Overlap(Shrunk(letters), Shrunk(area))) continue;
        if (o < t ? coveredBetween(o, t, letters, *order[o]) : coveredBetween(o, order.size(), area, *order[o]))
          continue;
        const bool button = owner.GetComponent<engine::Selectable>() != nullptr;
        if (otherText || button || !Inside(letters, area)) report(name + " runs over " + owner.name());
      }
    }
    return crowded;
  }

 private:
  using Rect = engine::Rect;
  Shape shape_;
  engine::FontLibrary fonts_;

  /// Where a text's letters were drawn: its widest line (its words wrapped
  /// at the drawn width), placed in the drawn rectangle as its alignment says.
  Rect Letters(const engine::Text& text) {
    Rect drawn = text.drawnRect();
    const auto width = [&](const std::string& line) {
      return static_cast<float>(fonts_.LineWidth(text.font, text.drawnPixelSize(), line));
    };
    float widest = 0;
    std::string line, word;
    for (size_t at = 0; at <= text.text.size(); ++at) {
      const char c = at < text.text.size() ? text.text[at] : '\n';
      if (c != ' ' && c != '\n') {
        word += c;
        continue;
      }
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && width(longer) > drawn.width) {
        widest = std::max(widest, width(line));
        line = word;
      } else {
        line = longer;
      }
      word.clear();
      if (c == '\n') {
        widest = std::max(widest, width(line));
        line.clear();
      }
    }
    widest = std::min(drawn.width, widest);
    drawn.x += (drawn.width - widest) * static_cast<float>(static_cast<int>(text.alignment) % 3) / 2;
    drawn.width = widest;
    return drawn;
  }
  /// Where a graphic that is not a text draws: its element's rectangle.
  static Rect Area(const engine::Graphic& graphic) {
    return Owner(graphic).GetComponent<engine::RectTransform>()->screenRect();
  }
  /// The element a graphic draws: a nine-slice's part draws its panel.
  static const engine::SceneObject& Owner(const engine::Graphic& graphic) {
    const engine::SceneObject& object = graphic.gameObject();
    return object.name().rfind("slice", 0) == 0 && object.parent() ? *object.parent() : object;
  }
  /// The screen (the element right under a canvas) an element is part of.
  static const engine::SceneObject* ScreenOf(const engine::SceneObject& object) {
    const engine::SceneObject* at = &object;
    while (at->parent() && !at->parent()->GetComponent<engine::Canvas>()) at = at->parent();
    return at;
  }
  /// Less two pixels each side: letters that only touch a rounded panel's
  /// corner or another text's edge do not crowd it.
  static Rect Shrunk(Rect r) { return {r.x + 2, r.y + 2, r.width - 4, r.height - 4}; }
  static bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.width <= outer.x + outer.width + 1 &&
           inner.y + inner.height <= outer.y + outer.height + 1;
  }
  static bool IsAncestor(const engine::SceneObject& maybe, const engine::SceneObject& of) {
    for (const engine::SceneObject* up = of.parent(); up; up = up->parent())
      if (up == &maybe) return true;
    return false;
  }
};

TEST(ScreenShapes, EveryScreenKeepsItsTextsReadableAndPlayKeepsThePhonesShape) {
  for (Shape shape : kDrawnShapes) {
    SCOPED_TRACE(Name(shape));
    ShapedGame game(shape);
    ASSERT_TRUE(game.runtime.ok());
    game.Frames(15);
    game.ExpectReadable("home");
    ASSERT_TRUE(game.Press("ShopButton"));
    game.ExpectReadable("shop");
    ASSERT_TRUE(game.Press("BuyCharacter1"));
    game.ExpectReadable("shop with the notice of missing coins");
    ASSERT_TRUE(game.Press("PlacesTab"));
    game.ExpectReadable("shop's places");
    ASSERT_TRUE(game.Press("ShopCloseButton"));
    ASSERT_TRUE(game.Press("LoginButton"));
    game.ExpectReadable("login dialog");
    ASSERT_TRUE(game.Press("LoginCancelButton"));
    ASSERT_TRUE(game.Press("PlayButton"));
    game.ExpectReadable("play");

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Rect field = camera->FieldRect();
    EXPECT_NEAR(field.width / field.height, 9.0f / 16, 0.002f);
    EXPECT_TRUE(field.width > shape.width - 1.0f || field.height > shape.height - 1.0f)
        << "the field fills neither side";
    EXPECT_NEAR(field.x + field.width / 2, shape.width / 2.0f, 0.5f);
    EXPECT_NEAR(field.y + field.height / 2, shape.height / 2.0f, 0.5f);

    // Each of the guide's hints, in its banner (the guide itself told to
    // keep quiet, as for a player who has seen them all).
    game.runtime.prefs().SetInt(Guide::const_keyHintsSeen, (1 << kGuideHintCount) - 1);
    FirstGameGuide* guide = game.runtime.scene().FindObjectOfType<FirstGameGuide>();
    ASSERT_NE(guide, nullptr);
    for (int hint = 0; hint < kGuideHintCount; ++hint) {
      guide->label->text = Guide::Text(static_cast<GuideHint>(hint), {});
      guide->banner->SetActive(true);
      game.Frames(1);
      game.ExpectReadable(guide->label->text.c_str());
    }
    guide->banner->SetActive(false);

    ASSERT_TRUE(game.Press("PauseButton"));
    game.ExpectReadable("pause");

    // The clock runs down to its last second after the 3-2-1; the advert
    // after the game is skipped.
    ASSERT_TRUE(game.Press("ResumeButton"));
    game.Frames(3);
    game.ExpectReadable("the 3-2-1");
    for (TimeGamePlay* clock : game.runtime.scene().FindObjectsOfType<TimeGamePlay>())
      clock->AddTime(1 - clock->currentTimeValue());
    game.Frames(110, 0.1f);
    ASSERT_TRUE(game.Press("AdSkipButton"));
    EXPECT_EQ(BuildReport(game.runtime, game.session.frames())["screen"], "gameover");
    game.ExpectReadable("game over");
  }
}

}  // namespace
