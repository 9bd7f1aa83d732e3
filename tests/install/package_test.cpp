// The two Debian packages CPack makes from this build, as Debian's own
// checker sees them: lintian finds no error and no warning in either; the
// game is in /usr/games with its fonts linked to fonts-dejavu-core's; the
// server brings its systemd unit (which systemd reads without a complaint)
// and its configuration file, marked as a configuration file.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunCommand;

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

/// cpack beside the cmake that configured this build.
std::string Cpack() { return (std::filesystem::path(LANECUTTER_CMAKE).parent_path() / "cpack").string(); }

struct Packages {
  testing_support::TempDir dir;
  std::filesystem::path game, server;
  std::string error;

  Packages() {
    const auto made = RunCommand("cd " LANECUTTER_BUILD_DIR " && " + Cpack() + " -G DEB -B " + Quoted(dir.path()) +
                                 " -D 'CPACK_PACKAGE_CONTACT=Package Test <package-test@lanecutter.org>'");
    if (made.exitCode != 0) error = made.output;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("lanecutter_", 0) == 0 && entry.path().extension() == ".deb") game = entry.path();
      if (name.rfind("lanecutter-server_", 0) == 0 && entry.path().extension() == ".deb") server = entry.path();
    }
  }
};

std::string Listing(const std::filesystem::path& deb) { return RunCommand("dpkg-deb -c " + Quoted(deb)).output; }
std::string Field(const std::filesystem::path& deb, const std::string& field) {
  return RunCommand("dpkg-deb -f " + Quoted(deb) + " " + field).output;
}

TEST(PackageTest, BothPackagesPassLintianAndHoldWhatTheyShould) {
  ASSERT_EQ(RunCommand("command -v lintian").exitCode, 0) << "lintian is missing: run scripts/setup.sh";
  Packages made;
  ASSERT_TRUE(made.error.empty()) << made.error;
  ASSERT_FALSE(made.game.empty());
  ASSERT_FALSE(made.server.empty());

  const auto lintian = RunCommand("lintian --allow-root --fail-on error,warning " + Quoted(made.game) + " " +
                                  Quoted(made.server));
  EXPECT_EQ(lintian.exitCode, 0) << lintian.output;
  EXPECT_FALSE(std::regex_search(lintian.output, std::regex("(^|\n)[EW]: "))) << lintian.output;

  const std::string game = Listing(made.game);
  EXPECT_NE(game.find(" ./usr/games/lanecutter\n"), std::string::npos) << game;
  EXPECT_NE(game.find("./usr/share/lanecutter/assets/fonts/DejaVuSans.ttf -> ../../../fonts/truetype/dejavu/DejaVuSans.ttf"),
            std::string::npos)
      << game;
  EXPECT_NE(Field(made.game, "Depends").find("fonts-dejavu-core"), std::string::npos);

  const std::string server = Listing(made.server);
  for (const char* file : {" ./usr/bin/lanecutter-server\n", " ./lib/systemd/system/lanecutter-server.service\n",
                           " ./etc/lanecutter-server/server.conf\n", " ./usr/share/man/man8/lanecutter-server.8.gz\n"})
    EXPECT_NE(server.find(file), std::string::npos) << file << " missing from\n" << server;
  EXPECT_NE(Field(made.server, "Depends").find("lanecutter (= "), std::string::npos);
  const auto conffiles = RunCommand("dpkg-deb -I " + Quoted(made.server) + " conffiles");
  EXPECT_EQ(conffiles.output, "/etc/lanecutter-server/server.conf\n");

  // systemd's own reading of the unit: a complaint about one of its lines
  // names the file and the line. (The program is not installed here, which
  // it also says, without a line.)
  const auto root = made.dir / "root";
  ASSERT_EQ(RunCommand("dpkg-deb -x " + Quoted(made.server) + " " + Quoted(root)).exitCode, 0);
  const auto unit = root / "lib/systemd/system/lanecutter-server.service";
  const auto verified = RunCommand("systemd-analyze verify --man=no " + Quoted(unit));
  EXPECT_EQ(verified.output.find(unit.string() + ":"), std::string::npos) << verified.output;
}

}  // namespace
