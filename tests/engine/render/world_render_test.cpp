/*
 * Checks the way from scene objects to pixels at several depths: the camera's mapping between
 * world units and screen pixels, the sorted draw list, the quads a renderer hands to a sink, and
 * the colours read back from an offscreen target. The fixture tests share a scene, a screen and a
 * main camera, and need no real target because a recording sink takes the quads. The offscreen
 * tests build their own scene, register a render system with it and read pixels after one frame
 * has run. The last tests cover how texture pixels are decoded, released and written.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/render_system.h"
#include "engine/io/resources.h"
#include "engine/render/sprite_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/world_pass.h"
#include "tests/support/test_scene.h"

namespace {

using namespace engine;

// Keeps the corners of each quad in the order drawn and drops texture, source rectangle and
// colour, so tests built on it can judge geometry only.
struct Recorder : QuadSink {
  std::vector<Quad> quads;
  void Draw(const Texture&, const Quad& corners, Rect, Color) override { quads.push_back(corners); }
};

struct WorldFixture : ::testing::Test {
  testing_support::TestScene t;
  Screen screen{540, 960};
  Camera* camera = nullptr;
  // 100 x 50 pixels at 100 pixels per unit make a sprite of 1 x 0.5 world units, the size the flip
  // test counts on.
  std::shared_ptr<Sprite> sprite = Sprite::Whole(Texture::Create(100, 50), 100);

  void SetUp() override {
    // The scene gets the address of the screen, so a test that later assigns to the member changes
    // what the camera measures against.
    t.scene.Provide<Screen>(&screen);
    SceneObject& o = t.scene.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    camera = &o.AddComponent<Camera>();
  }
  SpriteRenderer& Add(const char* name, const char* layer = "Default", int order = 0) {
    auto& r = t.scene.CreateObject(name).AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
  }
  // Returns object names in the order the draw list would paint them, back to front. The cast goes
  // from the drawable interface across to the component that implements it, and must succeed
  // because its result is used unchecked; here each drawable is a SpriteRenderer.
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const DrawItem& i : CollectWorldDrawList(t.scene, SortingLayers()))
      names.push_back(dynamic_cast<Component*>(i.drawable)->gameObject().name());
    return names;
  }
};

TEST_F(WorldFixture, WorldToScreenMatchesTheCameraBothWays) {
  camera->transform().SetPosition({1, 2, 0});
  camera->orthographicSize = 4;
  // A half height of 4 units puts 8 units on 960 pixels, so 120 pixels per unit. World (0, 2) lies
  // one unit left of the camera and lands at 270 - 120 = 150; world y = 6 lies four units up and
  // lands at 480 - 480 = 0, since screen y grows downwards.
  const Affine2D m = WorldToScreen(*camera, screen);
  struct Case { Vec3 world; Vec2 pixels; };
  for (const Case& c : {Case{{1, 2, 0}, {270, 480}}, Case{{1, 6, 0}, {270, 0}}, Case{{1, -2, 0}, {270, 960}},
                        Case{{0, 2, 0}, {150, 480}}}) {
    EXPECT_NEAR(m.Apply(c.world.xy()).x, c.pixels.x, 1e-3);
    EXPECT_NEAR(m.Apply(c.world.xy()).y, c.pixels.y, 1e-3);
    EXPECT_NEAR(camera->WorldToScreenPoint(c.world).x, c.pixels.x, 1e-3);
    EXPECT_NEAR(camera->WorldToScreenPoint(c.world).y, c.pixels.y, 1e-3);
    EXPECT_NEAR(camera->ScreenToWorldPoint(c.pixels).x, c.world.x, 1e-4);
    EXPECT_NEAR(camera->ScreenToWorldPoint(c.pixels).y, c.world.y, 1e-4);
  }
  EXPECT_NEAR(camera->HalfWidth(), 4 * 540.0f / 960.0f, 1e-5);
}

TEST_F(WorldFixture, AFramedFieldShowsWholeAndCentredOnEveryScreenShape) {
  camera->orthographicSize = 5;
  // The field is 10 units high and 10 * 9 / 16 = 5.625 wide. On 2560 x 1080 the height limits it:
  // 607.5 pixels wide, with (2560 - 607.5) / 2 = 976.25 on each side. On 390 x 844 the width
  // limits it: 693.33 pixels high, with 75.33 above and below, so the camera's half height grows
  // beyond 5.
  camera->fieldAspect = 9.0f / 16.0f;
  struct Case { Screen screen; float halfHeight; Rect field; };
  for (const Case& c : {Case{{540, 960}, 5, {0, 0, 540, 960}},
                        Case{{2560, 1080}, 5, {976.25f, 0, 607.5f, 1080}},     // wider: margins beside
                        // narrower: margins above and below
                        Case{{390, 844}, 5 * (9.0f / 16) / (390.0f / 844), {0, 75.33f, 390, 693.33f}}}) {
    screen = c.screen;
    EXPECT_NEAR(camera->HalfHeight(), c.halfHeight, 1e-4) << screen.width << "x" << screen.height;
    const Rect field = camera->FieldRect();
    EXPECT_NEAR(field.x, c.field.x, 0.01f);
    EXPECT_NEAR(field.y, c.field.y, 0.01f);
    EXPECT_NEAR(field.width, c.field.width, 0.01f);
    EXPECT_NEAR(field.height, c.field.height, 0.01f);
    EXPECT_FLOAT_EQ(camera->FieldHalfWidth(), 5 * 9.0f / 16);  // the field itself never changes
    // The field's top-left corner in the world maps to the field rectangle's.
    const Vec2 corner = camera->WorldToScreenPoint({-camera->FieldHalfWidth(), 5, 0});
    EXPECT_NEAR(corner.x, c.field.x, 0.01f);
    EXPECT_NEAR(corner.y, c.field.y, 0.01f);
  }
}

// The layer outranks the order number: "back" with 10 still comes first and "ui" with -5 last.
// Equal orders, as in "first" and "second", keep the order of creation.
TEST_F(WorldFixture, DrawOrderIsLayerThenOrderThenCreation) {
  Add("ui", "UI", -5);
  Add("front", "Default", 3);
  Add("first", "Default", 0);
  Add("back", "Background", 10);
  Add("second", "Default", 0);
  // A layer name that is not in the list sorts as Default, so order 1 places it between "second"
  // at 0 and "front" at 3.
  Add("unknown layer", "NoSuchLayer", 1);
  // This one and the next two must be missing from the list altogether: a disabled renderer, an
  // inactive object and a fully transparent colour each leave nothing to draw.
  Add("hidden").SetEnabled(false);
  Add("inactive").gameObject().SetActive(false);
  Add("clear").color.a = 0;
  EXPECT_EQ(Order(), (std::vector<std::string>{"back", "first", "second", "unknown layer", "front", "ui"}));
}

TEST_F(WorldFixture, NegativeScalesFlipAndBothTurnHalfWay) {
  auto& r = Add("s");
  r.transform().SetPosition({1, 1, 0});
  struct Case { Vec3 scale; Vec2 topLeft; };
  // Screen: 96 px per unit, centre (270, 480); the sprite is 1 x 0.5 units.
  const float cx = 270 + 96, cy = 480 - 96;
  // Corner 0 of the quad belongs to the sprite's own top left, wherever it lands. The sprite
  // covers 96 x 48 pixels, so a negative x scale moves that corner from 48 pixels left of the
  // centre to 48 right, and a negative y scale from 24 above to 24 below.
  for (const Case& c : {Case{{1, 1, 1}, {cx - 48, cy - 24}}, Case{{-1, 1, 1}, {cx + 48, cy - 24}},
                        Case{{1, -1, 1}, {cx - 48, cy + 24}}, Case{{-1, -1, 1}, {cx + 48, cy + 24}}}) {
    r.transform().SetLocalScale(c.scale);
    Recorder sink;
    WorldDrawContext context{WorldToScreen(*camera, screen), 96, sink, nullptr};
    r.Draw(context);
    ASSERT_EQ(sink.quads.size(), 1u);
    EXPECT_NEAR(sink.quads[0][0].x, c.topLeft.x, 1e-3);
    EXPECT_NEAR(sink.quads[0][0].y, c.topLeft.y, 1e-3);
  }
  // Scale (-1, -1) is the same picture as a half turn.
  r.transform().SetLocalScale({-1, -1, 1});
  // All four corners are compared by index. The same rectangle with its corners in another order
  // would show the picture mirrored, and must fail.
  Recorder flipped, turned;
  WorldDrawContext a{WorldToScreen(*camera, screen), 96, flipped, nullptr};
  r.Draw(a);
  r.transform().SetLocalScale({1, 1, 1});
  r.transform().SetLocalEulerAngles({0, 0, 180});
  WorldDrawContext b{WorldToScreen(*camera, screen), 96, turned, nullptr};
  r.Draw(b);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(flipped.quads[0][i].x, turned.quads[0][i].x, 1e-3);
    EXPECT_NEAR(flipped.quads[0][i].y, turned.quads[0][i].y, 1e-3);
  }
}

TEST_F(WorldFixture, WorldTextsAreNotDrawnSmallerThanTheMinimumOnASmallView) {
  SceneObject& label = t.scene.CreateObject("label");
  auto& text = label.AddComponent<TextMesh>();
  text.text = "12s";
  text.fontSize = 48;
  text.characterSize = 0.06f;  // 0.288 units high: 27.6 px at 96 px a unit, under 12 px below 41.7
  auto& renderer = label.AddComponent<MeshRenderer>();
  FontLibrary fonts;
  // Measures the first glyph's quad, from corner 0 at its top to corner 3 at its bottom, under a
  // plain scale that turns y downwards. Zero means that nothing was drawn.
  auto heightAt = [&](float pixelsPerUnit) {
    Recorder sink;
    WorldDrawContext context{Affine2D{pixelsPerUnit, 0, 0, -pixelsPerUnit, 0, 0}, pixelsPerUnit, sink, &fonts};
    renderer.Draw(context);
    return sink.quads.empty() ? 0.0f : sink.quads[0][3].y - sink.quads[0][0].y;
  };
  EXPECT_NEAR(heightAt(192), 2 * heightAt(96), 0.01f);  // large enough: drawn as designed
  // At 20 pixels per unit the text would be 0.288 * 20 = 5.76 pixels high, and at 10 only 2.88.
  // Both are under 12, so both are drawn at 12 and their glyphs come out equal.
  const float atMinimum = heightAt(20);
  EXPECT_GT(atMinimum, 0);
  EXPECT_NEAR(heightAt(10), atMinimum, 0.01f);  // both grown to the minimum
  // The glyph is only part of the text's height, so the ratio is compared instead of pixels: 12
  // against the designed 0.288 * 96 = 27.648.
  EXPECT_NEAR(atMinimum / heightAt(96), 12 / 27.648f, 0.01f);
}

TEST(OffscreenRender, DrawsTintedSpritesInOneBatchedCall) {
  testing_support::TestScene t;
  OffscreenTarget target(200, 200);
  ASSERT_TRUE(target.ok());
  Screen screen;
  RenderSystem render(t.scene, target, screen);
  WorldPass world;
  render.AddPass(world);
  // Drawing happens as part of the scene's frame, so the render system must be added to the scene
  // before the run below.
  t.scene.AddSystem(render);
  SceneObject& cam = t.scene.CreateObject("cam");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>().backgroundColor = Color::Black();
  auto texture = Texture::Create(8, 8);
  texture->Fill(Color::White());
  texture->Apply();
  auto sprite = Sprite::Whole(texture, 8);
  // The sprites are one unit wide and 0.1 apart, from x = -4 to 0.9, so they overlap into one
  // solid red row.
  for (int i = 0; i < 50; ++i) {
    auto& r = t.scene.CreateObject("s").AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.color = Color::Rgba8(255, 0, 0);
    r.transform().SetPosition({-4.0f + 0.1f * static_cast<float>(i), -4, 0});
  }
  auto& half = t.scene.CreateObject("half").AddComponent<SpriteRenderer>();
  half.sprite = sprite;
  half.color = Color{0, 0, 1, 0.5f};
  t.Run(1);
  EXPECT_EQ(screen.width, 200);
  // All 51 sprites use one texture, and their differing tints do not split the batch.
  EXPECT_EQ(render.drawCalls(), 1);
  const Color centre = target.PixelAt(100, 100);  // half-transparent blue over black
  EXPECT_NEAR(centre.b, 0.5f, 0.02f);
  EXPECT_NEAR(centre.r, 0, 0.01f);
  // The view is 10 units high on 200 pixels, so 20 pixels per unit. The first red sprite, at (-4,
  // -4), has its centre at 100 - 80 = 20 across and 100 + 80 = 180 down.
  const Color low = target.PixelAt(20, 180);  // the red row near the bottom
  EXPECT_NEAR(low.r, 1, 0.01f);
  // Pixel (100, 20) is four units above the centre, where no sprite reaches, so only the black
  // background shows.
  EXPECT_NEAR(target.PixelAt(100, 20).r + target.PixelAt(100, 20).b, 0, 0.01f);
}

TEST(OffscreenRender, BesideAFramedFieldOnlyTheBackLayerDraws) {
  testing_support::TestScene t;
  OffscreenTarget target(300, 100);
  ASSERT_TRUE(target.ok());
  Screen screen{300, 100};
  RenderSystem render(t.scene, target, screen);
  WorldPass world;
  render.AddPass(world);
  t.scene.AddSystem(render);
  SceneObject& cam = t.scene.CreateObject("cam");
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = 1;
  // The field is 2 x 2 units at 50 pixels per unit, which leaves 100 pixels on either side of it,
  // from x = 0 to 100 and from 200 to 300.
  camera.fieldAspect = 1;  // the middle 100 x 100 pixels
  camera.backgroundColor = Color::Black();
  auto texture = Texture::Create(8, 8);
  texture->Fill(Color::White());
  texture->Apply();
  // The screen shows 6 units across, so an 8 unit sprite would fill it on either layer. Whatever
  // is missing beside the field was cut off by the renderer, not by the sprite's size.
  auto cover = [&](const char* layer, Color color) {
    auto& r = t.scene.CreateObject(layer).AddComponent<SpriteRenderer>();
    r.sprite = Sprite::Whole(texture, 1);  // 8 units wide: over the whole screen
    r.sortingLayerName = layer;
    r.color = color;
  };
  cover("Background", Color::Rgba8(0, 0, 255));
  cover("Default", Color::Rgba8(255, 0, 0));
  t.Run(1);
  for (int x : {101, 150, 198}) EXPECT_NEAR(target.PixelAt(x, 50).r, 1, 0.01f) << x;
  // The samples lie close to both edges of the field, at 98 and 202, and close to the ends of the
  // screen. Blue without red means that the Default layer stopped at the field while Background
  // went on.
  for (int x : {2, 98, 202, 297}) {
    EXPECT_NEAR(target.PixelAt(x, 50).r, 0, 0.01f) << x;
    EXPECT_NEAR(target.PixelAt(x, 50).b, 1, 0.01f) << x;
  }
}

TEST(PictureAssets, TexturesAndSpritesLoadThroughThePackedResourcesWithManifestLayouts) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const auto root = std::filesystem::temp_directory_path() / ("lanecutter_res_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "pics");
  std::filesystem::create_directories(root / "data");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  ASSERT_EQ(IMG_SavePNG(s, (root / "pics" / "b.png").c_str()), 0);
  ASSERT_EQ(IMG_SavePNG(s, (root / "pics" / "a.png").c_str()), 0);
  SDL_FreeSurface(s);
  // The temporary stream closes at the end of this statement, so the manifest is complete on disk
  // before the loaders are registered. It lists a.png only, which leaves b.png to show the
  // defaults.
  std::ofstream(root / "data" / "art_manifest.json")
      << R"({"sprites": [{"path": "pics/a.png", "pivot": [0.5, 0.25], "pixelsPerUnit": 200}]})";

  PixelTextureSource source;
  Resources resources(root);
  RegisterPictureLoaders(resources, source);
  // The count is shared by all textures in the process, so later checks compare with this starting
  // value instead of zero.
  const size_t before = Texture::ResidentBytes();
  auto first = resources.Load<Texture>("pics/a");
  ASSERT_TRUE(first);
  EXPECT_EQ(resources.Load<Texture>("pics/a"), first);  // cached by path
  EXPECT_EQ(first->width(), 16);
  EXPECT_EQ(first->height(), 8);
  EXPECT_EQ(Texture::ResidentBytes(), before);  // not decoded until its pixels are wanted
  EXPECT_NEAR(first->GetPixel(3, 3).g, 200 / 255.0f, 1e-3);
  EXPECT_EQ(Texture::ResidentBytes(), before + 16 * 8 * 4);
  first->ReleasePixels();  // as after an upload: the file still has them
  EXPECT_EQ(Texture::ResidentBytes(), before);
  EXPECT_NEAR(first->GetPixel(3, 3).g, 200 / 255.0f, 1e-3);  // decoded again
  first->SetPixel(0, 0, Color::White());
  first->ReleasePixels();  // written: the only copy, kept
  EXPECT_EQ(first->GetPixel(0, 0).r, 1.0f);
  EXPECT_EQ(Texture::ResidentBytes(), before + 16 * 8 * 4);

  auto all = resources.LoadAll<Sprite>("pics");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name, "a");
  EXPECT_EQ(all[1]->name, "b");
  EXPECT_EQ(all[0]->pivot, (Vec2{0.5f, 0.25f}));  // from the manifest
  EXPECT_EQ(all[0]->pixelsPerUnit, 200);
  EXPECT_EQ(all[1]->pivot, (Vec2{0.5f, 0.5f}));  // not listed: defaults
  EXPECT_EQ(all[1]->pixelsPerUnit, 100);

  // Assets count as unused only once nobody outside the cache holds them, so the test's own
  // references must go first.
  all.clear();
  EXPECT_EQ(resources.UnloadUnusedAssets(), 2u);  // both sprites; the texture is still held
  first.reset();
  EXPECT_EQ(resources.UnloadUnusedAssets(), 1u);
  // The written pixels survived ReleasePixels, and their 512 bytes are given back only here, with
  // the texture itself.
  EXPECT_EQ(Texture::ResidentBytes(), before);

  Log::Capture log;
  EXPECT_FALSE(resources.Load<Texture>("pics/missing"));
  EXPECT_GE(log.Count(LogLevel::Error, "missing"), 1u);

  // A sound header over a damaged body is found out when the pixels are
  // first wanted: the texture stays transparent and says why.
  {
    std::ifstream in(root / "pics" / "b.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A PNG opens with an 8 byte signature and a 25 byte header chunk that holds the size. Forty
    // bytes keep those 33 whole and break off inside the next chunk, so loading succeeds and
    // decoding fails.
    bytes.resize(40);
    std::ofstream(root / "pics" / "cut.png", std::ios::binary) << bytes;
  }
  auto cut = resources.Load<Texture>("pics/cut");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->GetPixel(3, 3).a, 0.0f);
  EXPECT_GE(log.Count(LogLevel::Error, "cut.png"), 1u);
  std::filesystem::remove_all(root);
}

TEST(Texture, OnePixelTexturesAndOutOfRangeAccess) {
  auto t = Texture::Create(1, 1);
  const uint64_t v = t->version();
  t->SetPixel(0, 0, Color{0, 0, 0, 0.6f});
  // A write outside the texture changes nothing. If it were clamped to the nearest pixel, the
  // alpha read below would be 1 instead of 0.6.
  t->SetPixel(5, 5, Color::White());
  t->Apply();
  EXPECT_GT(t->version(), v);
  EXPECT_NEAR(t->GetPixel(0, 0).a, 0.6f, 0.005f);
  EXPECT_EQ(t->GetPixel(-1, 0), Color::Clear());
  // Sizes below one are raised to one, so a texture has at least one pixel in width.
  EXPECT_EQ(Texture::Create(0, -3)->width(), 1);
}

}  // namespace
