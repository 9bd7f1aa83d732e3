/*
 * Turns a signed number of seconds into floating text. SetText writes the sign, digits and colour,
 * while OnEnable puts the renderer on the UI layer when the object is switched on.
 */
#include "game/effects/add_time_effect.h"

#include <cstdlib>
#include <string>

#include "engine/render/text_mesh.h"

const engine::TypeInfo& AddTimeEffect::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<AddTimeEffect>("AddTimeEffect")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("SetText", &AddTimeEffect::SetText);
  return info;
}

void AddTimeEffect::OnEnable() {
  if (text) text->sortingLayerName = "UI";  // above the playfield
}

void AddTimeEffect::SetText(int time) {
  if (!textMes) return;
  // Widened before negating, so the smallest integer has a magnitude too.
  const long long magnitude = std::llabs(static_cast<long long>(time));
  textMes->text = std::string(time < 0 ? "-" : "").append(std::to_string(magnitude));
  // Zero gets the adding colour and no sign.
  textMes->color = time < 0 ? timeColorDelete : timeColorAdd;
}
