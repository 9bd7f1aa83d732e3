// The lanecutter program's command-line contract, run as a real process.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ReportOf;
using testing_support::RunLanecutter;

// The report is taken once from standard output (`-`) and once from a file, both runs sharing one
// data directory.
TEST(CommandLineTest, HeadlessRunWritesTheReport) {
  testing_support::TempDir data;
  auto r = RunLanecutter("--headless --frames 60 --data-dir " + data.path().string() + " --report -");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto report = ReportOf(r);
  EXPECT_EQ(report["frames"], 60);
  // No --dt is given, so a frame stands for 1/60 s: 60 frames make 1.0 s, with the tolerance left
  // for rounding.
  EXPECT_NEAR(report["time"].get<double>(), 1.0, 1e-3);
  EXPECT_EQ(report["timeScale"], 1.0);

  r = RunLanecutter("--headless --frames 30 --dt 0.05 --data-dir " + data.path().string() + " --report " + data.path().string() +
                    "/report.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data.path().string() + "/report.json"));
}

// A headless run draws, plays and fetches nothing, so it opens none of the
// window's libraries nor libcurl: they are most of what a start would load.
TEST(CommandLineTest, AHeadlessRunOpensNeitherTheWindowsLibrariesNorTheNetworks) {
  testing_support::TempDir data;
  // LD_DEBUG=files makes the glibc loader print each shared object it opens. The report goes to
  // /dev/null, so it does not mix with that trace in the output searched below.
  const auto r = RunLanecutter("--headless --frames 60 --data-dir " + data.path().string() + " --report /dev/null", {},
                               {}, "LD_DEBUG=files");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // SDL itself must be in the trace. Without this check the absence checks below would also pass
  // on an empty output, for instance if the loader had printed nothing.
  ASSERT_NE(r.output.find("libSDL2-2.0.so.0"), std::string::npos) << "LD_DEBUG names the libraries opened";
  for (const char* library : {"libSDL2_image", "libSDL2_ttf", "libSDL2_mixer", "libcurl"})
    EXPECT_EQ(r.output.find(library), std::string::npos) << library << " was opened";
}

TEST(CommandLineTest, WithoutADataDirThePlayersStateIsInTheGamesXdgDataFolder) {
  testing_support::TempDir xdg;
  // XDG_DATA_HOME points into the temporary directory, so the run leaves the real user's
  // preferences alone. The single quotes keep the path one word in the shell.
  const auto r = RunLanecutter("--headless --frames 10 --report -", {}, {}, "XDG_DATA_HOME='" + xdg.path().string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(xdg / "lanecutter/prefs.db")) << r.output;
}

TEST(CommandLineTest, BadInputExitsWithCodeTwoAndOneLine) {
  // Each row holds arguments that must be refused and a fragment the error has to contain, usually
  // the option at fault or the bad value. The arguments pass through a shell, which is what turns
  // the printf row into a real escape byte.
  const struct {
    const char* args;
    const char* mentions;
  } cases[] = {
      {"--bogus", "--bogus"},
      {"--headless --frames", "--frames"},
      {"--headless --frames ten", "ten"},
      {"--headless --frames 0", "--frames"},
      {"--headless --frames -3", "--frames"},
      {"--headless", "--frames"},
      {"--headless --frames 5 --dt abc", "--dt"},
      // Frame times that would stand the game still or leap whole games.
      {"--headless --frames 5 --dt 1e300", "--dt"},
      {"--headless --frames 5 --dt 1e-60", "--dt"},
      {"--headless --frames 5 --dt inf", "--dt"},
      {"--headless --frames 5 --dt nan", "--dt"},
      {"--headless --frames 5 --dt -0.5", "--dt"},
      {"--headless --frames 5 --dt 1.5", "--dt"},
      // Unprintable bytes are shown escaped, never raw.
      {"--headless --frames \"$(printf '1\\033[2J')\"", "'1\\x1b[2J'"},
      {"--headless --frames 5 --seed -1", "--seed"},
      {"--headless --frames 5 --size 540by960", "--size"},
      {"--headless --frames 5 --report /nonexistent-dir/r.json", "/nonexistent-dir/r.json"},
      {"--frames 5 --script s.txt", "--script"},
      {"--frames 5 --bot", "--bot"},
      {"--headless --frames 5 --bot --script /nonexistent-dir/b.txt", "/nonexistent-dir/b.txt"},
      {"--headless --frames 5 --script /nonexistent-dir/s.txt", "/nonexistent-dir/s.txt"},
      {"--headless --frames 5 --record /nonexistent-dir/r.lcr", "/nonexistent-dir/r.lcr"},
      {"--headless --replay /nonexistent-dir/r.lcr", "/nonexistent-dir/r.lcr"},
      {"--headless --replay r.lcr --bot", "--replay"},
      {"--headless --replay /etc/os-release", "not a replay"},
  };
  for (const auto& c : cases) {
    const auto r = RunLanecutter(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << " -> " << r.output;
    // Exactly one newline means one complete message, with no usage text or second error after it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args << " -> " << r.output;
  }
  // This path could exist only if the program had created the missing directory itself.
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-dir/r.json"));
}

TEST(CommandLineTest, ABadScriptLineExitsWithCodeTwoNamingTheLine) {
  testing_support::TempDir dir;
  const auto script = dir / "bad.txt";
  std::ofstream(script) << "# start\n3 click PlayButton\n\n7 swipe 1 2\n";
  const auto r = RunLanecutter("--headless --frames 5 --script " + script.string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("line 4"), std::string::npos) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// Scripts that are not plain command texts are refused before the run;
// a byte-order mark is not.
TEST(CommandLineTest, ScriptFilesAreCheckedBeforeTheRun) {
  testing_support::TempDir dir;
  // Creates the file while the table below is being built and returns its path for the row. Binary
  // mode keeps the NUL, the byte-order mark and the escape byte exactly as given.
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  // The NUL script needs its explicit length of 31 (19 bytes for the first line, 12 for the
  // second), as a string built from the bare literal would end at the NUL. The huge script is one
  // byte over 16 MiB, so it tests the limit itself.
  const struct {
    std::string path;
    int exitCode;
    const char* mentions;
  } cases[] = {
      {dir.path().string(), 2, "is a directory"},
      {write("nul.txt", std::string("2 click PlayButton\n3 key Left\0\n", 31)), 2, "NUL byte on line 2"},
      {write("huge.txt", std::string(16u * 1024 * 1024 + 1, '#')), 2, "larger than 16 MiB"},
      {write("bom.txt", "\xEF\xBB\xBF" "2 key Space\n"), 0, ""},
      {write("raw.txt", "2 \x1b[31mjump\n"), 2, "'\\x1b[31mjump'"},
  };
  for (const auto& c : cases) {
    const auto r = RunLanecutter("--headless --frames 3 --data-dir " + (dir / "data").string() + " --script " + c.path);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.mentions << " -> " << r.output;
    // The empty fragment of the byte-order mark row is found in whatever is printed, so that row
    // really checks the exit code and the absence of raw escape bytes.
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    if (c.exitCode == 2) {
      EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    // Holds for accepted scripts too: an escape byte printed raw could drive the terminal.
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << r.output;
  }
}

// Files given to the program that are not regular files, or are far too
// large, are refused at once: nothing waits on a FIFO or reads an endless or
// huge file into memory.
TEST(CommandLineTest, FilesThatAreNotRegularOrTooLargeAreRefusedAtOnce) {
  testing_support::TempDir dir;
  // Nobody opens this FIFO for writing, so an ordinary blocking open for reading would never
  // return.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // The link's own name looks like a replay, but it leads to a device that never reaches an end of
  // file. The check therefore has to look at the link's target.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.lcr");
  // resize_file needs an existing file, so an empty one is made first. The size is 3 GiB, and the
  // ull suffix keeps the shift from overflowing an int.
  std::ofstream(dir / "huge.lcr").close();
  std::filesystem::resize_file(dir / "huge.lcr", 3ull << 30);  // sparse: no disk is spent
  std::filesystem::create_directories(dir / "config/lanecutter");
  // This FIFO and the one for prefs.db stand where the program looks of its own accord, not where
  // an argument names a file.
  ASSERT_EQ(mkfifo((dir / "config/lanecutter/services.json").c_str(), 0600), 0);
  std::filesystem::create_directories(dir / "fifo-data");
  ASSERT_EQ(mkfifo((dir / "fifo-data/prefs.db").c_str(), 0600), 0);
  const std::string data = " --data-dir " + (dir / "data").string();
  // A bad file named by --replay or --script ends the run with code 2. A bad services.json or
  // prefs.db only costs a line of warning: the run goes on with built-in services or preferences
  // in memory and exits with 0.
  const struct {
    std::string args;
    std::string environment;
    int exitCode;
    std::string mentions;
  } cases[] = {
      {"--headless --replay " + (dir / "fifo").string(), "", 2, "not a regular file"},
      {"--headless --replay " + dir.path().string(), "", 2,
       "cannot read the replay '" + dir.path().string() + "': it is a directory"},
      {"--headless --replay " + (dir / "zero.lcr").string(), "", 2, "not a regular file"},
      {"--headless --replay " + (dir / "huge.lcr").string(), "", 2, "larger than"},
      {"--headless --frames 3 --script " + (dir / "fifo").string() + data, "", 2, "not a regular file"},
      {"--headless --frames 3" + data, "XDG_CONFIG_HOME=" + (dir / "config").string(), 0, "built-in ones are used"},
      {"--headless --frames 3 --data-dir " + (dir / "fifo-data").string(), "", 0, "kept in memory for this run"},
  };
  for (const auto& c : cases) {
    // The limit of 20 is meant for a program stuck on a FIFO or on endless input, which would
    // otherwise hold up the whole test run.
    const auto r = testing_support::RunLanecutterWithin(20, c.args, c.environment);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << " -> " << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << " -> " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args << " -> " << r.output;
  }
}

// A click of a name no UI object ever has is a mistake in the script; one of
// a button that is merely not shown at that moment is not.
TEST(CommandLineTest, AClickOfANameNoUiObjectHasExitsWithCodeTwo) {
  testing_support::TempDir dir;
  std::ofstream(dir / "s.txt") << "2 click PauseButton\n3 click PlayButon\n4 click GameManager\n";
  const auto r = RunLanecutter("--headless --frames 5 --data-dir " + dir.path().string() + " --script " +
                               (dir / "s.txt").string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  // Takes the last line only. The search starts at size - 2 to step over the final newline and
  // finds the one before it. If there is none, npos + 1 wraps to 0 and the whole output is taken.
  const auto last = r.output.substr(r.output.rfind('\n', r.output.size() - 2) + 1);
  // Both unknown names must be in one message, in script order and each with its line, so a
  // script's author can correct them together.
  EXPECT_NE(last.find("'PlayButon' (line 2), 'GameManager' (line 3)"), std::string::npos) << r.output;
  EXPECT_EQ(last.find("PauseButton"), std::string::npos) << r.output;
}

// Output that cannot be written fails the run, even when the failure only
// shows once the buffers are flushed.
TEST(CommandLineTest, OutputThatCannotBeWrittenExitsWithCodeOne) {
  testing_support::TempDir dir;
  const std::string run = "--headless --frames 2 --data-dir " + dir.path().string();
  // /dev/full opens normally and fails writes with "no space left", so buffered output shows the
  // error only at the flush. The redirect `>&-` starts the program with standard output closed.
  const struct {
    std::string args, redirect;
    const char* mentions;
  } cases[] = {
      {run + " --report /dev/full", "", "report"},
      {run + " --report -", ">/dev/full", "report"},
      {run + " --report -", ">&-", "report"},
      {run + " --screenshot /dev/full", "", "screenshot"},
  };
  for (const auto& c : cases) {
    const auto r = RunLanecutter(c.args, {}, c.redirect);
    EXPECT_EQ(r.exitCode, 1) << c.args << " " << c.redirect << " -> " << r.output;
    // In the redirected rows standard output is unusable, so the message can reach the captured
    // output only by way of standard error.
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << " -> " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args << " -> " << r.output;
  }
}

TEST(CommandLineTest, HelpDescribesTheOptions) {
  // --help works alone, although --headless alone is refused for want of --frames.
  const auto r = RunLanecutter("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* flag :
       {"--headless", "--frames", "--dt", "--seed", "--size", "--data-dir", "--report", "--script", "--bot"})
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

}  // namespace
