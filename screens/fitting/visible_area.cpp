/*
 * Takes the camera first and then the screen from that camera's own scene, and hands back both
 * sizes together or nothing, so a caller has one result to test.
 */
#include "screens/fitting/visible_area.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

std::optional<VisibleArea> ReadVisibleArea(const char* user) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error(std::string(user) + ": there is no main camera to fit to");
    return std::nullopt;
  }
  const engine::Screen* screen = camera->scene().Service<engine::Screen>();
  // A scene without a screen service gets a default-made Screen, which then has to pass the same
  // size test as a real one.
  const engine::Screen size = screen ? *screen : engine::Screen{};
  if (size.width <= 0 || size.height <= 0) {
    engine::Log::Error(std::string(user) + ": the screen has no size to fit to");
    return std::nullopt;
  }
  return VisibleArea{camera->orthographicSize, static_cast<float>(size.width), static_cast<float>(size.height)};
}
