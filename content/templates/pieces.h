// The thrown pieces: at least six fruits, each with its split effect; the
// bomb with its explosion; the three power-up items (freeze, frenzy, double
// score). Every piece carries a Fruit, a circle collider on the pieces'
// physics layer and its tag: "Fruit" for fruits and items, "Boom" for bombs.
#pragma once

#include <vector>

#include "engine/scene/object_template.h"

namespace content {

class ArtLibrary;
class SceneContent;
struct EffectTemplates;
struct EffectsTuning;

struct PieceTemplates {
  std::vector<const engine::ObjectTemplate*> fruits;
  std::vector<const engine::ObjectTemplate*> bombs;
  std::vector<const engine::ObjectTemplate*> items;  // freeze, frenzy, double score
  std::vector<const engine::ObjectTemplate*> cracks;  // each fruit's split effect, in the order of fruits
};

PieceTemplates MakePieceTemplates(SceneContent& content, const ArtLibrary& art, const EffectTemplates& effects,
                                  const EffectsTuning& tuning);

}  // namespace content
