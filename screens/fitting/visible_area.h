// What the fitting components measure artwork against: the half extents, in
// world units, of what the main camera shows on the current screen (the
// view), and of the field it frames (the same as the view when it frames
// none).
#pragma once

#include <optional>

struct VisibleArea {
  struct Extent {
    float halfWidth;
    float halfHeight;
  };
  Extent view;
  Extent field;
};

/// The main camera's view and field on the current screen; nothing, with an
/// error line naming `user`, when there is no main camera or the screen is
/// empty.
std::optional<VisibleArea> ReadVisibleArea(const char* user);
