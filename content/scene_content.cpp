/*
 * Keeps each added template in its own heap allocation, so an address handed out stays valid when
 * the vector grows and moves its pointers.
 */
#include "content/scene_content.h"

namespace content {

const engine::TypeInfo& SceneContent::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<SceneContent>("content.SceneContent").Base(engine::Behaviour::Type());
  return info;
}

const engine::ObjectTemplate* SceneContent::Add(engine::ObjectTemplate objectTemplate) {
  templates_.push_back(std::make_unique<engine::ObjectTemplate>(std::move(objectTemplate)));
  return templates_.back().get();
}

}  // namespace content
