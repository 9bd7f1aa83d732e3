// Scripted input for headless runs: one command a line,
//   <frame> tap <x> <y>     a touch that begins at that frame (pixels from the top-left)
//   <frame> click <name>    press and release on the centre of the active UI object of that name
//   <frame> key <name>      a key pressed at that frame (Left, Right, A, D, Space, Escape,
//                           Enter, Backspace)
//   <frame> type <text>     the rest of the line typed into the focused text field
//   <frame> drag <x1> <y1> <x2> <y2>
//                           a touch pressed at that frame at (x1, y1), moved in even steps
//                           over the next kDragFrames frames to (x2, y2) and lifted there
// '#' starts a comment; blank lines are skipped. Frames count from 1. A
// UTF-8 byte-order mark at the start is skipped; a script that is not a
// regular text (a directory, a NUL byte, more than 16 MiB) is refused.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct ScriptCommand {
  enum class Kind { Tap, Click, Key, Type, Drag };
  int64_t frame = 0;
  Kind kind = Kind::Tap;
  float x = 0, y = 0;    // Tap; Drag: where it presses
  float toX = 0, toY = 0;  // Drag: where it lifts
  std::string name;    // Click: scene-object name; Key: key name; Type: the text
  int line = 0;        // where it stands in the script, for messages
};

/// The commands in frame order (stable for one frame), or the first bad
/// line's number and reason ("line 3: ...").
std::variant<std::vector<ScriptCommand>, std::string> ParseInputScript(const std::string& text);

/// The frames a scripted drag moves over, a sixth of a second at 60 frames a second.
constexpr int kDragFrames = 10;

/// The largest script read.
constexpr size_t kMaxScriptBytes = 16u << 20;

/// Reads and parses the script file at `path`; the reason, naming the file,
/// when it cannot be played.
std::variant<std::vector<ScriptCommand>, std::string> ReadInputScript(const std::string& path);
