// The command line of `lanecutter`: what to run and how. Parsing never runs
// anything; bad input gives one line naming the problem.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct CommandLine {
  bool help = false;
  bool headless = false;
  int64_t frames = 0;          // 0: until the window closes (windowed only)
  float frameTime = 1.0f / 60.0f;
  uint64_t seed = 1;
  int width = 540;
  int height = 960;
  std::string dataDirectory;   // empty: the default data directory
  std::optional<std::string> reportPath;  // "-" is standard output
  std::optional<std::string> screenshotPath;  // headless: the last frame as PNG
  std::optional<std::string> scriptPath;      // headless: scripted input
  bool bot = false;                           // headless: the automatic player plays
  std::optional<std::string> replayPath;      // play this replay (headless or in the window)
  std::optional<std::string> recordPath;      // write this run's replay at its end
};

/// The parsed command line, or the one-line reason it was refused.
std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args);

/// The text of --help.
std::string UsageText();
