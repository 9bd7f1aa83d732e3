// The keys the engine knows, independent of any platform's key codes.
#pragma once

namespace engine {

enum class Key {
  Unknown, Left, Right, Up, Down, Space, Escape, Return, Backspace, Tab, Delete, Home, End,
  A, D, S, W, P, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  // The platform's paste chord (Ctrl+V, Shift+Insert).
  Paste,
  Count
};

}  // namespace engine
