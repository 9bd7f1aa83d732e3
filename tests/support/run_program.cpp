#include "tests/support/run_program.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

namespace testing_support {

ProgramResult RunLanecutter(const std::string& args) { return RunCommand(std::string(LANECUTTER_BINARY) + " " + args); }

ProgramResult RunCommand(const std::string& shellCommand) {
  const std::string command = "(" + shellCommand + ") 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

nlohmann::json ReportOf(const ProgramResult& result) {
  const auto start = result.output.find('{');
  if (start == std::string::npos) return nullptr;
  return nlohmann::json::parse(result.output.substr(start), nullptr, false);
}

}  // namespace testing_support
