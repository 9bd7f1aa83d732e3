/*
 * Runs a short timed burst on the game-over panel. Celebrate resets the clock `age_` to 0, and
 * each LateUpdate works out the number's scale and the stars' places and fading from that one
 * value until `seconds` have passed. OnEnable leaves the clock run out and the stars switched off,
 * so the panel opens at rest. Time is unscaled, so a stopped game clock does not hold the burst.
 */
#include "content/feedback/new_best_moment.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/motion_preference.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHeldSize = 1.2f;

}  // namespace

const engine::TypeInfo& NewBestMoment::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<NewBestMoment>("content.NewBestMoment")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Celebrate", &NewBestMoment::Celebrate)
                                           .Field("seconds", &NewBestMoment::seconds)
                                           .Field("reach", &NewBestMoment::reach);
  return info;
}

void NewBestMoment::OnEnable() {
  // An age equal to the duration counts as finished, so LateUpdate returns at once until Celebrate
  // is called.
  age_ = seconds;
  celebrated_ = false;
  if (number) number->transform().SetLocalScale({1, 1, 1});
  for (const auto& star : stars)
    if (star) star->gameObject().SetActive(false);
}

void NewBestMoment::Celebrate() {
  if (!stamp || !stamp->activeInHierarchy()) return;
  age_ = 0;
  celebrated_ = true;
  calm_ = ReducedMotion(scene().prefs());
  if (engine::AudioSource* fanfare = sound.Get()) {
    fanfare->Stop();
    fanfare->Play();
  }
  if (!calm_)
    for (const auto& star : stars)
      if (star) star->gameObject().SetActive(true);
  // Run once now, so that the stars just switched on are placed and lit for this burst instead of
  // showing where the last one left them.
  LateUpdate();
}

void NewBestMoment::LateUpdate() {
  if (age_ >= seconds) return;
  age_ += scene().time().unscaledDeltaTime();
  const float t = std::min(age_ / seconds, 1.0f);
  if (engine::SceneObject* grown = number.Get()) {
    // Swells past its held size and settles there; calmly, straight to it.
    const float swell = calm_ ? 0 : 0.35f * std::sin(kPi * std::min(t * 1.6f, 1.0f));
    // The growth is complete at t = 0.4 and the swell is back to 0 at t = 0.625. At t = 0.3125 the
    // swell peaks, giving 1 + 0.156 + 0.35, about 1.51; from 0.625 on the size is 1.2.
    const float size = 1 + (kHeldSize - 1) * std::min(t * 2.5f, 1.0f) + swell;
    grown->transform().SetLocalScale({size, size, 1});
  }
  const float out = 1 - (1 - t) * (1 - t);
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::Image* star = stars[i].Get();
    if (!star || !star->gameObject().activeSelf()) continue;
    // Evenly round the score, every other one a little behind.
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(stars.size());
    // With the default reach, even stars end 430 units out and odd ones 322.5; the 0.6 below
    // flattens the ring into an ellipse.
    const float distance = reach * out * (i % 2 ? 0.75f : 1.0f);
    engine::UiRect(star->gameObject()).anchoredPosition = {std::cos(angle) * distance,
                                                           std::sin(angle) * distance * 0.6f};
    // Stays at full strength until t = 0.6, then falls evenly to 0 at t = 1, when the star is
    // switched off.
    star->SetRenderedAlpha(std::clamp((1 - t) * 2.5f, 0.0f, 1.0f));
    if (t >= 1) star->gameObject().SetActive(false);
  }
}

}  // namespace content
