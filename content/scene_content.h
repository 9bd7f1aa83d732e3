// What the game scene keeps of its own making: the object templates that
// the pools copy from (the pools key on a template's address, so the
// templates live exactly as long as the scene object holding them) and the
// tuning the scene was built with.
#pragma once

#include <memory>
#include <vector>

#include "content/tuning.h"
#include "engine/scene/component.h"
#include "engine/scene/object_template.h"

namespace content {

class SceneContent : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  Tuning tuning;

  /// Keeps a template; the returned address stays valid for this component's life.
  const engine::ObjectTemplate* Add(engine::ObjectTemplate objectTemplate);
  const std::vector<std::unique_ptr<engine::ObjectTemplate>>& templates() const { return templates_; }

 private:
  std::vector<std::unique_ptr<engine::ObjectTemplate>> templates_;
};

}  // namespace content
