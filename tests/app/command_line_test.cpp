// The lanecutter program's command-line contract, run as a real process.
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

TEST(CommandLineTest, HeadlessRunWritesTheReport) {
  testing_support::TempDir data;
  auto r = RunLanecutter("--headless --frames 60 --data-dir " + data.path().string() + " --report -");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto report = ReportOf(r);
  EXPECT_EQ(report["frames"], 60);
  EXPECT_NEAR(report["time"].get<double>(), 1.0, 1e-3);
  EXPECT_EQ(report["timeScale"], 1.0);

  r = RunLanecutter("--headless --frames 30 --dt 0.05 --data-dir " + data.path().string() + " --report " + data.path().string() +
                    "/report.json");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(data.path().string() + "/report.json"));
}

TEST(CommandLineTest, BadInputExitsWithCodeTwoAndOneLine) {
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
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args << " -> " << r.output;
  }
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

TEST(CommandLineTest, HelpDescribesTheOptions) {
  const auto r = RunLanecutter("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* flag :
       {"--headless", "--frames", "--dt", "--seed", "--size", "--data-dir", "--report", "--script", "--bot"})
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

}  // namespace
