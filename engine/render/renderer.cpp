/*
 * Describes Renderer's base and sorting fields for reflection, once, on the first call. The fields
 * are inherited from WorldDrawable, so their member pointers are cast to Renderer's.
 */
#include "engine/render/renderer.h"

#include "engine/core/reflection_json.h"

namespace engine {

const TypeInfo& Renderer::Type() {
  static const TypeInfo info = TypeInfo::Describe<Renderer>("engine.Renderer")
                                   .Base(Component::Type())
                                   .Field("sortingLayerName", static_cast<std::string Renderer::*>(&Renderer::sortingLayerName))
                                   .Field("sortingOrder", static_cast<int Renderer::*>(&Renderer::sortingOrder));
  return info;
}

}  // namespace engine
