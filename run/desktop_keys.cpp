/*
 * Turns key presses and focus losses into taps at screen points. KeyTap picks the point from the
 * key and the scene, and DesktopKeys feeds it to SyntheticTaps once a frame. Scripts can reach the
 * same mapping through the name lookups.
 */
#include "run/desktop_keys.h"

#include "run/synthetic_taps.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"

namespace {

struct NamedKey {
  const char* name;
  engine::Key key;
};
// Serves both as the names KeyNamed accepts and as the keys BeginFrame polls, so a key added here
// also needs a case in KeyTap.
constexpr NamedKey kTapKeys[] = {{"Left", engine::Key::Left},   {"A", engine::Key::A},
                                 {"Right", engine::Key::Right}, {"D", engine::Key::D},
                                 {"Space", engine::Key::Space}, {"Escape", engine::Key::Escape}};

}  // namespace

engine::Key KeyNamed(std::string_view name) {
  for (const NamedKey& k : kTapKeys)
    if (name == k.name) return k.key;
  return engine::Key::Unknown;
}

engine::Key ScriptKeyNamed(std::string_view name) {
  if (name == "Enter") return engine::Key::Return;
  if (name == "Backspace") return engine::Key::Backspace;
  return KeyNamed(name);
}

// False when any link is absent: no event system, nothing selected, or a selection without an
// input field.
bool TextFieldEditing(const engine::Scene& scene) {
  const engine::EventSystem* events = scene.Service<engine::EventSystem>();
  const engine::SceneObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  const engine::InputField* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
  return field && field->IsActiveAndEnabled() && field->interactable;
}

std::optional<engine::Vec2> PauseTap(const engine::Scene& scene) {
  // A resume button means the game is paused already. The pause button is looked up first because
  // ActiveUiCentre logs an error for an absent object, and being off play is no error.
  if (scene.Find("ResumeButton") || !scene.Find("PauseButton")) return std::nullopt;
  return ActiveUiCentre(scene, "PauseButton");
}

// On a 540 by 960 screen Left and A give (135, 480), and Right, D and Space give (405, 480).
std::optional<engine::Vec2> KeyTap(const engine::Scene& scene, const engine::Screen& screen, engine::Key key) {
  if (TextFieldEditing(scene)) return std::nullopt;
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  switch (key) {
    case engine::Key::Left:
    case engine::Key::A:
      return engine::Vec2{w * 0.25f, h * 0.5f};
    case engine::Key::Right:
    case engine::Key::D:
    case engine::Key::Space:
      return engine::Vec2{w * 0.75f, h * 0.5f};
    case engine::Key::Escape:
      // The pause screen lies over play, whose pause button stays up
      // beneath it: while paused, Escape resumes.
      if (scene.Find("ResumeButton")) return ActiveUiCentre(scene, "ResumeButton");
      return PauseTap(scene);
    default:
      return std::nullopt;
  }
}

void DesktopKeys::BeginFrame() {
  // These taps follow from keys already fed; a replay makes them again.
  engine::UnobservedInput derived(input_);
  for (const NamedKey& k : kTapKeys)
    if (input_.GetKeyDown(k.key))
      if (auto at = KeyTap(scene_, screen_, k.key)) taps_.Tap(*at);
  // Only the moment the focus goes pauses: a player who resumes while the
  // window is still unfocused keeps playing.
  if (application_.focusLosses() != focusLosses_)
    if (auto at = PauseTap(scene_)) taps_.Tap(*at);
  // Updated even when nothing was tapped, so a loss off play does not pause a later game. Several
  // losses between two frames make one tap.
  focusLosses_ = application_.focusLosses();
}
