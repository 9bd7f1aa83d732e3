// lanecutter: the entry point. Reads the command line, makes the runtime,
// loads the scene and runs it in a window or headless, headless runs played
// by an input script or the bot when asked.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/bot_player.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/input_script.h"
#include "app/printable.h"
#include "app/report.h"
#include "app/script_player.h"
#include "content/game_scene.h"
#include "engine/core/log.h"
#include "engine/io/data_directory.h"
#include "engine/runtime/runtime.h"

namespace {

/// Writes the report; false when any of it did not reach the file or the
/// standard output (a full disk, a closed or full output), which shows only
/// once the buffers are flushed.
bool WriteReport(const std::string& path, const nlohmann::json& report, bool stdoutClosed) {
  const std::string text = report.dump(2) + "\n";
  if (path == "-") {
    if (stdoutClosed) return false;
    std::cout << text << std::flush;
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(path, std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

/// One line naming the clicks of names that no UI object of the scene has.
std::string UnknownClicksLine(const std::string& scriptPath, const std::vector<const ScriptCommand*>& clicks) {
  std::string line = "script '" + Printable(scriptPath) + "': no object of the scene is named";
  for (size_t i = 0; i < clicks.size(); ++i)
    line += (i ? ", '" : " '") + Printable(clicks[i]->name) + "' (line " + std::to_string(clicks[i]->line) + ")";
  return line;
}

}  // namespace

/// Whether standard output was closed at start. Its descriptor is then taken
/// by /dev/null, so that no file the run opens can land on it and receive
/// what is meant for standard output.
bool GuardClosedStdout() {
  if (fcntl(STDOUT_FILENO, F_GETFD) != -1) return false;
  int null;
  do null = open("/dev/null", O_WRONLY);  // a closed standard input takes the first
  while (null != -1 && null < STDOUT_FILENO);
  if (null > STDOUT_FILENO) close(null);
  return true;
}

int main(int argc, char** argv) {
  const bool stdoutClosed = GuardClosedStdout();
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
    auto read = ReadInputScript(*cl.scriptPath);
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
  ScriptPlayer* scriptPlayer = nullptr;
  if (cl.scriptPath) {
    auto player = std::make_unique<ScriptPlayer>(std::move(script), runtime.scene(), runtime.screen(), session.taps());
    scriptPlayer = player.get();
    session.SetDriver(std::move(player));
  }
  if (cl.bot)
    session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
  if (cl.headless) {
    session.RunHeadless(cl.frames, cl.frameTime);
  } else {
    runtime.RunWindowed(cl.frames);
  }

  // A screenshot that cannot be written has its one line from the engine.
  if (cl.screenshotPath && !runtime.SaveScreenshot(*cl.screenshotPath)) return 1;
  if (cl.reportPath && !WriteReport(*cl.reportPath, BuildReport(runtime, cl.frames), stdoutClosed)) {
    std::fprintf(stderr, "lanecutter: could not write the report to '%s'\n", Printable(*cl.reportPath).c_str());
    return 1;
  }
  if (scriptPlayer) {
    if (const auto unknown = scriptPlayer->UnknownClicks(); !unknown.empty()) {
      std::fprintf(stderr, "lanecutter: %s\n", UnknownClicksLine(*cl.scriptPath, unknown).c_str());
      return 2;
    }
  }
  return 0;
}
