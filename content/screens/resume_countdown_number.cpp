/*
 * Builds the countdown's number plate and ties it to the screen manager in both directions: the
 * manager receives a pointer to the countdown, and the countdown's done event calls ResumePlay.
 */
#include "content/screens/resume_countdown_number.h"

#include "content/screens/ui_kit.h"
#include "content/world_kit.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "screens/ui_kit/resume_countdown.h"
#include "screens/ui_manager.h"

namespace content {

ResumeCountdown& BuildResumeCountdown(engine::SceneObject& hud, const ArtLibrary& art, UiManager& screens) {
  engine::SceneObject& root = UiFill(hud, "ResumeCountdown");
  engine::SceneObject& digit = UiChild(root, "Number", {0.5f, 0.5f}, {0, 40}, {340, 380});
  AddPanel(art, digit, palette::kPlate);
  engine::Text& number = AddLabel(UiFill(digit, "Digit"), "3", 300, palette::kGold);
  digit.SetActive(false);
  // Added to the root, which stays active, because the plate is switched off between countdowns
  // and would take a component on it along.
  auto& countdown = root.AddComponent<ResumeCountdown>();
  countdown.face = &digit;
  countdown.number = &number;
  Wire(countdown.done, screens, &UiManager::ResumePlay);
  screens.resumeCountdown = &countdown;
  return countdown;
}

}  // namespace content
