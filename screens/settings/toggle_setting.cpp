/*
 * Keeps one on/off preference and the button that shows it in step. The state is not cached: isOn
 * reads the preference store on each call, and Toggle writes the opposite of its answer and then
 * redraws from the store.
 */
#include "screens/settings/toggle_setting.h"

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

const engine::TypeInfo& ToggleSetting::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ToggleSetting>("ToggleSetting")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Toggle", &ToggleSetting::Toggle);
  return info;
}

// Without a key the answer is false, whatever defaultOn says.
bool ToggleSetting::isOn() const { return key && scene().prefs().GetIntWithin(key, 0, 1, defaultOn ? 1 : 0) == 1; }

void ToggleSetting::Toggle() {
  if (!key) {
    engine::Log::Error("ToggleSetting '" + gameObject().name() + "' has no preference key");
    return;
  }
  // With nothing stored and defaultOn true, isOn is true, so the first click stores 0.
  scene().prefs().SetInt(key, isOn() ? 0 : 1);
  Show();
}

void ToggleSetting::Show() {
  const bool on = isOn();
  if (engine::Text* text = caption.Get()) text->text = on ? "ON" : "OFF";
  if (engine::Image* image = face.Get()) image->sprite = on ? onFace : offFace;
}
