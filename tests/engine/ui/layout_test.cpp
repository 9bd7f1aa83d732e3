/*
 * Checks how UI rectangles and text turn into screen pixels. Anchors, pivots, offsets and local
 * scale combine with the canvas's scale factor into a screen rectangle whose y counts from the
 * top; text is rasterised at a size derived from that scale and handed to a sink that only records
 * what it gets. Rectangles and draws are asked for directly, with no frame run, so results have to
 * follow the current field values. The tests outside the fixture call the scaling, line fitting
 * and rendering functions themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"
#include "tests/support/ui_scene.h"

namespace {

using namespace engine;

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct Layout : ::testing::Test {
  // The order of these members matters: the canvas object is made by ui, and canvas is looked up
  // on that object.
  testing_support::UiScene ui;
  SceneObject* canvasObject = &ui.MakeCanvas();
  Canvas& canvas = *canvasObject->GetComponent<Canvas>();

  RectTransform& Element(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& r = UiRect(ui.scene.CreateObject("e", canvasObject));
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
  }
};

TEST_F(Layout, AnchorsAtNineBySixteenAndThreeByFour) {
  // Top-right badge, bottom-centre button, and a bar stretched along the top with 20-unit margins.
  struct Shape { int w, h; float match; float scale; };
  // Match 0 takes the scale from the width, 1536 / 1080 = 1.422, and match 1 from the height, 2048
  // / 1920 = 1.067.
  for (const Shape& s : {Shape{1080, 1920, 0, 1}, Shape{540, 960, 1, 0.5f}, Shape{1536, 2048, 0, 1536.0f / 1080},
                         Shape{1536, 2048, 1, 2048.0f / 1920}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " match " + std::to_string(s.match));
    ui.screen = {s.w, s.h};
    canvas.matchWidthOrHeight = s.match;
    EXPECT_NEAR(canvas.scaleFactor(), s.scale, 1e-4);
    const float k = s.scale, W = static_cast<float>(s.w), H = static_cast<float>(s.h);
    auto& badge = Element({1, 1}, {1, 1}, {1, 1}, {-30, -40}, {200, 100});
    // Anchor and pivot are both the top-right corner, so the position is the gap to that corner.
    // At scale 1 the left edge is 1080 - 230 = 850 and the top is 40.
    ExpectRect(badge.screenRect(), {W - (30 + 200) * k, 40 * k, 200 * k, 100 * k});
    auto& button = Element({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 230}, {520, 150});
    ExpectRect(button.screenRect(), {W / 2 - 260 * k, H - (230 + 75) * k, 520 * k, 150 * k});
    auto& bar = Element({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
    // Only the horizontal offsets change; passing the current y back keeps the bar's height at
    // 120.
    bar.SetOffsetMin({20, bar.offsetMin().y});
    bar.SetOffsetMax({-20, bar.offsetMax().y});
    ExpectRect(bar.screenRect(), {20 * k, 0, W - 40 * k, 120 * k});
  }
}

TEST_F(Layout, ChildrenFollowTheirParentsRectAndScale) {
  auto& panel = Element({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  auto& child = UiRect(ui.scene.CreateObject("child", &panel.gameObject()));
  child.Stretch();
  child.SetOffsetMin({10, 10});
  child.SetOffsetMax({-10, -10});
  // size() is in the panel's own units, 400 - 2 * 10 = 380, before the panel's scale of 0.5 halves
  // it on screen.
  EXPECT_NEAR(child.size().x, 380, 1e-3);
  // Panel: 200 x 100 on screen about the centre (540, 960); the child's margins shrink with it.
  ExpectRect(panel.screenRect(), {440, 910, 200, 100});
  ExpectRect(child.screenRect(), {445, 915, 190, 90});
  child.SetSize({100, 50});
  ExpectRect(child.screenRect(), {515, 947.5f, 50, 25});
}

TEST_F(Layout, TextIsRasterisedOnlyWhenItsTextOrStyleChanges) {
  // Needs drawing: checked through the text's own cache counter with a font library.
  auto& text = ui.scene.CreateObject("t", canvasObject).AddComponent<Text>();
  UiRect(text.gameObject()).sizeDelta = {600, 100};
  text.text = "Score 10";
  struct Null : QuadSink {
    int quads = 0;
    void Draw(const Texture&, const Quad&, Rect, Color) override { ++quads; }
  } sink;
  FontLibrary fonts;
  auto white = Texture::Create(1, 1);
  UiDrawContext context{sink, &fonts, *white};
  text.DrawGraphic(context);
  text.DrawGraphic(context);
  // Colour and alpha are not part of the rasterised image, so changing them draws another quad but
  // reuses the cached rendering.
  text.color = Color::Rgba8(255, 0, 0);
  text.SetRenderedAlpha(0.5f);
  text.DrawGraphic(context);
  EXPECT_EQ(text.renderCount(), 1);
  EXPECT_EQ(sink.quads, 3);
  text.text = "Score 11";
  text.DrawGraphic(context);
  text.fontSize = 50;
  text.DrawGraphic(context);
  EXPECT_EQ(text.renderCount(), 3);
}

TEST_F(Layout, TextsShrunkBelowTheMinimumByTheirCanvasAreDrawnAtItWithTheirDesignedLines) {
  ui.screen = {844, 390};  // a phone on its side: the portrait layout fits at a fifth of its size
  // Expand takes the smaller of 844 / 1080 = 0.781 and 390 / 1920 = 0.203. Size 30 would come out
  // at about 6 pixels and is raised to the minimum, while size 100 gives 20 and stays as laid out.
  canvas.screenMatchMode = ScreenMatchMode::Expand;
  struct Last : QuadSink {
    float height = 0;
    void Draw(const Texture&, const Quad& q, Rect, Color) override { height = q[3].y - q[0].y; }
  } sink;
  FontLibrary fonts;
  auto white = Texture::Create(1, 1);
  UiDrawContext context{sink, &fonts, *white};
  auto& text = ui.scene.CreateObject("caption", canvasObject).AddComponent<Text>();
  UiRect(text.gameObject()).sizeDelta = {300, 50};  // one line at the layout's own size
  text.text = "MORE GAMES";
  text.fontSize = 30;
  text.DrawGraphic(context);
  EXPECT_EQ(text.drawnPixelSize(), kMinimumTextPixels);
  EXPECT_LT(sink.height, 1.8f * kMinimumTextPixels) << "the caption broke into more lines than designed";
  text.fontSize = 100;  // large enough: as laid out
  text.DrawGraphic(context);
  EXPECT_EQ(text.drawnPixelSize(), static_cast<int>(std::lround(100 * canvas.scaleFactor())));
  text.fontSize = 30;
  // The text's own scale is applied after the minimum, not before it; otherwise the size would be
  // raised back and the animation would not show.
  text.transform().SetLocalScale({0.5f, 0.5f, 1});  // a pop-in animation shrinks it from the minimum
  text.DrawGraphic(context);
  EXPECT_EQ(text.drawnPixelSize(), kMinimumTextPixels / 2);
  text.transform().SetLocalScale({1, 1, 1});
  ui.screen.pixelsPerPoint = 2;  // a high-density display: the minimum is in its points
  text.DrawGraphic(context);
  EXPECT_EQ(text.drawnPixelSize(), 2 * kMinimumTextPixels);
}

}  // namespace

TEST(CanvasScaleTest, ExpandFitsTheWholeReferenceOnEveryScreenShape) {
  const engine::Vec2 reference{1080, 1920};
  const struct {
    engine::Vec2 screen;
    float scale;
  } cases[] = {
      {{540, 960}, 0.5f},     // 9:16: width and height agree
      {{540, 1170}, 0.5f},    // 9:19.5: the width limits
      {{768, 1024}, 0.5333f}, // 3:4: the height limits
      {{960, 540}, 0.28125f}, // 16:9 window: the height limits
  };
  for (const auto& c : cases) {
    const float scale = engine::CanvasScaleExpand(c.screen, reference);
    EXPECT_NEAR(scale, c.scale, 1e-3) << c.screen.x << "x" << c.screen.y;
    // The smaller ratio must win: on 768 x 1024 the width would allow 0.711, but 1920 * 0.711 is
    // 1365, taller than the screen. The slack of 0.01 absorbs float rounding.
    EXPECT_LE(reference.x * scale, c.screen.x + 0.01f);
    EXPECT_LE(reference.y * scale, c.screen.y + 0.01f);
  }
}

TEST(TextFitTest, ALineShrinksToItsWidthAndIsCutWithAnEllipsisBelowItsMinimum) {
  FontLibrary fonts;
  const std::string font = FontLibrary::kDefaultFont;
  struct Case {
    const char* what;
    std::string text;
    int width;
    bool shrinks, cut;
  };
  const Case cases[] = {
      {"short", "Ada", 200, false, false},
      {"a little wide", "Maximilian Ostro", 200, true, false},
      {"far too long", std::string(300, 'W'), 200, true, true},
      {"wide characters, cut between them", "\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C\xC3\x9C", 200, true, true},
      {"nothing fits but the ellipsis", "WW", 25, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FittedLine line = FitOneLine(fonts, font, 30, 20, c.text, c.width);
    EXPECT_LE(fonts.LineWidth(font, line.pixelSize, line.text), c.width);
    EXPECT_EQ(line.pixelSize < 30, c.shrinks);
    EXPECT_GE(line.pixelSize, 20);
    const std::string ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(line.text != c.text, c.cut);
    if (!c.cut) continue;
    EXPECT_EQ(line.pixelSize, 20);
    // Has to hold before the ellipsis is stripped, since the subtraction below would wrap around
    // on a shorter text.
    ASSERT_TRUE(line.text.ends_with(ellipsis)) << line.text;
    const std::string kept = line.text.substr(0, line.text.size() - ellipsis.size());
    EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << line.text;
    // In UTF-8 a byte of the form 10xxxxxx continues a character, so the first byte dropped must
    // not be one. A cut between \xC3 and \x9C would leave \x9C next, and 0x9C & 0xC0 is 0x80.
    EXPECT_TRUE(kept.size() == c.text.size() || (static_cast<unsigned char>(c.text[kept.size()]) & 0xC0) != 0x80)
        << "cut inside a character";
  }
}

TEST(TextLinesTest, TheLinesOfAWrappedTextLineUpAsItsAlignmentSays) {
  FontLibrary fonts;
  // The first and last columns holding ink in the rows of the lower line.
  auto inkColumns = [](const Texture& t) {
    int first = t.width(), last = -1;
    // Starts two rows below the middle to keep the upper line's ink out. If no pixel is more than
    // half opaque, the result stays at {width, -1}.
    for (int y = t.height() / 2 + 2; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x)
        if (t.GetPixel(x, y).a > 0.5f) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return std::pair{first, last};
  };
  const std::string text = "Your new hero runs\nin the game.";
  const auto left = fonts.Render(FontLibrary::kDefaultFont, 40, text, 1000, LineAlignment::Left);
  const auto centred = fonts.Render(FontLibrary::kDefaultFont, 40, text, 1000, LineAlignment::Center);
  const auto right = fonts.Render(FontLibrary::kDefaultFont, 40, text, 1000, LineAlignment::Right);
  ASSERT_TRUE(left && centred && right);
  const int width = centred->width();
  EXPECT_LT(inkColumns(*left).first, width / 10);
  const auto [first, last] = inkColumns(*centred);
  EXPECT_NEAR(first, width - 1 - last, 3) << "the shorter line is centred";
  EXPECT_GT(inkColumns(*right).first, first);

  // The UI text renders its lines as its alignment says.
  testing_support::UiScene ui;
  auto& label = ui.scene.CreateObject("t", &ui.MakeCanvas()).AddComponent<Text>();
  UiRect(label.gameObject()).sizeDelta = {900, 200};
  label.text = text;
  label.alignment = TextAnchor::MiddleCenter;
  struct Keep : QuadSink {
    const Texture* drawn = nullptr;
    // Keeps only the address, so the texture must still exist when its pixels are read after the
    // draw; label stays alive until then.
    void Draw(const Texture& t, const Quad&, Rect, Color) override { drawn = &t; }
  } sink;
  auto white = Texture::Create(1, 1);
  UiDrawContext context{sink, &fonts, *white};
  label.DrawGraphic(context);
  ASSERT_NE(sink.drawn, nullptr);
  const auto [drawnFirst, drawnLast] = inkColumns(*sink.drawn);
  EXPECT_NEAR(drawnFirst, sink.drawn->width() - 1 - drawnLast, 3);
}
