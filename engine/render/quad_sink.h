// Where drawing goes: textured, coloured quads in screen pixels. The SDL
// geometry batch is the real one; tests record quads to check what is drawn.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class FontLibrary;

/// Corners in pixels from the screen's top-left: the texture's top-left,
/// top-right, bottom-right and bottom-left.
using Quad = std::array<Vec2, 4>;

class QuadSink {
 public:
  virtual ~QuadSink() = default;
  /// `uv` in texture coordinates (0..1 from the top-left).
  virtual void Draw(const Texture& texture, const Quad& corners, Rect uv, Color color) = 0;
};

/// What a world renderer needs to draw itself.
struct WorldDrawContext {
  Affine2D view;             // world units to screen pixels
  float pixelsPerUnit = 1;   // screen pixels per world unit
  QuadSink& sink;
  FontLibrary* fonts = nullptr;
  float pixelsPerPoint = 1;  // the screen's
};

/// The four corners of a rectangle of local space, mapped by `m`.
inline Quad MapRect(const Affine2D& m, float left, float bottom, float right, float top) {
  return {m.Apply({left, top}), m.Apply({right, top}), m.Apply({right, bottom}), m.Apply({left, bottom})};
}

}  // namespace engine
