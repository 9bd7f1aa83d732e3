#include "engine/render/text_mesh.h"

#include "engine/core/reflection_json.h"
#include "engine/scene/scene_object.h"

namespace engine {

const TypeInfo& TextMesh::Type() {
  static const TypeInfo info = TypeInfo::Describe<TextMesh>("engine.TextMesh")
                                   .Base(Component::Type())
                                   .Field("text", &TextMesh::text)
                                   .Field("fontSize", &TextMesh::fontSize)
                                   .Field("characterSize", &TextMesh::characterSize);
  return info;
}

const TypeInfo& MeshRenderer::Type() {
  static const TypeInfo info = TypeInfo::Describe<MeshRenderer>("engine.MeshRenderer").Base(Renderer::Type());
  return info;
}

void MeshRenderer::Draw(WorldDrawContext& context) {
  auto* mesh = gameObject().GetComponent<TextMesh>();
  if (!mesh || !context.fonts || mesh->text.empty()) return;
  const auto& texture = mesh->rendered().Get(*context.fonts, mesh->font, mesh->fontSize, mesh->text);
  if (!texture) return;
  // World units per texel, grown so that the lettering is not drawn smaller
  // than a UI text may be on a screen that shows the world small.
  const float designed = mesh->characterSize / 10;
  const float drawnPixels = static_cast<float>(mesh->fontSize) * designed * context.pixelsPerUnit;
  const float minimum = kMinimumTextPixels * context.pixelsPerPoint;
  const float unit = drawnPixels > 0 && drawnPixels < minimum ? designed * minimum / drawnPixels : designed;
  const Vec2 size{static_cast<float>(texture->width()) * unit, static_cast<float>(texture->height()) * unit};
  // The anchor offset is measured downwards; world y grows upwards.
  const Vec2 offset = AnchorOffset(mesh->anchor, size);
  const float left = offset.x, top = -offset.y;
  const Affine2D m = context.view * transform().LocalToWorld();
  context.sink.Draw(*texture, MapRect(m, left, top - size.y, left + size.x, top), {0, 0, 1, 1}, mesh->color);
}

}  // namespace engine
