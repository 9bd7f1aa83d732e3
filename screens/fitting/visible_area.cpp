/*
 * Takes the half extents from the main camera after checking that there is a camera and that the
 * screen has a size; callers must test the result before using it.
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
  // Without a screen service the size check is skipped and the camera's figures are taken as they
  // are.
  const engine::Screen* screen = camera->scene().Service<engine::Screen>();
  if (screen && (screen->width <= 0 || screen->height <= 0)) {
    engine::Log::Error(std::string(user) + ": the screen has no size to fit to");
    return std::nullopt;
  }
  return VisibleArea{{camera->HalfWidth(), camera->HalfHeight()}, {camera->FieldHalfWidth(), camera->orthographicSize}};
}
