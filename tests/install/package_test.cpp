// The two Debian packages CPack makes from this build, as Debian's own
// checker sees them: lintian finds no error and no warning in either; the
// game is in /usr/games with its fonts linked to fonts-dejavu-core's; the
// server brings its systemd unit (which systemd reads without a complaint)
// and its configuration file, marked as a configuration file. Then both are
// installed with dpkg into a copy-on-write view of this machine (an overlay
// in a mount namespace of its own, so nothing of the machine changes): the
// server's system user is made, and it runs as that user on its packaged
// settings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunCommand;

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

/// cpack beside the cmake that configured this build.
std::string Cpack() { return (std::filesystem::path(LANECUTTER_CMAKE).parent_path() / "cpack").string(); }

/// Made once for the tests of this file.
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

class PackageTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { packages_ = new Packages; }
  static void TearDownTestSuite() {
    delete packages_;
    packages_ = nullptr;
  }
  static Packages* packages_;
};
Packages* PackageTest::packages_ = nullptr;

TEST_F(PackageTest, BothPackagesPassLintianAndHoldWhatTheyShould) {
  ASSERT_EQ(RunCommand("command -v lintian").exitCode, 0) << "lintian is missing: run scripts/setup.sh";
  const Packages& made = *packages_;
  ASSERT_TRUE(made.error.empty()) << made.error;
  ASSERT_FALSE(made.game.empty());
  ASSERT_FALSE(made.server.empty());

  const auto lintian = RunCommand("lintian --allow-root --fail-on error,warning " + Quoted(made.game) + " " +
                                  Quoted(made.server));
  EXPECT_EQ(lintian.exitCode, 0) << lintian.output;
  EXPECT_FALSE(lintian.output.rfind("E: ", 0) == 0 || lintian.output.rfind("W: ", 0) == 0 ||
               lintian.output.find("\nE: ") != std::string::npos || lintian.output.find("\nW: ") != std::string::npos)
      << lintian.output;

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

TEST_F(PackageTest, InstalledTheServerRunsAsItsOwnUserOnItsPackagedSettings) {
  const Packages& made = *packages_;
  ASSERT_TRUE(made.error.empty()) << made.error;
  if (geteuid() != 0 || RunCommand("unshare -m true").exitCode != 0)
    GTEST_SKIP() << "installing packages needs root and a mount namespace";
  const std::filesystem::path view = made.dir / "view";
  for (const char* folder : {"upper", "work", "merged"}) std::filesystem::create_directories(view / folder);
  const std::string inside = "set -e; dpkg -i " + Quoted(made.game) + " " + Quoted(made.server) +
                             " >/dev/null; getent passwd lanecutter-server; "
                             "install -d -o lanecutter-server /var/lib/lanecutter-server; "
                             "runuser -u lanecutter-server -- timeout -s TERM 3 /usr/bin/lanecutter-server "
                             "--config /etc/lanecutter-server/server.conf --port 0 || test \\$? = 124; "
                             "dpkg --purge lanecutter-server lanecutter >/dev/null; echo purged";
  const std::string merged = Quoted(view / "merged");
  const auto mount = RunCommand("unshare -m sh -c \"mount -t overlay overlay -o lowerdir=/,upperdir=" +
                                (view / "upper").string() + ",workdir=" + (view / "work").string() + " " + merged +
                                " 2>/dev/null || exit 77; for d in proc dev sys; do mount --rbind /\\$d " + merged +
                                "/\\$d; done; chroot " + merged + " sh -c '" + inside + "'\"");
  if (mount.exitCode == 77) GTEST_SKIP() << "no overlay mount here";
  ASSERT_EQ(mount.exitCode, 0) << mount.output;
  EXPECT_NE(mount.output.find("lanecutter-server:x:"), std::string::npos) << mount.output;
  EXPECT_NE(mount.output.find(R"("message":"listening on http://127.0.0.1:)"), std::string::npos) << mount.output;
  EXPECT_NE(mount.output.find("store sqlite /var/lib/lanecutter-server/backend.db, 4 avatars, replays verified"),
            std::string::npos)
      << mount.output;
  EXPECT_NE(mount.output.find(R"("message":"stopped")"), std::string::npos) << mount.output;
  EXPECT_NE(mount.output.find("purged"), std::string::npos) << mount.output;
}

}  // namespace
