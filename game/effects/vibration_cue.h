// The device's buzz as feedback for the player's actions: a short tick on a
// slash, a long one when a bomb goes off, a firm one for a purchase. The
// player's preference "Vibration" (int: 1 on, the default; 0 off; the
// settings panel writes it) is read at each cue, so a change counts at once.
#pragma once

namespace engine {
class Scene;
}

enum class VibrationCue { Slash, Bomb, Purchase };

/// The buzz's length for a cue, in milliseconds.
int VibrationMilliseconds(VibrationCue cue);

/// Buzzes the device for `cue` through the scene's application, unless the
/// player switched vibration off or the scene has no application.
void Vibrate(engine::Scene& scene, VibrationCue cue);
