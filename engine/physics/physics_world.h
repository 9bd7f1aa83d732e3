// The physics world: a Box2D world that steps in the frame's fixed steps and
// answers ray casts. The runtime owns it and provides it as a scene service;
// rigid bodies and colliders register with it when they are attached.
//
// Before every step and every query the world brings Box2D up to date with
// the scene: shapes of colliders that were switched on or off, resized or
// moved, bodies whose transforms were moved by code (a query right after
// another, with nothing changed in between, finds it up to date). After a
// step the transforms of simulated rigid bodies take the bodies' placement.
// A step with no shape and no body awake is not handed to Box2D: it would
// change nothing, and Box2D times every step it takes. A rigid body with no
// collider on its object (nothing can touch it) is stepped here, by Box2D's
// rules for a body without shapes (it has no mass, so gravity leaves it
// alone), and gets a Box2D body only once a collider needs one: Box2D times
// every island it solves.
//
// Layers: each collider is on its scene object's layer. Ray casts take a
// mask of layers; contacts between two layers can be switched off.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/frame_system.h"

class b2World;
class b2Body;
class b2DynamicTree;
struct b2Transform;

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  SceneObject* gameObject = nullptr;
  Vec2 point{};
  Vec2 normal{};
  /// From the ray's origin to the point; 0 for a shape that holds the origin.
  float distance = 0;
};

class PhysicsWorld : public FrameSystem {
 public:
  /// Every layer but "Ignore Raycast" (layer 2).
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 gravity() const;
  void SetGravity(Vec2 g);
  /// Whether shapes on layers `a` and `b` collide with each other (default: yes).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  /// Every shape the ray from `origin` along `direction` meets within
  /// `distance`, nearest first, on the layers in `mask`. Shapes that hold the
  /// origin are hit at distance 0. A distance of 0 (or less), or a zero
  /// direction, hits nothing.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                       uint32_t mask = kDefaultRaycastLayers);
  /// The same, into `hits` (emptied first), whose storage a caller casting
  /// every frame keeps.
  void RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask, std::vector<RaycastHit2D>& hits);

  void FixedStep(float dt) override;

  // Registration, by the components themselves.
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  /// Makes a lone collider's shape ahead of its first sync (which keeps it
  /// if nothing it depends on changed meanwhile).
  void Prepare(Collider2D& collider);
  /// A collider or rigid body changed a setting that its shape or body
  /// depends on.
  void NoteChange() { ++changes_; }

 private:
  class LayerFilter;
  /// Brings bodies and shapes up to date with the scene.
  void Sync();
  void SyncBody(Rigidbody2D& body);
  /// Gives a rigid body its Box2D body, once a collider needs one.
  void MakeBody(Rigidbody2D& body);
  /// One step of a rigid body with no Box2D body.
  void StepLoneBody(Rigidbody2D& body, float dt);
  /// `findBody`: look the object's rigid body up again (settings or
  /// components may have changed since the last look).
  void SyncCollider(Collider2D& collider, bool findBody);
  void DropShape(Collider2D& collider);
  /// Keeps a lone shape (see Collider2D) up to date with its object.
  void SyncLoneShape(Collider2D& collider, Vec2 scale);
  /// A lone shape's placement, as its static body's transform would be.
  static b2Transform LoneTransform(const Collider2D& collider);
  /// Moves a body to its transform's placement if code moved the transform.
  static void FollowTransform(b2Body& body, const SceneObject& object);

  std::unique_ptr<LayerFilter> filter_;
  std::unique_ptr<b2World> world_;
  // The lone shapes, in a tree that is made, moved and searched exactly as
  // Box2D's broad phase would be with them as static bodies, so that ray
  // casts meet them in the same order.
  std::unique_ptr<b2DynamicTree> loneTree_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  // Those on active objects (bodies simulated, colliders enabled), in the
  // same order, as of the last Sync that walked everything: until a setting
  // or the scene's structure changes, the others have nothing to sync or
  // step, and pooled spares switched off cost a step nothing.
  std::vector<Rigidbody2D*> liveBodies_;
  std::vector<Collider2D*> liveColliders_;
  uint64_t changes_ = 0;
  bool shapesInBox2D_ = false;  // set once a rigid body has a collider: static shapes can be touched
  // What the last Sync saw: the world's changes and, through a collider,
  // the scene's structure and transform versions.
  struct Seen {
    uint64_t changes, structure, transforms;
    bool operator==(const Seen&) const = default;
  };
  std::optional<Seen> synced_;
  Seen Now() const;
  /// Whether Box2D has anything to step: shapes, or an enabled body awake.
  bool AnythingToStep() const;
};

}  // namespace engine
