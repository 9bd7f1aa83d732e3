// Pictures for the sides of a screen that is wider than tall. The screens
// are laid out for portrait; in landscape they stay a centred column, and
// these fill the margins beside it: the chosen hero on one side and the
// chosen place on the other, following the shop's current choice. They are
// hidden on portrait screens, where there are no margins.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace content {

class ArtLibrary;

class MarginArt : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  /// Shown only while the screen is wider than tall.
  std::vector<engine::Ref<engine::SceneObject>> sides;
  engine::Ref<engine::Image> hero;
  std::vector<std::shared_ptr<engine::Sprite>> heroes;  // by character number
  engine::Ref<engine::Image> place;
  std::vector<std::shared_ptr<engine::Sprite>> places;  // by place number

 protected:
  void LateUpdate() override;
};

/// Puts the two side pictures on `screen` (a full-screen UI object).
MarginArt& BuildMarginArt(engine::SceneObject& screen, const ArtLibrary& art);

}  // namespace content
