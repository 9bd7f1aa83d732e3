/*
 * Turns a cue into a buzz length and passes it to the application, unless the stored preference is
 * 0; a missing preference counts as on.
 */
#include "game/effects/vibration_cue.h"

#include "engine/io/preference_store.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"
#include "game/flow/player_settings.h"

int VibrationMilliseconds(VibrationCue cue) {
  switch (cue) {
    case VibrationCue::Slash:
      return 15;
    case VibrationCue::Bomb:
      return 180;
    case VibrationCue::Purchase:
      return 40;
  }
  // Reached only by a value outside the enum.
  return 0;
}

void Vibrate(engine::Scene& scene, VibrationCue cue) {
  if (scene.prefs().GetInt(kVibrationKey, 1) == 0) return;
  if (engine::Application* application = scene.Service<engine::Application>())
    application->Vibrate(VibrationMilliseconds(cue));
}
