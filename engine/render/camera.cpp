/*
 * Fits an orthographic view to a screen and converts between world units and pixels. HalfHeight
 * adapts the view to the screen's aspect; the scale, the field's rectangle and the point
 * conversions are worked out from it at each call. No result is kept, so a changed screen or
 * camera size counts from the next call.
 */
#include "engine/render/camera.h"

#include "engine/core/reflection_json.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"

namespace engine {

const TypeInfo& Camera::Type() {
  static const TypeInfo info = TypeInfo::Describe<Camera>("engine.Camera")
                                   .Base(Behaviour::Type())
                                   .Field("orthographicSize", &Camera::orthographicSize)
                                   .Field("fieldAspect", &Camera::fieldAspect);
  return info;
}

Camera* Camera::main() {
  Scene* scene = Scene::CurrentOrNull();
  if (!scene) return nullptr;
  // Walked in place rather than through a list of tagged objects: many
  // objects ask for it every frame, and a frame should allocate nothing.
  Camera* found = nullptr;
  // The callback cannot end the walk, so testing found keeps the first match when several cameras
  // carry the tag.
  scene->ForEachObjectOfType<Camera>([&found](Camera* c) {
    if (!found && c->enabled() && c->gameObject().CompareTag("MainCamera")) found = c;
  });
  return found;
}

// The static fallback outlives the call, so a scene without a Screen service still gets a valid
// reference.
const Screen& Camera::CurrentScreen() const {
  static const Screen fallback;
  const Screen* s = scene().Service<Screen>();
  return s ? *s : fallback;
}

float Camera::HalfHeight(const Screen& screen) const {
  const float aspect = screen.aspect();
  if (fieldAspect <= 0 || aspect >= fieldAspect) return orthographicSize;
  // For size 5 and field aspect 1.5 on a screen of aspect 0.75, this gives 5 * 1.5 / 0.75 = 10;
  // the half width is then 7.5, exactly the field's.
  return orthographicSize * fieldAspect / aspect;
}

float Camera::HalfHeight() const { return HalfHeight(CurrentScreen()); }

float Camera::HalfWidth() const { return HalfHeight() * CurrentScreen().aspect(); }

float Camera::FieldHalfWidth() const { return fieldAspect > 0 ? orthographicSize * fieldAspect : HalfWidth(); }

Rect Camera::FieldRect(const Screen& screen) const {
  if (fieldAspect <= 0) return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  // The same camera on 600 by 800 pixels has 800 / 20 = 40 pixels per unit: a field of 600 by 400
  // at (0, 200).
  const float ppu = PixelsPerUnit(screen);
  const float width = 2 * orthographicSize * fieldAspect * ppu, height = 2 * orthographicSize * ppu;
  return {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
}

Rect Camera::FieldRect() const { return FieldRect(CurrentScreen()); }

float Camera::PixelsPerUnit(const Screen& screen) const {
  const float halfHeight = HalfHeight(screen);
  return halfHeight > 0 ? static_cast<float>(screen.height) / (2 * halfHeight) : 0;
}

float Camera::PixelsPerUnit() const { return PixelsPerUnit(CurrentScreen()); }

float Camera::UnitsPerPixel() const {
  const Screen& s = CurrentScreen();
  return s.height > 0 ? 2 * HalfHeight() / static_cast<float>(s.height) : 0;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Screen& s = CurrentScreen();
  const Vec3 eye = transform().position();
  const float pixelsPerUnit = PixelsPerUnit();
  // Screen y runs down while world y runs up, hence the minus sign here and in ScreenToWorldPoint.
  return {s.width / 2.0f + (world.x - eye.x) * pixelsPerUnit, s.height / 2.0f - (world.y - eye.y) * pixelsPerUnit};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 pixels) const {
  const Screen& s = CurrentScreen();
  const Vec3 eye = transform().position();
  const float unitsPerPixel = UnitsPerPixel();
  return {eye.x + (pixels.x - s.width / 2.0f) * unitsPerPixel, eye.y - (pixels.y - s.height / 2.0f) * unitsPerPixel, 0};
}

}  // namespace engine
