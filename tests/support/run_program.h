// Runs the real lanecutter binary, for tests of the program's contract.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

struct ProgramResult {
  int exitCode;
  std::string output;  // standard output and standard error together
};

/// Runs `lanecutter <args>` and collects what it printed.
ProgramResult RunLanecutter(const std::string& args);
/// Runs a shell command line (tests' own fixed commands) the same way.
ProgramResult RunCommand(const std::string& shellCommand);

/// The JSON report a run printed with `--report -` (the output's first '{' on).
nlohmann::json ReportOf(const ProgramResult& result);

}  // namespace testing_support
