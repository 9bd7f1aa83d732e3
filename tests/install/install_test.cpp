// The installed game: `cmake --install` into a fresh prefix lays out the
// program, its packed resources, the menu entry, icons, AppStream metadata
// and man page, and the installed program, started from another folder,
// finds its resources relative to itself and draws the home screen; the
// installed lanecutter-server finds the same resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunCommand;

std::string Quoted(const std::filesystem::path& p) {
  std::string quoted = "'";
  quoted += p.string();
  quoted += '\'';
  return quoted;
}

TEST(InstallTest, TheInstalledGameRunsFromAnyFolderWithItsOwnResources) {
  testing_support::TempDir prefix, elsewhere;
  const auto install = RunCommand(std::string(LANECUTTER_CMAKE) + " --install " LANECUTTER_BUILD_DIR " --prefix " +
                                  Quoted(prefix.path()));
  ASSERT_EQ(install.exitCode, 0) << install.output;

  const std::string id = "org.lanecutter.Lanecutter";
  for (const std::string& file : std::initializer_list<std::string>{"games/lanecutter", "share/lanecutter/assets/data/art_manifest.json", "share/lanecutter/assets/fonts/DejaVuSans.ttf",
        "share/applications/" + id + ".desktop", "share/metainfo/" + id + ".metainfo.xml",
        "share/icons/hicolor/48x48/apps/" + id + ".png", "share/icons/hicolor/256x256/apps/" + id + ".png",
        "share/man/man6/lanecutter.6.gz", "share/doc/lanecutter/copyright", "share/doc/lanecutter/changelog.gz",
        "bin/lanecutter-server", "share/man/man8/lanecutter-server.8.gz", "lib/systemd/system/lanecutter-server.service",
        "etc/lanecutter-server/server.conf"})
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;

  // Started as the menu entry starts it (its Exec line, the prefix's games on
  // the PATH) from another folder; nothing points it at the build tree.
  std::ifstream entry(prefix / ("share/applications/" + id + ".desktop"));
  std::string line, exec;
  while (std::getline(entry, line))
    if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
  ASSERT_EQ(exec, "lanecutter");
  const auto run = RunCommand("cd " + Quoted(elsewhere.path()) + " && PATH=" + Quoted(prefix / "games") +
                              ":\"$PATH\" env -u LANECUTTER_ASSETS " + exec +
                              " --headless --frames 60 --data-dir data --screenshot home.png --report -");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto report = testing_support::ReportOf(run);
  EXPECT_EQ(report.value("screen", ""), "home") << run.output;
  EXPECT_GT(report.value("textureBytes", 0), 0) << "no pictures were loaded";
  EXPECT_GT(std::filesystem::file_size(elsewhere / "home.png"), 10000u);
  EXPECT_TRUE(std::filesystem::exists(elsewhere / "data"));

  // The server, started from elsewhere, serves the installed avatars and adverts.
  const auto server = RunCommand("cd " + Quoted(elsewhere.path()) + " || exit 1; env -u LANECUTTER_ASSETS timeout 20 " +
                                 Quoted(prefix / "bin/lanecutter-server") +
                                 " --port 0 --verify off --db served.db >served.log 2>&1 & "
                                 "for i in $(seq 100); do grep -q listening served.log && break; sleep 0.1; done; "
                                 "kill $!; wait; cat served.log");
  EXPECT_NE(server.output.find(", 4 avatars,"), std::string::npos) << server.output;
  EXPECT_EQ(server.output.find("no house adverts"), std::string::npos) << server.output;

  const auto desktop = RunCommand("desktop-file-validate " + Quoted(prefix / ("share/applications/" + id + ".desktop")));
  EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
  const auto metainfo =
      RunCommand("appstreamcli validate --no-net " + Quoted(prefix / ("share/metainfo/" + id + ".metainfo.xml")));
  EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;
}

}  // namespace
