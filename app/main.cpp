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
#include "run/game_session.h"
#include "run/lanecutter_description.h"
#include "app/input_script.h"
#include "app/page_hooks.h"
#include "replay_format/content_version.h"
#include "replay_format/replay.h"
#include "replay/replay_recorder.h"
#include "replay/replay_run.h"
#include "replay/replay_watch.h"
#include "app/report.h"
#include "app/script_player.h"
#include "app/script_then_bot.h"
#include "content/game_scene.h"
#include "content/screens/home_pictures.h"
#include "content/services_settings_reader.h"
#include "engine/core/log.h"
#include "engine/io/asset_root.h"
#include "engine/io/config_directory.h"
#include "engine/io/data_directory.h"
#include "engine/platform/sdl_window.h"
#include "engine/runtime/runtime.h"
#include "engine/util/printable.h"
#include "files/outside_file.h"
#include "services/sdk/backend_choice.h"
#include "services/sdk/device_id.h"

using engine::Printable;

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

/// The line of a run whose frames cannot be drawn; the program's exit code.
int CannotDraw(bool headless) {
  std::fprintf(stderr, "lanecutter: %s\n",
               headless ? "cannot draw offscreen frames" : "cannot open the window (is a display available?)");
  return 1;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

/// Plays a replay file in the window or headless; the program's exit code.
int PlayReplay(const CommandLine& cl, const engine::ApplicationDescription& application, bool stdoutClosed) {
  const files::FileRead file = files::ReadOutsideFile(*cl.replayPath, LocalReplayLimits().maxFileBytes);
  if (!file.ok()) {
    std::fprintf(stderr, "lanecutter: cannot read the replay '%s': it %s\n", Printable(*cl.replayPath).c_str(),
                 file.reason.c_str());
    return 2;
  }
  auto decoded = DecodeReplay(file.bytes, LocalReplayLimits());
  if (auto* refusal = std::get_if<ReplayRefusal>(&decoded)) {
    std::fprintf(stderr, "lanecutter: replay '%s' refused, %s\n", cl.replayPath->c_str(), refusal->reason.c_str());
    return 2;
  }
  const Replay& replay = std::get<Replay>(decoded);
  if (replay.contentVersion != ContentVersion()) {
    std::fprintf(stderr,
                 "lanecutter: replay '%s' was recorded with other game content (version %016llx, this game is "
                 "%016llx) and would not play the same\n",
                 cl.replayPath->c_str(), static_cast<unsigned long long>(replay.contentVersion),
                 static_cast<unsigned long long>(ContentVersion()));
    return 2;
  }
  ReplayRun run(replay,
                !cl.headless        ? engine::Presentation::Window
                : cl.screenshotPath ? engine::Presentation::Offscreen
                                    : engine::Presentation::None,
                application);
  if (!run.ok()) return CannotDraw(cl.headless);
  if (cl.headless) {
    if (cl.screenshotPath) run.runtime().DrawOnlyLastOf(static_cast<int64_t>(replay.frames.size()));
    run.RunHeadless();
  } else {
    run.RunWindowed();
    if (engine::SdlWindow* window = run.runtime().window()) window->LeaveToExit();
  }
  if (cl.screenshotPath && !run.runtime().SaveScreenshot(*cl.screenshotPath)) return 1;
  if (cl.reportPath && !WriteReport(*cl.reportPath, BuildReport(run.runtime(), run.framesPlayed()), stdoutClosed)) {
    std::fprintf(stderr, "lanecutter: could not write the report to '%s'\n", Printable(*cl.reportPath).c_str());
    return 1;
  }
  return 0;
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
  const engine::ApplicationDescription application = LanecutterDescription();
  engine::SetAssetRoot(engine::FindAssetRoot(application));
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
  if (cl.replayPath) return PlayReplay(cl, application, stdoutClosed);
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
  options.application = application;
  options.seed = cl.seed;
  options.headless = cl.headless;
  options.dataDirectory = engine::DataDirectory(application, cl.dataDirectory);  // the game names its folder
  options.width = cl.width;
  options.height = cl.height;
  // Plain headless runs draw nothing, so that tests and tools stay fast.
  options.presentation = !cl.headless           ? engine::Presentation::Window
                         : cl.screenshotPath     ? engine::Presentation::Offscreen
                                                 : engine::Presentation::None;
  options.firstPictures = [] { return content::HomeFirstPictures(engine::AssetRoot()); };
  engine::Runtime runtime(options);
  // A window goes on opening while the scene loads: it is waited for below.
  if (cl.headless && !runtime.ok()) return CannotDraw(true);
  // The player's own settings files (services.json) are read from here.
  engine::ConfigDirectory config{*engine::UserConfigDirectory(application)};
  runtime.scene().Provide(&config);
  // The game backend comes before the scene: its login subscribes as the scene
  // loads. Its setting is read as the scene reads the services' settings,
  // which reports any problem of the file.
  std::vector<std::string> reportedByTheScene;
  const std::string backendSetting =
      content::LoadServicesSettings(config.path / "services.json", reportedByTheScene).backend;
  // A headless run on a fresh data directory is the device its seed makes, so
  // that it gives the same report wherever it runs (services/sdk/device_id.h).
  if (cl.headless) sdk::SeededDeviceId(runtime.prefs(), cl.seed);
  sdk::ProvidedBackend backend(runtime.scene(), sdk::MakeBackendSdk(backendSetting, *options.dataDirectory,
                                                                    runtime.web(), runtime.prefs()));
  // The leaderboard's watch buttons play entries' replays over the screens.
  ReplayWatch replayWatch(runtime.scene(), *options.dataDirectory);
  runtime.scene().Provide<ReplayViewer>(&replayWatch);
  // Every game records itself; the best game's replay is kept for the score post.
  ReplayRecorder recorder(runtime, cl.seed, cl.recordPath.has_value());
  GameSession session(runtime, BuildGameScene);
  auto scriptDriver = cl.scriptPath ? std::make_unique<ScriptPlayer>(std::move(script), runtime.scene(),
                                                                     runtime.screen(), session.taps())
                                    : nullptr;
  ScriptPlayer* const scriptPlayer = scriptDriver.get();  // asked for bad clicks at the end
  auto botPlayer = cl.bot ? std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()) : nullptr;
  if (scriptDriver && botPlayer)
    session.SetDriver(std::make_unique<ScriptThenBot>(std::move(scriptDriver), std::move(botPlayer)));
  else if (scriptDriver)
    session.SetDriver(std::move(scriptDriver));
  else if (botPlayer)
    session.SetDriver(std::move(botPlayer));
  if (!runtime.ok()) return CannotDraw(cl.headless);
  if (cl.headless) {
    if (cl.screenshotPath) runtime.DrawOnlyLastOf(cl.frames);
    session.RunHeadless(cl.frames, cl.frameTime);
  } else {
    ExposeToPage(runtime, session);
    runtime.RunWindowed(cl.frames);
    if (engine::SdlWindow* window = runtime.window()) window->LeaveToExit();
  }

  if (cl.recordPath) {
    // What the program records it plays: the run is read back as --replay
    // reads it before it is kept.
    const std::string recording = EncodeReplay(recorder.Current());
    const auto readBack = DecodeReplay(recording, LocalReplayLimits());
    if (const auto* refusal = std::get_if<ReplayRefusal>(&readBack)) {
      std::fprintf(stderr, "lanecutter: the run's replay would not play back (%s: %s); '%s' is not written\n",
                   ReplayErrorName(refusal->error), refusal->reason.c_str(), Printable(*cl.recordPath).c_str());
      return 1;
    }
    if (!WriteFile(*cl.recordPath, recording)) {
      std::fprintf(stderr, "lanecutter: could not write the replay to '%s'\n", Printable(*cl.recordPath).c_str());
      return 1;
    }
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
