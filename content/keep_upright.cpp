/*
 * Zeroes the z angle of the object's world rotation on enabling and at each late update, leaving x
 * and y alone.
 */
#include "content/keep_upright.h"

#include "engine/scene/scene_object.h"

namespace content {

const engine::TypeInfo& KeepUpright::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<KeepUpright>("content.KeepUpright").Base(engine::Behaviour::Type());
  return info;
}

void KeepUpright::Level() {
  engine::Vec3 angles = transform().eulerAngles();
  angles.z = 0;
  transform().SetEulerAngles(angles);
}

}  // namespace content
