// The short-lived effect templates: the fruit splash (coloured droplets and
// a crunch), the combo pictures by fruits per jump, the hero's slash trail,
// the added-time number and the sparkle burst of a fruit-count combo.
#pragma once

#include <vector>

#include "engine/scene/object_template.h"
#include "game/effects/fruit_crack.h"

namespace content {

class ArtLibrary;
class SceneContent;
struct EffectsTuning;

struct EffectTemplates {
  const engine::ObjectTemplate* splash = nullptr;
  std::vector<EffectComboFruit> comboPictures;  // rising hit
  const engine::ObjectTemplate* trail = nullptr;
  const engine::ObjectTemplate* addTime = nullptr;
  const engine::ObjectTemplate* comboBurst = nullptr;
};

/// `fanWidth` is the width of the hero's ray fan, which the slash trail covers.
EffectTemplates MakeEffectTemplates(SceneContent& content, const ArtLibrary& art, const EffectsTuning& tuning,
                                    float fanWidth);

}  // namespace content
