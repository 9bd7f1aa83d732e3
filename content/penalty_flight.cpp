#include "content/penalty_flight.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/scene/scene.h"
#include "game/fruit/fruit.h"

namespace content {

const engine::TypeInfo& PenaltyFlight::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<PenaltyFlight>("content.PenaltyFlight").Base(engine::Behaviour::Type());
  return info;
}

void PenaltyFlight::OnEnable() {
  // The pool places the number after switching it on; it is read at the
  // first late update, before the frame is drawn.
  pending_ = true;
  flying_ = false;
}

void PenaltyFlight::LateUpdate() {
  if (pending_) {
    pending_ = false;
    Begin();
    return;
  }
  if (!flying_) return;
  elapsed_ += scene().time().unscaledDeltaTime();
  const float t = std::min(elapsed_ / duration, 1.0f);
  // Leaves the bomb quickly and settles softly by the clock.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  transform().SetPosition(engine::Lerp(from_, to_, eased));
  flying_ = t < 1;
}

void PenaltyFlight::Begin() {
  // The exploding bomb is the one whose collider it switched off on going
  // off; bombs in flight keep theirs on. The first such, without a list.
  const engine::SceneObject* exploding = nullptr;
  scene().ForEachObjectOfType<Fruit>([&exploding](Fruit* piece) {
    const engine::SceneObject& bomb = piece->gameObject();
    const auto* collider = bomb.GetComponent<engine::CircleCollider2D>();
    if (!exploding && bomb.CompareTag("Boom") && collider && !collider->enabled()) exploding = &bomb;
  });
  if (!exploding) return;
  to_ = transform().position();
  from_ = exploding->transform().position();
  elapsed_ = 0;
  flying_ = true;
  transform().SetPosition(from_);
}

}  // namespace content
