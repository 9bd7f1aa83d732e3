// The settings panel on a canvas of its own, over the screens: the sound
// switch (the quick mute, as on home), the music and effects volumes
// (MusicSlider, EffectsSlider), vibration and reduced motion (VibrationButton,
// ReducedMotionButton), "Show the guide again" (ShowGuideButton), a row kept
// for the player's online data, the version and credits, and
// SettingsCloseButton. Home and the pause panel carry its gear button
// (SettingsButton). On a screen wider than tall the panel widens, so that
// its texts keep their room when they are grown to the minimum size.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
}  // namespace engine

class SettingsPanel;

namespace content {

class ArtLibrary;

struct SettingsScreen {
  engine::SceneObject* canvas = nullptr;
  SettingsPanel* panel = nullptr;
  /// Not interactable until the first-game guide's reset is wired to its click.
  engine::Button* showGuideAgain = nullptr;
  /// An empty row, the width of the panel's rows, for the online data's button.
  engine::SceneObject* onlineDataRow = nullptr;
};
SettingsScreen BuildSettingsPanel(engine::Scene& scene, const ArtLibrary& art);

/// SettingsButton, a round gear button of `size` reference units at
/// `position` from `anchor` of `parent`, opening `settings`; with a caption
/// under it when `caption` is given.
void AddSettingsButton(engine::SceneObject& parent, const ArtLibrary& art, engine::Vec2 anchor, engine::Vec2 position,
                       float size, SettingsPanel& settings, const char* caption = nullptr);

}  // namespace content
