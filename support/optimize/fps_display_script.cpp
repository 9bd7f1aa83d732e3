/*
 * Update counts frames and closes a window once more than a second has passed, and OnGui draws the
 * count of the last closed window. Until the first one closes, the label shows the initial 0.
 */
#include "support/optimize/fps_display_script.h"

#include <charconv>

#include "engine/core/reflection_json.h"
#include "engine/scene/scene.h"

namespace Kivo::Optimize {

const engine::TypeInfo& FPSDisplayScript::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<FPSDisplayScript>("Kivo.Optimize.FPSDisplayScript")
                                           .Base(engine::Behaviour::Type())
                                           .Field("timeA", &FPSDisplayScript::timeA)
                                           .Field("fps", &FPSDisplayScript::fps)
                                           .Field("lastFPS", &FPSDisplayScript::lastFPS);
  return info;
}

void FPSDisplayScript::Start() {
  timeA = scene().time().timeSinceLevelLoad();
  scene().DontDestroyOnLoad(gameObject());
}

void FPSDisplayScript::Update() {
  const int count = fps + 1;
  const float now = scene().time().timeSinceLevelLoad();
  // The frame that closes a window belongs to it. With frames 0.25 s apart, the fourth lands on
  // exactly 1.0 and the window stays open; the fifth, at 1.25, closes it with 5.
  if (now - timeA > 1.0f) {
    lastFPS = count;
    timeA = now;
    fps = 0;
  } else {
    fps = count;
  }
}

void FPSDisplayScript::OnGui() {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, lastFPS).ptr;
  engine::GuiLabel({450, 5, 30, 30}, std::string_view(digits, static_cast<size_t>(end - digits)), textStyle);
}

}  // namespace Kivo::Optimize
