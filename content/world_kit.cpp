/*
 * Bundles the engine steps for adding a child object, a sprite or an animation clip, so that
 * templates stay short.
 */
#include "content/world_kit.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"

namespace content {

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, engine::Vec3 localPosition) {
  engine::SceneObject& child = parent.scene().CreateObject(std::move(name), &parent);
  child.transform().SetLocalPosition(localPosition);
  return child;
}

engine::SpriteRenderer& AddSprite(engine::SceneObject& object, std::shared_ptr<engine::Sprite> sprite,
                                  const char* layer, int order, engine::Color color) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  // May be null, as for the bomb's explosion, whose pictures come from its clip's sprite frames.
  renderer.sprite = std::move(sprite);
  renderer.sortingLayerName = layer;
  renderer.sortingOrder = order;
  renderer.color = color;
  return renderer;
}

// The clip comes back without curves or events; the caller adds them, with key times from 0 to
// `seconds`.
std::shared_ptr<engine::AnimationClip> MakeClip(std::string name, float seconds, bool loop) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = std::move(name);
  clip->length = seconds;
  clip->loop = loop;
  return clip;
}

}  // namespace content
