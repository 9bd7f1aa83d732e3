/*
 * Runs a label from 0 up to the game's score. OnEnable arms the count, the first LateUpdate reads
 * the target, and the following ones add unscaled time and rewrite the label when the whole number
 * changes. A missing label skips only the writing: the count still ends and `counted` is still
 * invoked, once for each time the object is enabled.
 */
#include "content/feedback/score_count_up.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/sdk/advert_layer.h"
#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"

namespace content {

const engine::TypeInfo& ScoreCountUp::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ScoreCountUp>("content.ScoreCountUp")
                                           .Base(engine::Behaviour::Type())
                                           .Field("seconds", &ScoreCountUp::seconds);
  return info;
}

void ScoreCountUp::OnEnable() {
  // The panel switches on before its figures are written: the score is
  // taken at the first late update, from the game itself.
  counting_ = true;
  age_ = 0;
  shown_ = -1;
  // -1 means the score is not read yet; the real target is clamped to 0 or more, so the two cannot
  // be confused.
  target_ = -1;
}

bool ScoreCountUp::AdvertOver() const {
  // Looked up on each call; a scene with no advert layer counts as having no advert.
  const auto* layer = scene().FindObjectOfType<Kivo::NativePlugin::AdvertLayer>();
  return layer && layer->isPlaying();
}

void ScoreCountUp::LateUpdate() {
  if (!counting_) return;
  if (target_ < 0) {
    const GameManager* gm = GameManager::Instance();
    target_ = gm ? std::max(gm->Score(), 0) : 0;
  } else if (!AdvertOver()) {
    age_ += scene().time().unscaledDeltaTime();
  }
  // A target of 0 or a duration of 0 gives t = 1 at once, which also avoids dividing by zero.
  const float t = target_ > 0 && seconds > 0 ? std::min(age_ / seconds, 1.0f) : 1.0f;
  // Fast at first, slowing into the figure.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  // Half-way through a score of 200, eased is 1 - 0.125 = 0.875 and the label shows 175. The last
  // step takes the target itself, so rounding cannot leave it one short.
  const int value = t >= 1 ? target_ : static_cast<int>(std::floor(static_cast<double>(target_) * eased));
  if (value != shown_) {
    shown_ = value;
    if (engine::Text* text = label.Get()) text->text = std::to_string(value);
  }
  if (t >= 1) {
    // Cleared before the callback, so a listener that enables the panel again starts a new count
    // that is not wiped here.
    counting_ = false;
    counted.Invoke();
  }
}

}  // namespace content
