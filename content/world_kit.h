// Small helpers for building world objects the way an editor places them:
// a child at a local position, a sprite renderer on a layer, a one-shot or
// looping clip.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"

namespace engine {
class SpriteRenderer;
}

namespace content {

/// The sorting layers of the game, back to front, and the physics layer of
/// everything the hero's rays can hit.
inline constexpr const char* kLayerBackground = "Background";
inline constexpr const char* kLayerDefault = "Default";
inline constexpr const char* kLayerForeground = "Foreground";
inline constexpr const char* kLayerUi = "UI";
inline constexpr int kPiecePhysicsLayer = 8;
/// The camera's orthographic size: half the play field's height in world units.
inline constexpr float kViewHalfHeight = 5;
/// The play field's shape, width over height: a phone held upright. Every
/// screen shows the whole field; wider or taller screens show the place's
/// backdrop beside or around it, never more of the play.
inline constexpr float kFieldAspect = 9.0f / 16.0f;

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, engine::Vec3 localPosition = {});

engine::SpriteRenderer& AddSprite(engine::SceneObject& object, std::shared_ptr<engine::Sprite> sprite,
                                  const char* layer, int order, engine::Color color = engine::Color::White());

/// A clip of `seconds`, looping or not, to fill with curves and events.
std::shared_ptr<engine::AnimationClip> MakeClip(std::string name, float seconds, bool loop);

}  // namespace content

namespace content {

/// Wires a callback list to one of the receiver's operations as the editor
/// does: by the name the receiver's reflection table lists it under (an
/// operation missing from the table stops the program). A name the list
/// cannot call is reported rather than silently dropped.
template <class List, class T, class C, class R>
void Wire(List& list, T& receiver, R (C::*operation)());

}  // namespace content

#include "engine/core/log.h"

template <class List, class T, class C, class R>
void content::Wire(List& list, T& receiver, R (C::*operation)()) {
  static_assert(std::is_base_of_v<C, T>, "an operation of the receiver");
  const std::string& name = receiver.GetType().OperationName(operation);
  if (!list.AddListener(&receiver, name))
    engine::Log::Error(std::string("Scene wiring: '") + receiver.gameObject().name() + "' has no operation '" + name +
                       "'");
}
