// The orthographic camera: it looks at its transform's position, and its size
// is half the visible height in world units. The main camera is the first
// active camera tagged "MainCamera".
//
// A camera may frame a field of a fixed shape (`fieldAspect`, width over
// height): the field, orthographicSize high, always shows whole and centred.
// On a screen narrower than the field the camera shows more height so that
// the field's width fits; on a wider one it shows more width. What lies
// beyond the field is margin: the world pass draws only the back sorting
// layer there, so what happens in the field stays the same on every screen.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct Screen;

class Camera : public Behaviour {
  ENGINE_REFLECTED
 public:
  float orthographicSize = 5;
  /// Width over height of the framed field; 0 frames the whole screen.
  float fieldAspect = 0;
  Color backgroundColor = Color::Rgba8(25, 28, 38);

  static Camera* main();

  /// Half the visible height and width in world units, for the current screen.
  float HalfHeight() const;
  float HalfWidth() const;
  /// Half the field's width in world units: the visible half width when no
  /// field is framed.
  float FieldHalfWidth() const;
  /// The field's rectangle in pixels from the top-left of the screen (the
  /// whole screen when no field is framed), on the current screen or `screen`.
  Rect FieldRect() const;
  Rect FieldRect(const Screen& screen) const;
  /// World point to pixels from the top-left of the screen, and back.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 pixels) const;
  /// World units per pixel, and pixels per world unit, at the current screen size.
  float UnitsPerPixel() const;
  float PixelsPerUnit() const;
  float PixelsPerUnit(const Screen& screen) const;

 private:
  const Screen& CurrentScreen() const;
  float HalfHeight(const Screen& screen) const;
};

}  // namespace engine
