#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection_json.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& Image::Type() {
  static const TypeInfo info = TypeInfo::Describe<Image>("engine.Image")
                                   .Base(Graphic::Type())
                                   .Field("preserveAspect", &Image::preserveAspect);
  return info;
}

void Image::DrawGraphic(UiDrawContext& context) {
  Rect r = rectTransform().screenRect();
  const Texture* texture = &context.white;
  Rect uv{0, 0, 1, 1};
  float aspect = 0;
  if (sprite && sprite->texture) {
    texture = sprite->texture.get();
    uv = sprite->uv();
    aspect = sprite->rect.height > 0 ? sprite->rect.width / sprite->rect.height : 0;
  } else if (material.mainTexture) {
    texture = material.mainTexture.get();
    aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
  }
  if (preserveAspect && aspect > 0 && r.height > 0) {
    const float fitW = std::min(r.width, r.height * aspect), fitH = fitW / aspect;
    r = {r.x + (r.width - fitW) / 2, r.y + (r.height - fitH) / 2, fitW, fitH};
  }
  // Edges on whole pixels: images that meet (the slices of a panel) share
  // their edge pixel exactly instead of each covering part of it, which
  // showed as seams at scales that put the edge between pixels.
  const float left = std::round(r.x), right = std::round(r.x + r.width);
  const float bottom = std::round(r.y), top = std::round(r.y + r.height);
  context.sink.Draw(*texture, MapRect(Affine2D{}, left, top, right, bottom), uv, drawColor());
}

}  // namespace engine
