/*
 * Show starts a flight on the next number in the ring, LateUpdate moves, scales and fades it, and
 * the object is switched off when its time is up. That active flag is the only mark of a flight;
 * flights_ adds the start and age at the same index as in numbers, so numbers must be filled in
 * before Awake. SlashPoints finds the display in the scene and feeds it the current score step.
 */
#include "content/feedback/floating_points.h"

#include <algorithm>
#include <string>

#include "engine/core/reflection_json.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"

namespace content {

const engine::TypeInfo& FloatingPoints::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FloatingPoints>("content.FloatingPoints")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Clear", &FloatingPoints::Clear)
                                           .Field("seconds", &FloatingPoints::seconds)
                                           .Field("rise", &FloatingPoints::rise);
  return info;
}

void FloatingPoints::Awake() {
  flights_.resize(numbers.size());
  GameEvents::StartListening(GameEvent::Play, this, &FloatingPoints::Clear);
  GameEvents::StartListening(GameEvent::BackHome, this, &FloatingPoints::Clear);
}

void FloatingPoints::Clear() {
  for (const auto& number : numbers)
    if (number) number->gameObject().SetActive(false);
}

int FloatingPoints::inFlight() const {
  return static_cast<int>(std::count_if(numbers.begin(), numbers.end(), [](const engine::Ref<engine::TextMesh>& n) {
    return n && n->gameObject().activeSelf();
  }));
}

void FloatingPoints::Show(engine::Vec3 at, int points) {
  if (numbers.empty()) return;
  // In turn: the one handed out longest ago is the oldest in flight.
  const size_t slot = next_;
  // Advanced before the null check, so an empty slot costs one slash its number but does not block
  // the ring.
  next_ = (next_ + 1) % numbers.size();
  engine::TextMesh* number = numbers[slot].Get();
  if (!number) return;
  // Short enough for the string's own buffer: no allocation, and the
  // lettering is drawn again only when the figure differs from its last.
  const std::string figure = "+" + std::to_string(points);
  if (number->text != figure) number->text = figure;
  // Also restarts a number still in flight, which then jumps to the new place.
  flights_[slot] = {at, 0};
  number->gameObject().SetActive(true);
  number->transform().SetPosition(at);
}

void FloatingPoints::LateUpdate() {
  // Scaled time, so the numbers slow down and stop with the game.
  const float dt = scene().time().deltaTime();
  for (size_t i = 0; i < numbers.size(); ++i) {
    engine::TextMesh* number = numbers[i].Get();
    if (!number || !number->gameObject().activeSelf()) continue;
    Flight& flight = flights_[i];
    flight.age += dt;
    const float t = std::min(flight.age / seconds, 1.0f);
    if (t >= 1) {
      number->gameObject().SetActive(false);
      continue;
    }
    // Quick at first, slowing towards the top: halfway through the time, three quarters of the
    // rise is done.
    const float eased = 1 - (1 - t) * (1 - t);
    number->transform().SetPosition({flight.from.x, flight.from.y + rise * eased, flight.from.z});
    // Pops in over the first fifth, then holds; fades over the last third.
    const float pop = t < 0.2f ? 0.6f + 3.0f * t : 1.2f - std::min((t - 0.2f) * 2, 0.2f);
    // The scale goes from 0.6 at t = 0 to 1.2 at t = 0.2, settles to 1 by t = 0.3 and stays there.
    number->transform().SetLocalScale({pop, pop, 1});
    // Clamped to full opacity until t = 2/3; at t = 5/6 it is 0.5.
    number->color = number->color.WithAlpha(std::clamp((1 - t) * 3, 0.0f, 1.0f));
  }
}

const engine::TypeInfo& SlashPoints::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<SlashPoints>("content.SlashPoints")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Scored", &SlashPoints::Scored);
  return info;
}

void SlashPoints::Scored() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Looked up on the first score and kept, so later slashes skip the scene search.
  if (!display_) display_ = scene().FindObjectOfType<FloatingPoints>();
  if (FloatingPoints* display = display_.Get()) display->Show(transform().position(), gm->xScore);
}

}  // namespace content
