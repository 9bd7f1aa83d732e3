/*
 * Counts down in LateUpdate on unscaled time, so it runs while the time scale is 0. Begin starts
 * or restarts the count, Cancel and disabling end it silently, and reaching the end raises done.
 * The number is worked out from the total time elapsed, not decremented, so a slow frame skips
 * numbers and does not lengthen the count.
 */
#include "screens/ui_kit/resume_countdown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/flow/motion_preference.h"

const engine::TypeInfo& ResumeCountdown::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ResumeCountdown>("ResumeCountdown")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Begin", &ResumeCountdown::Begin)
                                           .Field("from", &ResumeCountdown::from)
                                           .Field("step", &ResumeCountdown::step);
  return info;
}

void ResumeCountdown::Begin() {
  counting_ = true;
  elapsed_ = 0;
  ShowNumber(std::max(from, 1));
}

bool ResumeCountdown::Cancel() {
  const bool was = counting_;
  counting_ = false;
  ShowNumber(0);
  return was;
}

void ResumeCountdown::ShowNumber(int value) {
  shown_ = value;
  if (face) face->SetActive(value > 0);
  if (engine::Text* text = number.Get(); text && value > 0) text->text = std::to_string(value);
}

void ResumeCountdown::LateUpdate() {
  if (!counting_) return;
  elapsed_ += scene().time().unscaledDeltaTime();
  const int steps = std::max(from, 1);
  const float total = step * static_cast<float>(steps);
  if (elapsed_ >= total) {
    // Counting stops before done is raised, so a listener may call Begin and its new count is not
    // overwritten here.
    counting_ = false;
    ShowNumber(0);
    done.Invoke();
    return;
  }
  // With from 3 and step 0.8, an elapsed time of 1.0 gives passed = 1, so 2 is on show.
  const int passed = static_cast<int>(elapsed_ / step);
  if (steps - passed != shown_) ShowNumber(steps - passed);
  if (engine::SceneObject* shown = face.Get()) {
    // Each number pops in large and settles; still with reduced motion.
    const float into = (elapsed_ - step * static_cast<float>(passed)) / step;
    // The size starts at 1.6 and settles at 1 after a third of the step. At into = 0.25 it is 1 +
    // 0.6 * 0.0625 = 1.0375.
    const float size = ReducedMotion(scene().prefs()) ? 1 : 1 + 0.6f * std::pow(1 - std::min(into * 3, 1.0f), 2.0f);
    shown->transform().SetLocalScale({size, size, 1});
  }
}
