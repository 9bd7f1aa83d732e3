// The settings panel's opening and closing: the gear buttons of home and
// pause open it, its close button closes it (with its pop-up's animation).
// It shows over every screen, on a canvas of its own. Its "guide again"
// button brings the first-game guide's hints back.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class SettingsPanel : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// The panel, switched off while closed; a pop-up (screens/ui_kit/popup.h).
  engine::Ref<engine::SceneObject> panel;

  void Open();
  void Close();
  /// The first-game guide's hints show again from the next moment each matters.
  void ShowGuideAgain();
};
