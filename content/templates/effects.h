// The short-lived effect templates: the fruit splash (coloured droplets and
// a crunch), the landing's combo call-outs by fruits per jump, the hero's
// slash trail and the added-time number.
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
  /// The call-out of each fruit-count tier, in rising order of hits.
  std::vector<EffectComboFruit> callouts;
  const engine::ObjectTemplate* trail = nullptr;
  const engine::ObjectTemplate* addTime = nullptr;
};

/// `fanWidth` is the width of the hero's ray fan, which the slash trail covers.
EffectTemplates MakeEffectTemplates(SceneContent& content, const ArtLibrary& art, const EffectsTuning& tuning,
                                    float fanWidth);

}  // namespace content
