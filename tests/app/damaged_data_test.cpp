// The program with damaged data files: each file that is missing or not
// valid JSON is one error line naming it, and the game still plays with its
// built-in values.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

/// A copy of the packed resources (links to them) with data/`file` missing or
/// replaced by `text`.
fs::path AssetsWithout(const fs::path& root, const std::string& file, const char* text) {
  const fs::path shipped = fs::path(LANECUTTER_BINARY).parent_path() / "assets";
  const fs::path assets = root / "assets";
  fs::create_directories(assets / "data");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "data"))
    if (entry.path().filename() != file) fs::create_symlink(entry.path(), assets / "data" / entry.path().filename());
  if (text) std::ofstream(assets / "data" / file) << text;
  return assets;
}

TEST(DamagedDataTest, EachMissingOrMalformedFileIsOneLineAndTheGameStillPlays) {
  for (const char* file : {"game.json", "spawners.json", "hero.json", "effects.json", "shop.json"})
    for (const char* text : {static_cast<const char*>(nullptr), "{\"characters\": [", "[]"}) {
      SCOPED_TRACE(std::string(file) + (text ? std::string(" holding ") + text : " missing"));
      testing_support::TempDir dir;
      const fs::path assets = AssetsWithout(dir.path(), file, text);
      const auto r = testing_support::RunLanecutter("--headless --frames 1500 --bot --data-dir " +
                                                        (dir / "data").string() + " --report " +
                                                        (dir / "report.json").string(),
                                                    {}, {}, "LANECUTTER_ASSETS=" + assets.string());
      ASSERT_EQ(r.exitCode, 0) << r.output;
      std::ifstream in(dir / "report.json");
      EXPECT_GT(nlohmann::json::parse(in, nullptr, false).value("jumps", 0), 0) << r.output;
      EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
      EXPECT_NE(r.output.find("data/" + std::string(file)), std::string::npos) << r.output;
    }
}

}  // namespace
