#include "engine/render/camera.h"

#include "engine/core/reflection_json.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"

namespace engine {

const TypeInfo& Camera::Type() {
  static const TypeInfo info = TypeInfo::Describe<Camera>("engine.Camera")
                                   .Base(Behaviour::Type())
                                   .Field("orthographicSize", &Camera::orthographicSize);
  return info;
}

Camera* Camera::main() {
  Scene* scene = Scene::CurrentOrNull();
  if (!scene) return nullptr;
  // Walked in place rather than through a list of tagged objects: many
  // objects ask for it every frame, and a frame should allocate nothing.
  Camera* found = nullptr;
  scene->ForEachObjectOfType<Camera>([&found](Camera* c) {
    if (!found && c->enabled() && c->gameObject().CompareTag("MainCamera")) found = c;
  });
  return found;
}

const Screen& Camera::CurrentScreen() const {
  static const Screen fallback;
  const Screen* s = scene().Service<Screen>();
  return s ? *s : fallback;
}

float Camera::HalfWidth() const { return orthographicSize * CurrentScreen().aspect(); }

float Camera::UnitsPerPixel() const {
  const Screen& s = CurrentScreen();
  return s.height > 0 ? 2 * orthographicSize / static_cast<float>(s.height) : 0;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Screen& s = CurrentScreen();
  const Vec3 eye = transform().position();
  const float pixelsPerUnit = static_cast<float>(s.height) / (2 * orthographicSize);
  return {s.width / 2.0f + (world.x - eye.x) * pixelsPerUnit, s.height / 2.0f - (world.y - eye.y) * pixelsPerUnit};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 pixels) const {
  const Screen& s = CurrentScreen();
  const Vec3 eye = transform().position();
  const float unitsPerPixel = UnitsPerPixel();
  return {eye.x + (pixels.x - s.width / 2.0f) * unitsPerPixel, eye.y - (pixels.y - s.height / 2.0f) * unitsPerPixel, 0};
}

}  // namespace engine
