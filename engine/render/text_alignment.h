// Placing a block of text by its alignment (the nine TextAnchor points).
#pragma once

#include "engine/core/math.h"
#include "engine/ui/immediate_gui.h"

namespace engine {

/// Offset of a box of `size` from its anchor point; y grows downwards, so
/// (0, 0) puts the box's top-left corner on the point.
inline Vec2 AnchorOffset(TextAnchor anchor, Vec2 size) {
  const int i = static_cast<int>(anchor);
  const float fx = static_cast<float>(i % 3) * 0.5f, fy = static_cast<float>(i / 3) * 0.5f;
  return {-size.x * fx, -size.y * fy};
}

/// Where a box of `size` goes inside `area` (pixels, y down) for an alignment.
inline Rect AlignInRect(Rect area, Vec2 size, TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  const float fx = static_cast<float>(i % 3) * 0.5f, fy = static_cast<float>(i / 3) * 0.5f;
  return {area.x + (area.width - size.x) * fx, area.y + (area.height - size.y) * fy, size.x, size.y};
}

}  // namespace engine
