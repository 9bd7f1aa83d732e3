// The program with damaged data files: each file that is missing, not valid
// JSON or not a file at all is one error line naming it, and the game still
// plays with its built-in values.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

/// What is wrong with a data file.
enum class Damage { Missing, Unfinished, NotAnObject, Directory, Fifo };

/// A copy of the packed resources (links to them) with data/`file` damaged.
fs::path AssetsWith(const fs::path& root, const std::string& file, Damage damage) {
  const fs::path shipped = fs::path(LANECUTTER_BINARY).parent_path() / "assets";
  const fs::path assets = root / "assets";
  fs::create_directories(assets / "data");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "data") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "data"))
    if (entry.path().filename() != file) fs::create_symlink(entry.path(), assets / "data" / entry.path().filename());
  const fs::path damaged = assets / "data" / file;
  switch (damage) {
    case Damage::Missing: break;
    case Damage::Unfinished: std::ofstream(damaged) << "{\"characters\": ["; break;
    case Damage::NotAnObject: std::ofstream(damaged) << "[]"; break;
    case Damage::Directory: fs::create_directory(damaged); break;
    case Damage::Fifo: mkfifo(damaged.c_str(), 0600); break;  // nothing ever writes: a read would wait for ever
  }
  return assets;
}

TEST(DamagedDataTest, EachDamagedFileIsOneLineAndTheGameStillPlays) {
  for (const char* file : {"game.json", "spawners.json", "hero.json", "effects.json", "shop.json"})
    for (const Damage damage :
         {Damage::Missing, Damage::Unfinished, Damage::NotAnObject, Damage::Directory, Damage::Fifo}) {
      SCOPED_TRACE(std::string(file) + " damaged as " + std::to_string(static_cast<int>(damage)));
      testing_support::TempDir dir;
      const fs::path assets = AssetsWith(dir.path(), file, damage);
      const auto r = testing_support::RunLanecutterWithin(
          60, "--headless --frames 1500 --bot --data-dir " + (dir / "data").string() + " --report " +
                  (dir / "report.json").string(),
          "LANECUTTER_ASSETS=" + assets.string());
      ASSERT_EQ(r.exitCode, 0) << r.output;
      std::ifstream in(dir / "report.json");
      EXPECT_GT(nlohmann::json::parse(in, nullptr, false).value("jumps", 0), 0) << r.output;
      EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
      EXPECT_NE(r.output.find("data/" + std::string(file)), std::string::npos) << r.output;
    }
}

}  // namespace
