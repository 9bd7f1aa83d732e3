/*
 * Switches the shop preview between its two animations by firing a trigger on the animator, whose
 * controller has to know "idle" and "run". Without an animator both calls do nothing.
 */
#include "game/player/avatar_character.h"

#include "engine/anim/animator.h"

const engine::TypeInfo& AvatarCharacter::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<AvatarCharacter>("AvatarCharacter")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Idle", &AvatarCharacter::Idle)
                                           .Operation("Run", &AvatarCharacter::Run);
  return info;
}

void AvatarCharacter::Idle() {
  if (anima) anima->SetTrigger("idle");
}

void AvatarCharacter::Run() {
  if (anima) anima->SetTrigger("run");
}
