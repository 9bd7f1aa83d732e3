// Scales its sprite, each time it is switched on and whenever the screen
// changes size while it is on, to the area the main camera shows (or to the
// field it frames): by height or by width with its proportions kept, covering
// the area with its proportions kept (LimitSize), or stretched over it
// exactly (FullSize). Only x and y are replaced; z and the position stay.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

class ScaleAutoCamera : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  enum class TypeSetSpriteSize { Height = 0, Width = 1, LimitSize = 2, FullSize = 3 };

  /// The whole view, or only the camera's field.
  enum class FitArea { View, Field };

  TypeSetSpriteSize typeScale = TypeSetSpriteSize::FullSize;

  /// Sets the local scale of `spriteRender`'s object; `deltaEdg` is added
  /// to each factor. Without a sprite or a main camera it logs and leaves
  /// the scale alone.
  static void SetSize(engine::SpriteRenderer* spriteRender, TypeSetSpriteSize sizeType, float deltaEdg,
                      FitArea fitArea = FitArea::View);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Fit();
  int fittedWidth_ = 0, fittedHeight_ = 0;  // the screen it was last fitted to
};
