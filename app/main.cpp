// lanecutter: the entry point. Reads the command line, makes the runtime,
// loads the scene and runs it in a window or headless.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/report.h"
#include "content/demo/demo_scene.h"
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
  engine::RuntimeOptions options;
  options.seed = cl.seed;
  options.headless = cl.headless;
  options.dataDirectory = engine::DataDirectory(cl.dataDirectory);
  options.width = cl.width;
  options.height = cl.height;
  // Plain headless runs draw nothing, so that tests and tools stay fast.
  options.presentation = !cl.headless           ? engine::Presentation::Window
                         : cl.screenshotPath     ? engine::Presentation::Offscreen
                                                 : engine::Presentation::None;
  engine::Runtime runtime(options);
  if (!runtime.ok()) {
    std::fprintf(stderr, "lanecutter: %s\n",
                 cl.headless ? "cannot draw offscreen frames" : "cannot open the window (is a display available?)");
    return 1;
  }
  // The engine's own demo stands in until the game's scene exists.
  runtime.Load(demo::BuildDemoScene);
  if (cl.headless) {
    runtime.RunHeadless(cl.frames, cl.frameTime);
  } else {
    runtime.RunWindowed(cl.frames);
  }

  if (cl.screenshotPath && !runtime.SaveScreenshot(*cl.screenshotPath)) {
    std::fprintf(stderr, "lanecutter: could not write the screenshot to '%s'\n", cl.screenshotPath->c_str());
    return 1;
  }
  if (cl.reportPath && !WriteReport(*cl.reportPath, BuildReport(runtime, cl.frames))) {
    std::fprintf(stderr, "lanecutter: could not write the report to '%s'\n", cl.reportPath->c_str());
    return 1;
  }
  return 0;
}
