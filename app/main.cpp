// lanecutter: the entry point. Reads the command line, makes the runtime,
// loads the scene and runs it in a window or headless.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/report.h"
#include "engine/core/log.h"
#include "engine/io/data_directory.h"
#include "engine/runtime/runtime.h"

namespace {

bool WriteReport(const std::string& path, const nlohmann::json& report) {
  const std::string text = report.dump(2) + "\n";
  if (path == "-") {
    std::cout << text << std::flush;
    return true;
  }
  std::ofstream out(path, std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "lanecutter: %s\n", error->c_str());
    return 2;
  }
  const CommandLine& cl = std::get<CommandLine>(parsed);
  if (cl.help) {
    std::cout << UsageText();
    return 0;
  }
  if (!cl.headless) {
    std::fprintf(stderr, "lanecutter: the window is not available yet; use --headless --frames N\n");
    return 2;
  }

  engine::RuntimeOptions options;
  options.seed = cl.seed;
  options.headless = cl.headless;
  options.dataDirectory = engine::DataDirectory(cl.dataDirectory);
  engine::Runtime runtime(options);
  runtime.Load({});
  runtime.RunHeadless(cl.frames, cl.frameTime);

  if (cl.reportPath && !WriteReport(*cl.reportPath, BuildReport(runtime, cl.frames))) {
    std::fprintf(stderr, "lanecutter: could not write the report to '%s'\n", cl.reportPath->c_str());
    return 1;
  }
  return 0;
}
