// Where the packed resources are found, for each layout the program runs
// from: the build tree, a test binary's subfolder, an installed prefix under
// the folder the program names, or the folder its variable names.
#include "engine/io/asset_root.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace {

engine::ApplicationDescription Named(std::string folder, std::string variable = {}) {
  engine::ApplicationDescription application;
  application.folderName = std::move(folder);
  application.assetsVariable = std::move(variable);
  return application;
}

TEST(AssetRootTest, FindsTheAssetsOfEachLayoutFromTheProgramsFolder) {
  const struct {
    const char* assets;   // folder made under the temporary root
    const char* program;  // the program's folder
    const char* folderName;
    const char* found;    // where they are found: `assets`, or else the folder beside the program
  } layouts[] = {
      {"build/assets", "build", "sprites", "build/assets"},                          // the program in its build tree
      {"build/assets", "build/tests", "", "build/assets"},                           // a test binary, of no name
      {"opt/game/share/sprites/assets", "opt/game/bin", "sprites", "opt/game/share/sprites/assets"},  // installed
      {"opt/game/share/sprites/assets", "opt/game/bin", "other", "opt/game/bin/assets"},  // another program's
      {"opt/game/share/sprites/assets", "opt/game/bin", "", "opt/game/bin/assets"},       // a program of no name
  };
  for (const auto& l : layouts) {
    testing_support::TempDir root;
    std::filesystem::create_directories(root / l.assets);
    std::filesystem::create_directories(root / l.program);
    EXPECT_EQ(engine::FindAssetRoot(Named(l.folderName), root / l.program), root / l.found)
        << l.program << " for '" << l.folderName << "'";
  }
}

TEST(AssetRootTest, TheProgramsVariableNamesTheFolderBeforeAnyLayout) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root / "build/assets");
  const auto application = Named("sprites", "ASSET_ROOT_TEST_ASSETS");
  {
    testing_support::ScopedEnvironment variable("ASSET_ROOT_TEST_ASSETS", (root / "elsewhere").string());
    EXPECT_EQ(engine::FindAssetRoot(application, root / "build"), root / "elsewhere");
    EXPECT_EQ(engine::FindAssetRoot(Named("sprites"), root / "build"), root / "build/assets");  // names no variable
  }
  testing_support::ScopedEnvironment empty("ASSET_ROOT_TEST_ASSETS", "");
  EXPECT_EQ(engine::FindAssetRoot(application, root / "build"), root / "build/assets");
}

}  // namespace
