/*
 * Starts a level load behind a fade of `duration`, in the dark tone that the dimmers of pause and
 * game over share; Play is registered as an operation, callable by name.
 */
#include "content/screen_fade.h"

#include "screens/ui_kit/fade_transition.h"

namespace content {

const engine::TypeInfo& ScreenFade::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ScreenFade>("content.ScreenFade")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Play", &ScreenFade::Play);
  return info;
}

void ScreenFade::Play() { Kivo::UI::FadeTransition::LoadLevel(duration, engine::Color::Rgba8(12, 6, 24)); }

}  // namespace content
