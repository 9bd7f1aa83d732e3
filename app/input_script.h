// Scripted input for headless runs: one command a line,
//   <frame> tap <x> <y>     a touch that begins at that frame (pixels from the top-left)
//   <frame> click <name>    press and release on the centre of the active UI object of that name
//   <frame> key <name>      a key pressed at that frame (Left, Right, A, D, Space, Escape,
//                           Enter, Backspace)
//   <frame> type <text>     the rest of the line typed into the focused text field
// '#' starts a comment; blank lines are skipped. Frames count from 1.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct ScriptCommand {
  enum class Kind { Tap, Click, Key, Type };
  int64_t frame = 0;
  Kind kind = Kind::Tap;
  float x = 0, y = 0;  // Tap
  std::string name;    // Click: scene-object name; Key: key name; Type: the text
};

/// The commands in frame order (stable for one frame), or the first bad
/// line's number and reason ("line 3: ...").
std::variant<std::vector<ScriptCommand>, std::string> ParseInputScript(const std::string& text);
