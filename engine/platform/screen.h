// The screen the game draws on: its size in pixels (the window's drawable
// size, or the headless size) and how many of them make one of the
// window's points (2 on a high-density display, where the system shows
// everything twice its nominal size). The runtime provides it as a scene
// service and keeps it current when the window is resized.
#pragma once

namespace engine {

struct Screen {
  int width = 540;
  int height = 960;
  float pixelsPerPoint = 1;

  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace engine
