// Runs the real lanecutter binary, for tests of the program's contract.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

struct ProgramResult {
  int exitCode;
  std::string output;  // standard output and standard error together
};

/// Runs `lanecutter <args>` and collects what it printed. The program reads
/// the player's settings from `configHome`/lanecutter (its XDG_CONFIG_HOME);
/// by default from a folder that does not exist, never the real user's.
/// `redirect` is shell redirection applied after standard error has joined
/// the output (">/dev/full" sends standard output elsewhere, ">&-" closes it);
/// `environment` is set for the run ("NAME=value ...").
ProgramResult RunLanecutter(const std::string& args, const std::string& configHome = {},
                            const std::string& redirect = {}, const std::string& environment = {});
/// RunLanecutter (without its options) for a run that must end by itself
/// within `seconds`, such as one given a file it might wait on for ever;
/// one stopped at the limit exits with code 124.
ProgramResult RunLanecutterWithin(int seconds, const std::string& args, const std::string& environment = {});
/// Runs a shell command line (tests' own fixed commands) the same way.
ProgramResult RunCommand(const std::string& shellCommand);

/// The JSON report a run printed with `--report -` (from the line that is a lone '{').
nlohmann::json ReportOf(const ProgramResult& result);

}  // namespace testing_support
