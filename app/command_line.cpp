/*
 * Turns the argument list into one CommandLine value, or into a message at the first argument that
 * cannot be used. A single pass from left to right fills the fields, and strict helpers refuse a
 * number with anything left over behind it. Rules about which options go together wait until the
 * pass is over, because options may stand in any order. The paths for the report, the screenshot
 * and the recording are tested here too, before a frame has run and without opening the files.
 */
#include "app/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/util/printable.h"

using engine::Printable;

namespace {

// T sets the range: the signed frame count and sizes can parse a minus sign and rely on the
// caller's own test, while the unsigned seed refuses one. A text like "12a" leaves 12 in `out` and
// still returns false, so `out` counts only after true.
template <class T>
bool ParseInteger(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

/// A frame time in seconds: checked after narrowing to float, where a huge
/// value turns infinite and a tiny one zero, and capped at one second.
bool ParseFrameTime(const std::string& text, float& out) {
  // strtod on an empty text stops where it began, which is also the end, so the test below would
  // take it for a complete 0.
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call would look like a failure.
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size()) return false;
  const float narrowed = static_cast<float>(v);
  // isfinite also catches "nan", which would pass both comparisons. 1e-60 is a fine double but
  // narrows to 0 and is refused here.
  if (!std::isfinite(narrowed) || narrowed <= 0 || narrowed > 1) return false;
  out = narrowed;
  return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  // For "540x960" the halves are "540" and "960". "x960" fails on its empty half, and "540x960x2"
  // on the rest "960x2".
  if (x == std::string::npos) return false;
  return ParseInteger(text.substr(0, x), width) && ParseInteger(text.substr(x + 1), height) && width > 0 &&
         height > 0 && width <= 16384 && height <= 16384;
}

/// A report path can be written when the file, or else its folder, is writable.
bool CanWrite(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p(path);
  // An existing file must itself be writable; its folder's permissions do not matter then.
  if (fs::exists(p, ec)) return !fs::is_directory(p, ec) && access(path.c_str(), W_OK) == 0;
  // A bare name such as "out.json" has no parent path, so the current directory is tested instead.
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  return fs::is_directory(folder, ec) && access(folder.c_str(), W_OK) == 0;
}

}  // namespace

// The defaults quoted here are plain text: a change to the initialisers in CommandLine has to be
// repeated by hand.
std::string UsageText() {
  return "Usage: lanecutter [options]\n"
         "Plays Lanecutter in a window, or headless for tests and tools.\n"
         "\n"
         "  --help               show this text and exit\n"
         "  --headless           run without a window or sound device\n"
         "  --frames N           run N frames, then exit (required with --headless)\n"
         "  --dt SECONDS         frame time of a headless run (default 1/60)\n"
         "  --seed N             seed of the random generator (default 1)\n"
         "  --size WxH           screen size in pixels (default 540x960)\n"
         "  --data-dir DIR       where the player's state is kept\n"
         "                       (default $XDG_DATA_HOME/lanecutter or ~/.local/share/lanecutter)\n"
         "  --report FILE|-      write a JSON report of the run at its end (- for standard output)\n"
         "  --screenshot FILE    headless: draw the frames offscreen and write the last one\n"
         "                       as a PNG picture\n"
         "  --script FILE        headless: play the input commands of FILE, one a line:\n"
         "                       <frame> tap <x> <y> | <frame> click <name> | <frame> key <name>\n"
         "  --bot                headless: the automatic player plays (with --script: in the\n"
         "                       frames without a script command)\n"
         "  --record FILE        write this run's replay to FILE at its end\n"
         "  --replay FILE        play the replay in FILE (in the window to watch it, or\n"
         "                       --headless: its frames, then the report)\n"
         "\n"
         "Keys in the window: Left/A turn the hero, Right/D/Space jump, Escape pauses\n"
         "and resumes, F11 switches full screen.\n";
}

// A repeated option overwrites its earlier value, so the last one counts.
std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Advances the loop's own index, so the value is not read again as an option. It takes
    // whatever comes next: in "--frames --bot" the text "--bot" becomes the value and fails as a
    // number.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (flag == "--help" || flag == "-h") {
      cl.help = true;
    } else if (flag == "--headless") {
      cl.headless = true;
    } else if (flag == "--frames") {
      if (!value(v)) return "--frames needs a value";
      if (!ParseInteger(v, cl.frames) || cl.frames <= 0) return "--frames needs a whole number above 0, not '" + Printable(v) + "'";
    } else if (flag == "--dt") {
      if (!value(v)) return "--dt needs a value";
      if (!ParseFrameTime(v, cl.frameTime))
        return "--dt needs a number of seconds above 0 and at most 1, not '" + Printable(v) + "'";
    } else if (flag == "--seed") {
      if (!value(v)) return "--seed needs a value";
      if (!ParseInteger(v, cl.seed)) return "--seed needs a whole number of 0 or more, not '" + Printable(v) + "'";
    } else if (flag == "--size") {
      if (!value(v)) return "--size needs a value";
      if (!ParseSize(v, cl.width, cl.height)) return "--size needs WIDTHxHEIGHT in pixels, not '" + Printable(v) + "'";
    } else if (flag == "--data-dir") {
      // An empty directory is refused because an empty dataDirectory stands for the default one.
      if (!value(v) || v.empty()) return "--data-dir needs a directory";
      cl.dataDirectory = v;
    } else if (flag == "--report") {
      if (!value(v) || v.empty()) return "--report needs a file name or -";
      if (v != "-" && !CanWrite(v)) return "--report cannot write to '" + Printable(v) + "'";
      cl.reportPath = v;
    } else if (flag == "--screenshot") {
      if (!value(v) || v.empty()) return "--screenshot needs a file name";
      if (!CanWrite(v)) return "--screenshot cannot write to '" + Printable(v) + "'";
      cl.screenshotPath = v;
    } else if (flag == "--script") {
      if (!value(v) || v.empty()) return "--script needs a file name";
      cl.scriptPath = v;
    } else if (flag == "--bot") {
      cl.bot = true;
    } else if (flag == "--replay") {
      if (!value(v) || v.empty()) return "--replay needs a file name";
      cl.replayPath = v;
    } else if (flag == "--record") {
      if (!value(v) || v.empty()) return "--record needs a file name";
      if (!CanWrite(v)) return "--record cannot write to '" + v + "'";
      cl.recordPath = v;
    } else {
      return "unknown option '" + Printable(flag) + "' (see --help)";
    }
  }
  // Reached only once every argument has parsed, so a bad option is reported even beside --help;
  // the combination rules below do not apply to it.
  if (cl.help) return cl;
  if (cl.replayPath && (cl.scriptPath || cl.bot || cl.recordPath))
    return "--replay plays what it recorded: no --script, --bot or --record with it";
  // An explicit --frames 0 was refused above, so 0 here means the option was not given. A replay
  // brings its own number of frames.
  if (cl.headless && cl.frames == 0 && !cl.replayPath) return "--headless needs --frames N";
  if (cl.screenshotPath && !cl.headless) return "--screenshot needs --headless";
  if (cl.scriptPath && !cl.headless) return "--script needs --headless";
  if (cl.bot && !cl.headless) return "--bot needs --headless";
  return cl;
}
