#include "app/script_player.h"

#include <optional>
#include <utility>

#include "app/desktop_keys.h"
#include "app/synthetic_taps.h"

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, const engine::Scene& scene,
                           const engine::Screen& screen, SyntheticTaps& taps)
    : commands_(std::move(commands)), scene_(scene), screen_(screen), taps_(taps) {}

void ScriptPlayer::BeforeFrame(int64_t frame) {
  for (; next_ < commands_.size() && commands_[next_].frame == frame; ++next_) {
    const ScriptCommand& c = commands_[next_];
    std::optional<engine::Vec2> at;
    switch (c.kind) {
      case ScriptCommand::Kind::Tap:
        at = engine::Vec2{c.x, c.y};
        break;
      case ScriptCommand::Kind::Click:
        at = ActiveUiCentre(scene_, c.name);
        break;
      case ScriptCommand::Kind::Key:
        at = KeyTap(scene_, screen_, KeyNamed(c.name));
        break;
    }
    if (at) taps_.Tap(*at);
  }
}
