// Which graphics hide part of a given one on screen: those drawn after it,
// visible, whose rectangles overlap its own. For tests that a text or a
// picture can be seen where it appears.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace testing_support {

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// "Parent/Name" of each graphic covering `target`, in draw order; "(not
/// drawn)" when the target itself does not draw.
inline std::vector<std::string> GraphicsCovering(const engine::Scene& scene, engine::Graphic& target) {
  engine::GraphicsScratch scratch;
  const std::vector<engine::Graphic*>& order = engine::GraphicsInDrawOrder(scene, scratch);
  const auto at = std::find(order.begin(), order.end(), &target);
  if (at == order.end()) return {"(not drawn)"};
  const engine::Rect area = target.rectTransform().screenRect();
  std::vector<std::string> covering;
  for (auto it = at + 1; it != order.end(); ++it) {
    engine::Graphic& graphic = **it;
    if (graphic.drawColor().a <= 0 || !Overlap(area, graphic.rectTransform().screenRect())) continue;
    const engine::SceneObject* parent = graphic.gameObject().parent();
    covering.push_back((parent ? parent->name() + "/" : "") + graphic.gameObject().name());
  }
  return covering;
}

}  // namespace testing_support
