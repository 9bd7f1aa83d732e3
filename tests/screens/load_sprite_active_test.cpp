/*
 * Checks that artwork takes its pictures from a resource folder while it is switched on and lets
 * go of them when switched off. The fixture writes two small PNG files, then builds a parent with
 * renderers and images whose object names match those files or match none. Tests collect the
 * components with LoadParent, switch the parent on and off, and look at which sprites are set.
 */
#include "screens/load_sprite_active.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/io/resources.h"
#include "engine/render/sprite_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_scene.h"

namespace {

void WritePng(const std::filesystem::path& file, int w, int h) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w * h), 0xff3366ccu);
  // The surface borrows `pixels` instead of copying them, so the vector has to outlive it; freeing
  // the surface leaves the vector's memory alone. The pitch is four bytes a pixel.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
}

struct LoadSpriteActiveTest : ::testing::Test {
  testing_support::TempDir root;
  testing_support::TestScene t;
  engine::PixelTextureSource source;
  engine::Resources resources{root.path()};
  engine::SceneObject& art = t.scene.CreateObject("art");
  LoadSpriteActive* loader = nullptr;

  void SetUp() override {
    std::filesystem::create_directories(root.path() / "hero");
    WritePng(root.path() / "hero" / "run_0.png", 4, 8);
    WritePng(root.path() / "hero" / "sit_0.png", 6, 2);
    engine::RegisterPictureLoaders(resources, source);
    t.scene.Provide<engine::Resources>(&resources);
    // The parent is off while it is being built, so the loader is not switched on before its path
    // is set. Tests address children by creation order: 0 is run_0, 1 the switched-off sit_0, 2
    // the nameless one and 3 the run_0 with an image.
    art.SetActive(false);
    t.scene.CreateObject("run_0", &art).AddComponent<engine::SpriteRenderer>();
    auto& hidden = t.scene.CreateObject("sit_0", &art);
    hidden.AddComponent<engine::SpriteRenderer>();
    hidden.AddComponent<engine::Image>();
    hidden.SetActive(false);
    t.scene.CreateObject("nameless", &art).AddComponent<engine::SpriteRenderer>();
    t.scene.CreateObject("run_0", &art).AddComponent<engine::Image>();
    loader = &art.AddComponent<LoadSpriteActive>();
    loader->path = "hero";
  }
  engine::SpriteRenderer* RendererOf(size_t child) { return art.GetChild(child)->GetComponent<engine::SpriteRenderer>(); }
};

TEST_F(LoadSpriteActiveTest, SpritesFollowTheArtworkSwitchingOnAndOff) {
  loader->LoadParent();
  EXPECT_EQ(loader->spriteRender.size(), 3u);  // the switched-off child's renderer is collected...
  EXPECT_EQ(loader->images.size(), 0u);          // ...but images only when switched on, and art is off

  art.SetActive(true);
  ASSERT_TRUE(RendererOf(0)->sprite);
  EXPECT_EQ(RendererOf(0)->sprite->name, "run_0");
  EXPECT_EQ(RendererOf(1)->sprite->name, "sit_0");
  EXPECT_FALSE(RendererOf(2)->sprite);  // named after no sprite

  loader->LoadParent();  // now active: the active image is collected
  ASSERT_EQ(loader->images.size(), 1u);
  // The image was collected after the parent had been switched on, so it needs this explicit load
  // to get its sprite. The image on sit_0 stays out, its object being off.
  loader->Load();
  EXPECT_EQ(loader->images[0]->sprite->name, "run_0");

  art.SetActive(false);
  EXPECT_FALSE(RendererOf(0)->sprite);
  EXPECT_FALSE(loader->images[0]->sprite);
  EXPECT_GT(resources.UnloadUnusedAssets(), 0u);  // nothing holds the pictures any more
}

TEST_F(LoadSpriteActiveTest, FixNameRenamesObjectsAfterTheirSprites) {
  loader->LoadParent();
  art.SetActive(true);
  // Child 2 matched no file and has no sprite, so it borrows the one from child 1 and must take
  // the name sit_0 from it.
  RendererOf(2)->sprite = RendererOf(1)->sprite;
  loader->FixName();
  EXPECT_EQ(art.GetChild(2)->name(), "sit_0");
  t.scene.time().SetTimeScale(0);
  loader->SetTimeScale1();
  EXPECT_EQ(t.scene.time().timeScale(), 1);
}

}  // namespace
