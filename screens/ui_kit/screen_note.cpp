/*
 * Puts up a text by switching its panel on and noting an end time, which Update compares with the
 * unscaled clock. A second Show while a note is up replaces the text and starts the full time
 * again.
 */
#include "screens/ui_kit/screen_note.h"

#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"

const engine::TypeInfo& ScreenNote::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ScreenNote>("ScreenNote")
                                           .Base(engine::Behaviour::Type())
                                           .Field("seconds", &ScreenNote::seconds);
  return info;
}

void ScreenNote::Show(const std::string& text) {
  if (engine::Text* t = label.Get()) t->text = text;
  if (engine::SceneObject* p = panel.Get()) p->SetActive(true);
  hideAt_ = scene().time().unscaledTime() + seconds;
}

void ScreenNote::Update() {
  if (isShowing() && scene().time().unscaledTime() >= hideAt_) panel->SetActive(false);
}
