// A short note over the screen ("Link copied"): shown for a few seconds of
// real time, so it also disappears while the game's clock is stopped. The
// services reach it as a ScreenNotice.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "services/screen_notice.h"

namespace engine {
class Text;
}

class ScreenNote : public ScreenNotice {
  ENGINE_REFLECTED
 public:
  /// The note's visuals, switched on while it shows.
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::Text> label;
  float seconds = 2;

  void Show(const std::string& text) override;
  bool isShowing() const { return panel && panel->activeSelf(); }

 protected:
  void Update() override;

 private:
  double hideAt_ = 0;
};
