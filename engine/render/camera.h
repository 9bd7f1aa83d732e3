// The orthographic camera: it looks at its transform's position, and its size
// is half the visible height in world units. The main camera is the first
// active camera tagged "MainCamera".
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct Screen;

class Camera : public Behaviour {
  ENGINE_REFLECTED
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::Rgba8(25, 28, 38);

  static Camera* main();

  /// Half the visible width in world units, for the current screen.
  float HalfWidth() const;
  /// World point to pixels from the top-left of the screen, and back.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 pixels) const;
  /// World units per pixel at the current screen size.
  float UnitsPerPixel() const;

 private:
  const Screen& CurrentScreen() const;
};

}  // namespace engine
