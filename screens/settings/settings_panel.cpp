/*
 * Switches the settings panel on and off and resets the first-game guide through the scene's
 * preferences. Opening is a plain activation, while closing goes through the panel's PopupPanel
 * when it has one, so that component decides when the panel goes dark.
 */
#include "screens/settings/settings_panel.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "screens/guide/guide.h"
#include "services/popup_panel.h"

const engine::TypeInfo& SettingsPanel::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<SettingsPanel>("SettingsPanel")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Open", &SettingsPanel::Open)
                                           .Operation("Close", &SettingsPanel::Close)
                                           .Operation("ShowGuideAgain", &SettingsPanel::ShowGuideAgain);
  return info;
}

void SettingsPanel::Open() {
  if (panel) panel->SetActive(true);
}

void SettingsPanel::Close() {
  engine::SceneObject* p = panel.Get();
  // This is also false when a parent is off, so no closing starts on a panel that is not on
  // screen.
  if (!p || !p->activeInHierarchy()) return;
  if (auto* popup = p->GetComponent<PopupPanel>()) popup->Close();
  else p->SetActive(false);
}

void SettingsPanel::ShowGuideAgain() {
  Guide::ShowAgain(scene().prefs());
  engine::Log::Info("The first-game guide shows again");
}
