// The player's folders are the program's own: the data and config folders
// bear the name its description gives, under the XDG variables, else the
// home folder, else the working folder; a program of no name has none.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/config_directory.h"
#include "engine/io/data_directory.h"
#include "tests/support/scoped_environment.h"

namespace {

using testing_support::ScopedEnvironment;

engine::ApplicationDescription Named(std::string folder) {
  engine::ApplicationDescription application;
  application.folderName = std::move(folder);
  return application;
}

TEST(UserDirectoriesTest, TheDataAndConfigFoldersBearTheProgramsName) {
  const std::filesystem::path here = std::filesystem::current_path();
  const struct {
    std::optional<std::string> xdgData, xdgConfig, home;
    std::filesystem::path data, config;
  } cases[] = {
      {"/x/data", "/x/config", "/home/p", "/x/data/sprites", "/x/config/sprites"},
      {"", std::nullopt, "/home/p", "/home/p/.local/share/sprites", "/home/p/.config/sprites"},  // empty is unset
      {std::nullopt, std::nullopt, std::nullopt, here / ".sprites", here / ".sprites"},             // no home
  };
  for (const auto& c : cases) {
    ScopedEnvironment data("XDG_DATA_HOME", c.xdgData), config("XDG_CONFIG_HOME", c.xdgConfig), home("HOME", c.home);
    EXPECT_EQ(engine::DataDirectory(Named("sprites")), c.data);
    EXPECT_EQ(engine::UserConfigDirectory(Named("sprites")), c.config);
    EXPECT_EQ(engine::DataDirectory(Named("sprites"), "/chosen"), std::filesystem::path("/chosen"));
  }
}

TEST(UserDirectoriesTest, AProgramOfNoNameHasNoFolderButTheOneItIsGiven) {
  ScopedEnvironment data("XDG_DATA_HOME", "/x/data"), config("XDG_CONFIG_HOME", "/x/config");
  EXPECT_EQ(engine::DataDirectory({}), std::nullopt);
  EXPECT_EQ(engine::UserConfigDirectory({}), std::nullopt);
  EXPECT_EQ(engine::DataDirectory({}, "/chosen"), std::filesystem::path("/chosen"));
}

}  // namespace
