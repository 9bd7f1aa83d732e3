// The floating number of seconds added to or taken from the game clock:
// "-10" in the removal colour for a bomb's penalty, "10" in the adding
// colour for a bonus. A pooled object.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
class TextMesh;
}  // namespace engine

class AddTimeEffect : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::MeshRenderer> text;
  engine::Ref<engine::TextMesh> textMes;
  engine::Color timeColorAdd = engine::Color::Rgba8(120, 255, 120);
  engine::Color timeColorDelete = engine::Color::Rgba8(255, 80, 80);

  void SetText(int time);

 protected:
  void OnEnable() override;
};
