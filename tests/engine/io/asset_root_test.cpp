// Where the packed resources are found, for each layout the program runs
// from: the build tree, a test binary's subfolder, an installed prefix.
#include "engine/io/asset_root.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

TEST(AssetRootTest, FindsTheAssetsOfEachLayoutFromTheProgramsFolder) {
  const struct {
    const char* assets;  // folder made under the temporary root
    const char* program;  // the program's folder
  } layouts[] = {
      {"build/assets", "build"},                            // the game in its build tree
      {"build/assets", "build/tests"},                      // a test binary
      {"opt/game/share/lanecutter/assets", "opt/game/bin"},  // installed under any prefix
  };
  for (const auto& l : layouts) {
    testing_support::TempDir root;
    std::filesystem::create_directories(root / l.assets);
    std::filesystem::create_directories(root / l.program);
    EXPECT_EQ(engine::FindAssetRoot(root / l.program), root / l.assets) << l.program;
  }
  testing_support::TempDir empty;
  EXPECT_EQ(engine::FindAssetRoot(empty.path()), empty / "assets");  // none: the folder beside it, named in errors
}

}  // namespace
