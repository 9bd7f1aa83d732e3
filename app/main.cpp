// lanecutter: the entry point. Reads the command line, makes the runtime,
// loads the scene and runs it in a window or headless, headless runs played
// by an input script or the bot when asked.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot/bot_player.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/input_script.h"
#include "app/page_hooks.h"
#include "app/report.h"
#include "app/script_player.h"
#include "content/game_scene.h"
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

/// The script's commands, or the one-line reason it cannot be played.
std::variant<std::vector<ScriptCommand>, std::string> ReadScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) return "cannot read the script '" + path + "'";
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = ParseInputScript(text.str());
  if (auto* error = std::get_if<std::string>(&parsed)) return "script '" + path + "', " + *error;
  return parsed;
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
  std::vector<ScriptCommand> script;
  if (cl.scriptPath) {
    auto read = ReadScript(*cl.scriptPath);
    if (auto* error = std::get_if<std::string>(&read)) {
      std::fprintf(stderr, "lanecutter: %s\n", error->c_str());
      return 2;
    }
    script = std::move(std::get<std::vector<ScriptCommand>>(read));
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
  GameSession session(runtime, BuildGameScene);
  if (cl.scriptPath)
    session.SetDriver(std::make_unique<ScriptPlayer>(std::move(script), runtime.scene(), runtime.screen(),
                                                     session.taps()));
  else if (cl.bot)
    session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
  if (cl.headless) {
    session.RunHeadless(cl.frames, cl.frameTime);
  } else {
    ExposeToPage(runtime, session);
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
