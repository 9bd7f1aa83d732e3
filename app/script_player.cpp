/*
 * Feeds the commands of an input script into the game at the frames they name. BeforeFrame first
 * moves the drags under way, then plays each command due, turning taps, clicks and most keys into
 * a point to tap. Clicks whose name is not found are remembered, and UnknownClicks checks them
 * again when asked.
 */
#include "app/script_player.h"

#include <optional>
#include <utility>

#include "run/desktop_keys.h"
#include "run/synthetic_taps.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace {

/// Whether a UI object of the scene, shown or not, has the name.
bool AnyUiObjectNamed(const engine::Scene& scene, const std::string& name) {
  for (const engine::SceneObject* object : scene.AllObjects())
    if (object->name() == name && object->GetComponent<engine::RectTransform>()) return true;
  return false;
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, const engine::Scene& scene,
                           const engine::Screen& screen, SyntheticTaps& taps)
    : commands_(std::move(commands)), scene_(scene), screen_(screen), taps_(taps) {}

void ScriptPlayer::AdvanceDrags() { taps_.StepDrags(); }

void ScriptPlayer::BeforeFrame(int64_t frame) {
  // Older drags move before new commands are played, so a drag begun in this frame is first
  // stepped in the next.
  AdvanceDrags();
  // Commands match by equal frame, so the frames that have commands must come in rising order with
  // none left out: a command passed over would hold back all those after it.
  for (; next_ < commands_.size() && commands_[next_].frame == frame; ++next_) {
    const ScriptCommand& c = commands_[next_];
    std::optional<engine::Vec2> at;
    switch (c.kind) {
      case ScriptCommand::Kind::Tap:
        at = engine::Vec2{c.x, c.y};
        break;
      case ScriptCommand::Kind::Click:
        at = ActiveUiCentre(scene_, c.name);
        // The pointer stays valid because commands_ is not changed after construction.
        if (!at && !AnyUiObjectNamed(scene_, c.name)) unmatched_.push_back(&c);
        break;
      case ScriptCommand::Kind::Key: {
        const engine::Key key = ScriptKeyNamed(c.name);
        at = KeyTap(scene_, screen_, key);
        // A key that taps nothing is pressed for the game (Enter, Backspace; Escape in a dialog).
        if (!at) {
          taps_.input().KeyDown(key);
          taps_.input().KeyUp(key);
        }
        break;
      }
      case ScriptCommand::Kind::Type:
        taps_.input().TextInput(c.name);
        break;
      case ScriptCommand::Kind::Drag:
        taps_.Drag({c.x, c.y}, {c.toX, c.toY}, kDragFrames);
        break;
    }
    // Typing and dragging leave `at` empty, so they add no tap.
    if (at) taps_.Tap(*at);
  }
}

std::vector<const ScriptCommand*> ScriptPlayer::UnknownClicks() const {
  std::vector<const ScriptCommand*> unknown;
  // An object may have been created since the click; its name then no longer counts as unknown.
  for (const ScriptCommand* c : unmatched_)
    if (!AnyUiObjectNamed(scene_, c->name)) unknown.push_back(c);
  return unknown;
}
