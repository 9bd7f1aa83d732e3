/*
 * Builds shell command lines around the lanecutter binary, runs them with popen and hands back
 * their text and exit code. Both launchers put the settings folder and extra variables before the
 * program and end in RunCommand; ReportOf then picks the JSON out of the collected text.
 */
#include "tests/support/run_program.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

namespace testing_support {

namespace {

std::string NoConfigHome() { return (std::filesystem::temp_directory_path() / "lanecutter-test-no-config").string(); }

}  // namespace

ProgramResult RunLanecutter(const std::string& args, const std::string& configHome, const std::string& redirect,
                            const std::string& environment) {
  const std::string home = configHome.empty() ? NoConfigHome() : configHome;
  return RunCommand("XDG_CONFIG_HOME='" + home + "' " + environment + " " + std::string(LANECUTTER_BINARY) + " " + args +
                    " 2>&1 " + redirect);
}

ProgramResult RunLanecutterWithin(int seconds, const std::string& args, const std::string& environment) {
  return RunCommand("XDG_CONFIG_HOME='" + NoConfigHome() + "' " + environment + " timeout -k 5 " +
                    std::to_string(seconds) + " " + std::string(LANECUTTER_BINARY) + " " + args + " 2>&1");
}

ProgramResult RunCommand(const std::string& shellCommand) {
  // The subshell lets the outer 2>&1 cover every command in the line, not just the last one.
  const std::string command = "(" + shellCommand + ") 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  const int status = pclose(pipe);
  // A shell ended by a signal has no exit code and yields -1, as a failed popen does.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

nlohmann::json ReportOf(const ProgramResult& result) {
  // The report is the line that is a lone '{' and what follows; log lines
  // before it may hold JSON of their own.
  const std::string& out = result.output;
  // The last match wins, and stepping over its newline starts the text at the brace: in "log\n{\n"
  // the match is at 3 and the report at 4.
  size_t start = out.rfind("\n{\n");
  if (start != std::string::npos) ++start;
  else if (out.rfind("{\n", 0) == 0) start = 0;
  else return nullptr;
  return nlohmann::json::parse(out.substr(start), nullptr, false);
}

}  // namespace testing_support
