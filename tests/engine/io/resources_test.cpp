/*
 * Writes pictures, sounds and JSON records into a temporary folder, loads them through one
 * Resources object and checks what comes back, what is shared and what is counted. A test creates
 * its files before it asks for them, by folder or by a path without extension. The fixture's
 * loader turns a picture file into a TestSprite by way of a counting texture source, so a cached
 * asset can be told from one loaded again. Bad input is judged by captured log lines and error
 * texts.
 */
#include "engine/io/resources.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "tests/support/picture_files.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::LogLevel;
using testing_support::WriteFile;

// Stands in for the renderer's sprite: a named picture on a texture.
struct TestSprite {
  std::string name;
  std::shared_ptr<engine::TextureAsset> texture;
};

struct Tuning {
  ENGINE_RECORD
  std::string title;
  int lives = 3;
};

// The field names are the keys looked up in the JSON file. The static is built on the first call,
// and later calls return the same object.
const engine::TypeInfo& Tuning::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<Tuning>("Tuning").Field("title", &Tuning::title).Field("lives", &Tuning::lives);
  return info;
}

// Member order matters: resources is built from dir.path(), and its loader uses textures through
// `this`, so both must be constructed before it and destroyed after it.
struct ResourcesTest : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::FakeTextureSource textures;
  engine::Resources resources{dir.path()};

  ResourcesTest() {
    resources.SetLoader<TestSprite>(
        {".png"},
        [this](const std::filesystem::path& file, const std::string& name, std::string* error) {
          auto texture = engine::LoadTextureFile(file, name, textures, error);
          // A failed texture load gives a null sprite, with the reason left in `error` by
          // LoadTextureFile.
          return texture ? std::make_shared<TestSprite>(TestSprite{name, texture}) : nullptr;
        },
        [](const TestSprite& s) { return s.texture->residentBytes(); });
  }
  void Png(const std::string& relative, int side = 4) { WriteFile(dir / relative, testing_support::MakePng(side, side)); }
  static std::vector<std::string> Names(const std::vector<std::shared_ptr<TestSprite>>& sprites) {
    std::vector<std::string> out;
    for (const auto& s : sprites) out.push_back(s->name);
    return out;
  }
};

TEST_F(ResourcesTest, LoadAllOrdersByFileNameAndNamesByStem) {
  Png("Hero/run_2.png");
  Png("Hero/Idle.png");
  Png("Hero/legs/run_1.png");
  Png("Hero/extra/Idle.png");  // the same name in a subfolder: both, in path order
  WriteFile(dir / "Hero/notes.txt", std::string("not a picture"));
  Png("Other/zzz.png");

  const auto sprites = resources.LoadAll<TestSprite>("Hero");
  // run_1 lies in a subfolder yet comes before run_2, so the file name decides the order, and the
  // path only settles ties such as the two Idle pictures.
  EXPECT_EQ(Names(sprites), (std::vector<std::string>{"Idle", "Idle", "run_1", "run_2"}));
  EXPECT_EQ(sprites[0]->texture->name(), "Idle");
  EXPECT_EQ(resources.loadedCount(), 4u);
  // Loading again gives the very same assets, in the same order.
  const auto again = resources.LoadAll<TestSprite>("Hero/");
  ASSERT_EQ(again.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(again[i], sprites[i]);
  EXPECT_EQ(resources.Load<TestSprite>("Hero/legs/run_1"), sprites[2]);
  // Still four after two LoadAll calls and one Load: the repeats came from the cache and made no
  // texture.
  EXPECT_EQ(textures.made(), 4);

  engine::Log::Capture log;
  EXPECT_TRUE(resources.LoadAll<TestSprite>("Nowhere").empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, "does not exist"), 1u);
}

TEST_F(ResourcesTest, UnloadingFreesOnlyWhatNothingHoldsAndCountsBytes) {
  Png("Place/a.png", 4);
  Png("Place/b.png", 8);
  auto sprites = resources.LoadAll<TestSprite>("Place");
  // Four bytes a pixel: 16 + 64 pixels make 320 bytes.
  EXPECT_EQ(resources.residentBytes(), (4u * 4 + 8u * 8) * 4);
  EXPECT_EQ(resources.UnloadUnusedAssets(), 0u);  // all still held

  std::shared_ptr<TestSprite> kept = sprites[1];
  sprites.clear();
  EXPECT_EQ(textures.live(), 2);  // the cache still holds them
  // Only a.png goes, because `kept` still holds b.png, the 8 by 8 picture whose 256 bytes remain.
  EXPECT_EQ(resources.UnloadUnusedAssets(), 1u);
  EXPECT_EQ(textures.live(), 1);
  EXPECT_EQ(resources.residentBytes(), 8u * 8 * 4);

  kept.reset();
  resources.UnloadUnusedAssets();
  EXPECT_EQ(textures.live(), 0);
  EXPECT_EQ(resources.residentBytes(), 0u);
  EXPECT_EQ(resources.loadedCount(), 0u);
  EXPECT_EQ(resources.LoadAll<TestSprite>("Place").size(), 2u);  // loads afresh
  // Counts textures ever made, not those alive: two from the first load and two from this one.
  EXPECT_EQ(textures.made(), 4);
}

TEST_F(ResourcesTest, BrokenFilesAreLeftOutWithALogLine) {
  Png("Fx/good.png");
  WriteFile(dir / "Fx/broken.png", std::string("\x89PNG but not really"));
  // One pixel over the limit in width only, so the height cannot be the reason it is refused.
  WriteFile(dir / "Fx/huge.png", testing_support::MakePng(engine::kMaxPackedPictureSide + 1, 1));
  engine::Log::Capture log;
  EXPECT_EQ(Names(resources.LoadAll<TestSprite>("Fx")), (std::vector<std::string>{"good"}));
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot be loaded"), 2u);
}

TEST_F(ResourcesTest, DataAssetsLoadFromJsonAndFailuresAreReported) {
  WriteFile(dir / "data/settings.json", std::string(R"({"title": "Lanes", "lives": 5, "unknown": true})"));
  WriteFile(dir / "data/broken.json", std::string(R"({"title": )"));
  WriteFile(dir / "data/wrong.json", std::string(R"({"lives": "many"})"));

  const auto tuning = resources.Load<Tuning>("data/settings");
  ASSERT_TRUE(tuning);
  EXPECT_EQ(tuning->title, "Lanes");
  EXPECT_EQ(tuning->lives, 5);
  EXPECT_EQ(resources.Load<Tuning>("data/settings"), tuning);  // one shared asset

  engine::Log::Capture log;
  const struct {
    const char* path;
    const char* reason;
  } failures[] = {
      {"data/broken", "parse error"},
      {"data/wrong", "type_error"},
      {"data/missing", "no such file"},
      {"../outside", "leaves the resource root"},
      {"/etc/passwd", "is absolute"},
      {"", "empty"},
  };
  for (const auto& f : failures) {
    std::string error;
    EXPECT_FALSE(resources.Load<Tuning>(f.path, &error)) << f.path;
    EXPECT_NE(error.find(f.reason), std::string::npos) << f.path << ": " << error;
  }
  // One error line for each failed Load, six in all; the capture began after the good load.
  EXPECT_EQ(log.Count(LogLevel::Error), std::size(failures));
  // The first `..` returns to the root and the second climbs above it, so nothing is loaded.
  EXPECT_TRUE(resources.LoadAll<Tuning>("data/../..").empty());
}

TEST_F(ResourcesTest, AnyTypeWithALoaderLoadsByExtension) {
  struct Blob {
    size_t size;
  };
  resources.SetLoader<Blob>({".wav", ".ogg"}, [](const std::filesystem::path& file, const std::string&, std::string*) {
    return std::make_shared<Blob>(Blob{static_cast<size_t>(std::filesystem::file_size(file))});
  });
  WriteFile(dir / "sounds/b.ogg", testing_support::MakeOggHeaders(8000, 8000));
  // The upper-case extension must match the loader's ".wav".
  WriteFile(dir / "sounds/a.WAV", testing_support::MakeWav(0.01));
  EXPECT_EQ(resources.LoadAll<Blob>("sounds").size(), 2u);
  EXPECT_TRUE(resources.Load<Blob>("sounds/b"));
}

}  // namespace
