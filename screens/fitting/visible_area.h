// What the fitting components measure artwork against: the main camera's
// orthographic size (half the visible height in world units) and the
// screen's size in pixels.
#pragma once

#include <optional>

struct VisibleArea {
  float orthographicSize;  // o
  float screenWidth;       // W
  float screenHeight;      // H
};

/// The main camera's size and the screen it draws on; nothing, with an
/// error line naming `user`, when there is no main camera or the screen is
/// empty.
std::optional<VisibleArea> ReadVisibleArea(const char* user);
