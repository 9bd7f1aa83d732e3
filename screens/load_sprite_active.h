// Fills the sprite renderers and UI images of a piece of artwork with the
// sprites of a packed-resources folder while it is switched on, and empties
// them when it is switched off, so only live artwork holds its pictures.
// A renderer or image receives the sprite named like its own scene object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
class SpriteRenderer;
class Image;
}  // namespace engine

class LoadSpriteActive : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  std::string path;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRender;
  std::vector<engine::Ref<engine::Image>> images;
  bool useName = true;
  engine::Ref<engine::SceneObject> parent;

  void Load();
  void UnLoad();
  void LoadParent();
  void FixName();
  void SetTimeScale1();

 protected:
  void OnEnable() override { Load(); }
  void OnDisable() override { UnLoad(); }
};
