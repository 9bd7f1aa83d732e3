/*
 * Turns the preview's two poses into the animator triggers "idle" and "run", which the character's
 * animator controller has to define under those names; without an animator both calls do nothing.
 */
#include "game/player/avata_character.h"

#include "engine/anim/animator.h"

const engine::TypeInfo& AvataCharacter::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<AvataCharacter>("AvataCharacter")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Idle", &AvataCharacter::Idle)
                                           .Operation("Run", &AvataCharacter::Run);
  return info;
}

void AvataCharacter::Idle() {
  if (anima) anima->SetTrigger("idle");
}

void AvataCharacter::Run() {
  if (anima) anima->SetTrigger("run");
}
