/*
 * Turns the text of an input script into commands ordered by frame, or into a message about the
 * first bad line. The reader fetches the file within the size limit, refuses NUL bytes and hands
 * the text to the parser, whose "line N: ..." message it completes with the file's name. The
 * parser checks the frame number first, then the command word, then that command's arguments, and
 * sorts only after all lines have passed.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/util/printable.h"
#include "files/outside_file.h"
#include "run/desktop_keys.h"

using engine::Printable;

namespace {

bool ParseFrame(const std::string& text, int64_t& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out > 0;
}

bool ParseCoordinate(const std::string& text, float& out) {
  // There is no upper limit tied to the screen size here; only negative, infinite and "nan" values
  // are refused.
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The empty text needs its own test, since strtod then stops at the end without having read a
  // number.
  if (text.empty() || end != text.c_str() + text.size()) return false;
  // Checked as the float it becomes: a huge value narrows to infinity.
  const float narrowed = static_cast<float>(v);
  if (!std::isfinite(narrowed) || narrowed < 0) return false;
  out = narrowed;
  return true;
}

}  // namespace

std::variant<std::vector<ScriptCommand>, std::string> ParseInputScript(const std::string& text) {
  std::vector<ScriptCommand> commands;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream lines(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                               ? text.substr(kByteOrderMark.size())
                               : text);
  std::string line;
  // Blank and comment lines are counted too, so the number in a message matches the one an editor
  // shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    // The cut comes before the command is known, so a click name or a typed text cannot contain
    // '#' either.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) { return "line " + std::to_string(number) + ": " + why; };

    ScriptCommand c;
    // Sorting moves commands away from their place in the file, so each keeps its line number for
    // later messages.
    c.line = number;
    if (!ParseFrame(w[0], c.frame)) return fail(std::string("'") + Printable(w[0]) + "' is not a frame number (1 or more)");
    if (w.size() < 2) return fail("a command (tap, click, key, type or drag) is missing");
    if (w[1] == "tap") {
      if (w.size() != 4 || !ParseCoordinate(w[2], c.x) || !ParseCoordinate(w[3], c.y))
        return fail("tap needs two pixel coordinates: <frame> tap <x> <y>");
      c.kind = ScriptCommand::Kind::Tap;
    } else if (w[1] == "drag") {
      if (w.size() != 6 || !ParseCoordinate(w[2], c.x) || !ParseCoordinate(w[3], c.y) ||
          !ParseCoordinate(w[4], c.toX) || !ParseCoordinate(w[5], c.toY))
        return fail("drag needs four pixel coordinates: <frame> drag <x1> <y1> <x2> <y2>");
      c.kind = ScriptCommand::Kind::Drag;
    } else if (w[1] == "click") {
      // Words are split at blanks, so an object whose name contains a space cannot be named here.
      if (w.size() != 3) return fail("click needs one scene-object name: <frame> click <name>");
      c.kind = ScriptCommand::Kind::Click;
      c.name = w[2];
    } else if (w[1] == "key") {
      if (w.size() != 3 || ScriptKeyNamed(w[2]) == engine::Key::Unknown)
        return fail("key needs one of Left, Right, A, D, Space, Escape, Enter, Backspace");
      c.kind = ScriptCommand::Kind::Key;
      c.name = w[2];
    } else if (w[1] == "type") {
      // The text is the rest of the line after one separating space, kept as
      // written but for the blanks that end it (a CRLF file's '\r' among them);
      // a text of blanks alone is no text.
      const size_t at = line.find("type") + 4;
      // The frame word is digits alone by now, so the first "type" found is the command itself. In
      // "12 type  hi" `at` is 7 and the text starts at 8, keeping the second space. With nothing
      // after the word, at + 1 would lie beyond the end and substr would throw.
      c.name = at < line.size() ? line.substr(at + 1) : std::string();
      // When only blanks are left, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // whole text is erased.
      c.name.erase(c.name.find_last_not_of(" \t\r") + 1);
      if (c.name.empty()) return fail("type needs the text to type: <frame> type <text>");
      c.kind = ScriptCommand::Kind::Type;
    } else {
      return fail("unknown command '" + Printable(w[1]) + "' (tap, click, key, type or drag)");
    }
    commands.push_back(std::move(c));
  }
  std::stable_sort(commands.begin(), commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
  return commands;
}

std::variant<std::vector<ScriptCommand>, std::string> ReadInputScript(const std::string& path) {
  const std::string shown = "the script '" + Printable(path) + "'";
  const files::FileRead read = files::ReadOutsideFile(path, kMaxScriptBytes);
  if (read.status == files::FileRead::Status::Missing || read.status == files::FileRead::Status::Failed)
    return "cannot read " + shown;
  // The reason is worded to follow the file's name as the rest of the sentence.
  if (!read.ok()) return shown + " " + read.reason;
  const std::string& text = read.bytes;
  if (const size_t nul = text.find('\0'); nul != std::string::npos)
    return shown + " holds a NUL byte on line " +
           std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n')) +
           " (it is not a text file)";
  auto parsed = ParseInputScript(text);
  if (auto* error = std::get_if<std::string>(&parsed)) return "script '" + Printable(path) + "', " + *error;
  return parsed;
}
