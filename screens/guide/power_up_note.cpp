/*
 * Passes the kind of a slashed item on to the scene's guide, which is looked up at the first slash
 * and then remembered; in a scene without a guide the slash has no effect here.
 */
#include "screens/guide/power_up_note.h"

#include "engine/scene/scene.h"
#include "screens/guide/first_game_guide.h"

const engine::TypeInfo& PowerUpNote::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<PowerUpNote>("PowerUpNote")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Slashed", &PowerUpNote::Slashed);
  return info;
}

void PowerUpNote::Slashed() {
  if (!guide_) guide_ = scene().FindObjectOfType<FirstGameGuide>();
  if (FirstGameGuide* guide = guide_.Get()) guide->PowerUpSlashed(kind);
}
