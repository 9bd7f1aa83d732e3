/*
 * Keeps a Box2D world in step with the scene's rigid bodies and colliders, moves the bodies in
 * fixed steps and answers ray casts. Components register through Add; Sync then compares version
 * counters and brings bodies and shapes up to date before a step or ray cast. Until a collider
 * meets a rigid body, static shapes live in loneTree_; MakeBody then sets shapesInBox2D_, and Sync
 * builds the shapes as Box2D fixtures. A rigid body that has no Box2D body is moved by
 * StepLoneBody, and after a Box2D step the poses of awake bodies are written back to their
 * transforms.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Box2D needs a finite segment; an endless ray is cut at this length.
constexpr float kMaxRayLength = 1e6f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Works just for fixtures made by SyncCollider, which stores the collider's address in the user
// data.
Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool InMask(uint32_t mask, const Collider2D& c) { return (mask >> c.gameObject().layer()) & 1u; }

// The tolerance grows with the first value: about 0.00001 near 0 and 0.01 near 999. It absorbs the
// rounding of a pose that goes through a transform and back, which would otherwise count as a
// move.
bool Near(float a, float b) { return std::abs(a - b) <= 1e-5f * (1.0f + std::abs(a)); }



}  // namespace

// One direction is enough to look up, because IgnoreLayerCollision sets both. Pairs that are not
// ignored still go through Box2D's own category and group rules.
class PhysicsWorld::LayerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const int la = ColliderOf(a)->gameObject().layer(), lb = ColliderOf(b)->gameObject().layer();
    return !((ignored[la] >> lb) & 1u) && b2ContactFilter::ShouldCollide(a, b);
  }
  std::array<uint32_t, Layers::kCount> ignored{};
};

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<LayerFilter>()),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      loneTree_(std::make_unique<b2DynamicTree>()) {
  world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the world (a test that drops it first); they
  // forget it here and keep their values.
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->attachedBody_ = nullptr;
    c->loneProxy_ = -1;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->velocity_ = rb->velocity();
    rb->angularVelocity_ = rb->angularVelocity();
    rb->world_ = nullptr;
    rb->body_ = nullptr;
  }
}

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return;
  // The table is kept symmetric: ignoring layers 2 and 5 sets bit 5 in ignored[2] and bit 2 in
  // ignored[5].
  auto set = [&](int x, int y) {
    if (ignore) filter_->ignored[x] |= 1u << y; else filter_->ignored[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Contacts that already exist are re-filtered on the next step.
  for (Collider2D* c : colliders_)
    if (c->fixture_) c->fixture_->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
  return (filter_->ignored[a] >> b) & 1u;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Rigidbody2D& rb) {
  rb.world_ = this;
  bodies_.push_back(&rb);
  NoteChange();
}

// Called by SyncCollider when an active collider finds its rigid body without a Box2D body.
// Setting shapesInBox2D_ moves the whole world over: static shapes must then be in Box2D too,
// where a body can touch them. A lone body's sleep carries over through def.awake.
void PhysicsWorld::MakeBody(Rigidbody2D& rb) {
  shapesInBox2D_ = true;
  b2BodyDef def;
  def.type = rb.bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
  const Transform& t = rb.gameObject().transform();
  def.position = {t.position().x, t.position().y};
  def.angle = t.eulerAngles().z * kDegToRad;
  def.awake = !rb.asleep_;
  rb.body_ = world_->CreateBody(&def);
  rb.ApplyTo(*rb.body_);
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
  // Shapes go first: DropShape reaches the fixtures through the body, and destroying the body
  // would free them and leave the colliders' fixture_ dangling.
  for (Collider2D* c : colliders_)
    if (c->attachedBody_ == &rb) DropShape(*c);
  rb.velocity_ = rb.velocity();
  rb.angularVelocity_ = rb.angularVelocity();
  if (rb.body_) world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  std::erase(bodies_, &rb);
  std::erase(liveBodies_, &rb);
  NoteChange();
}

void PhysicsWorld::Add(Collider2D& collider) {
  collider.world_ = this;
  colliders_.push_back(&collider);
  NoteChange();
}

void PhysicsWorld::Remove(Collider2D& collider) {
  DropShape(collider);
  collider.world_ = nullptr;
  std::erase(colliders_, &collider);
  std::erase(liveColliders_, &collider);
  NoteChange();
}

// ---------------------------------------------------------------- keeping up with the scene

void PhysicsWorld::FollowTransform(b2Body& body, const SceneObject& object) {
  const Vec3 p = object.transform().position();
  const float angle = object.transform().eulerAngles().z * kDegToRad;
  const b2Vec2 bp = body.GetPosition();
  // An unmoved body is left alone, so that a position a step wrote to the transform does not count
  // as a move. A body moved by code is woken, since a sleeping one would hang where it was put.
  if (Near(bp.x, p.x) && Near(bp.y, p.y) && Near(body.GetAngle(), angle)) return;
  body.SetTransform({p.x, p.y}, angle);
  body.SetAwake(true);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  if (!rb.body_) return;  // a lone body: its transform is its placement
  const bool live = rb.simulated_ && rb.gameObject().activeInHierarchy();
  if (rb.body_->IsEnabled() != live) rb.body_->SetEnabled(live);
  if (live) FollowTransform(*rb.body_, rb.gameObject());
}

void PhysicsWorld::DropShape(Collider2D& c) {
  if (!c.fixture_ && !c.ownBody_ && !c.attachedBody_ && c.loneProxy_ == -1) return;  // nothing made (a spare that stays off)
  if (c.fixture_ && c.attachedBody_ && c.attachedBody_->body_) c.attachedBody_->body_->DestroyFixture(c.fixture_);
  if (c.ownBody_) world_->DestroyBody(c.ownBody_);  // takes its fixture with it
  c.fixture_ = nullptr;
  c.ownBody_ = nullptr;
  c.attachedBody_ = nullptr;
  // A lone shape leaves the tree; the shape itself is kept, so that
  // switching the collider on again makes nothing new.
  if (c.loneProxy_ != -1) loneTree_->DestroyProxy(c.loneProxy_);
  c.loneProxy_ = -1;
}

b2Transform PhysicsWorld::LoneTransform(const Collider2D& c) {
  b2Transform xf;
  xf.Set({c.lonePosition_.x, c.lonePosition_.y}, c.loneAngle_);
  return xf;
}

// Builds the lone shape before it is needed and records the values it was built from, so that
// SyncLoneShape finds them unchanged and has just a tree proxy to make.
void PhysicsWorld::Prepare(Collider2D& c) {
  if (shapesInBox2D_ || c.lone_ || c.loneProxy_ != -1) return;
  const Vec3 s = c.gameObject().transform().lossyScale();
  c.builtScale_ = {s.x, s.y};
  c.builtOffset_ = c.offset_;
  c.builtSize_ = c.ShapeSize();
  c.lone_ = c.MakeShape(c.builtScale_);
}

// Three cases: an unchanged shape in the tree is at most moved, an unchanged one outside it gets a
// new proxy, and a changed one is built again. A null shape gets no proxy, and since `same` needs
// lone_, it is tried again at the next sync that reaches it.
void PhysicsWorld::SyncLoneShape(Collider2D& c, Vec2 scale) {
  const Transform& t = c.gameObject().transform();
  const Vec3 p = t.position();
  const float angle = t.eulerAngles().z * kDegToRad;
  // Records the pose and returns the box for the tree in one go. Rays test the shape at
  // lonePosition_ and loneAngle_, so these must change together with the tree's box.
  auto place = [&c, p, angle] {
    c.lonePosition_ = {p.x, p.y};
    c.loneAngle_ = angle;
    b2Transform xf;
    xf.Set({p.x, p.y}, angle);
    b2AABB box;
    c.lone_->ComputeAABB(&box, xf, 0);
    return box;
  };
  const bool same = c.lone_ && c.builtScale_ == scale && c.builtOffset_ == c.offset_ && c.builtSize_ == c.ShapeSize();
  if (same && c.loneProxy_ != -1) {
    // Moved as a static body is: only beyond the same tolerance.
    if (!(Near(c.lonePosition_.x, p.x) && Near(c.lonePosition_.y, p.y) && Near(c.loneAngle_, angle)))
      loneTree_->MoveProxy(c.loneProxy_, place(), b2Vec2_zero);
    return;
  }
  DropShape(c);
  if (!same) c.lone_ = c.MakeShape(scale);
  if (c.lone_) c.loneProxy_ = loneTree_->CreateProxy(place(), &c);
  c.builtScale_ = scale;
  c.builtOffset_ = c.offset_;
  c.builtSize_ = c.ShapeSize();
}

// Chooses where a collider's shape lives: nowhere when it is off, in the lone tree while Box2D
// holds no shapes, else on its rigid body or on a static body of its own. A Box2D shape is kept
// while its body, scale, offset and size stay the same.
void PhysicsWorld::SyncCollider(Collider2D& c, bool findBody) {
  if (!c.IsActiveAndEnabled()) {
    DropShape(c);
    return;
  }
  // The component lookup is done in full walks; in between foundBody_ stands, because adding or
  // removing a body calls NoteChange, which brings on a full walk.
  if (findBody) c.foundBody_ = c.gameObject().GetComponent<Rigidbody2D>();
  Rigidbody2D* rb = c.foundBody_;
  if (rb && rb->world_ != this) rb = nullptr;
  if (rb && !rb->body_) {
    MakeBody(*rb);
    SyncBody(*rb);
  }
  const Vec3 s = c.gameObject().transform().lossyScale();
  const Vec2 scale{s.x, s.y};
  if (!rb && !shapesInBox2D_) {
    SyncLoneShape(c, scale);
    return;
  }
  const bool built = c.fixture_ || c.ownBody_;
  if (built && c.attachedBody_ == rb && c.builtScale_ == scale && c.builtOffset_ == c.offset_ &&
      c.builtSize_ == c.ShapeSize()) {
    if (c.ownBody_) FollowTransform(*c.ownBody_, c.gameObject());
    return;
  }
  DropShape(c);
  b2Body* body = rb ? rb->body_ : nullptr;
  if (!body) {
    b2BodyDef def;  // static
    const Transform& t = c.gameObject().transform();
    def.position = {t.position().x, t.position().y};
    def.angle = t.eulerAngles().z * kDegToRad;
    body = c.ownBody_ = world_->CreateBody(&def);
  }
  if (const auto shape = c.MakeShape(scale)) {
    b2FixtureDef def;
    def.shape = shape.get();
    def.density = 1.0f;
    // CreateFixture copies the shape, so the local one may go. The address must be stored before a
    // step or query, as ColliderOf reads it in the filter and ray callbacks.
    c.fixture_ = body->CreateFixture(&def);
    c.fixture_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&c);
  }
  c.attachedBody_ = rb;
  c.builtScale_ = scale;
  c.builtOffset_ = c.offset_;
  c.builtSize_ = c.ShapeSize();
}

PhysicsWorld::Seen PhysicsWorld::Now() const {
  const Scene* scene = !colliders_.empty() ? &colliders_.front()->scene()
                       : !bodies_.empty()  ? &bodies_.front()->scene()
                                           : nullptr;
  return {changes_, scene ? scene->structureVersion() : 0, scene ? scene->transformVersion() : 0};
}

void PhysicsWorld::Sync() {
  const Seen now = Now();
  if (synced_ == now) return;
  // A change of transforms alone needs just the live bodies and colliders looked at. Registration
  // and structure changes can alter what is live or attached, so they bring a walk over everything
  // and new live lists.
  const bool everything = !synced_ || synced_->changes != now.changes || synced_->structure != now.structure;
  // Remembered because a SyncCollider call below may set shapesInBox2D_ midway. Say collider A is
  // static and B has a rigid body: A goes into the tree, B switches the world over, and the second
  // pass gives A a static body.
  const bool lone = !shapesInBox2D_;
  if (everything) {
    for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
    for (Collider2D* c : colliders_) SyncCollider(*c, true);
    liveBodies_.clear();
    for (Rigidbody2D* rb : bodies_)
      if (rb->simulated_ && rb->gameObject().activeInHierarchy()) liveBodies_.push_back(rb);
    liveColliders_.clear();
    for (Collider2D* c : colliders_)
      if (c->IsActiveAndEnabled()) liveColliders_.push_back(c);
  } else {
    for (Rigidbody2D* rb : liveBodies_) SyncBody(*rb);
    for (Collider2D* c : liveColliders_) SyncCollider(*c, false);
  }
  if (lone && shapesInBox2D_)  // a collider met a rigid body: the lone shapes join Box2D now
    for (Collider2D* c : colliders_) SyncCollider(*c, everything);
  synced_ = Now();
}

bool PhysicsWorld::AnythingToStep() const {
  // Shapes that moved wait in Box2D's broad phase for the next step; it must
  // come, or that list would only grow.
  if (world_->GetProxyCount() > 0) return true;
  for (const Rigidbody2D* rb : liveBodies_) {
    if (!rb->body_) continue;
    const b2Body& body = *rb->body_;
    if (body.IsEnabled() && body.IsAwake()) return true;
  }
  return false;
}

// ---------------------------------------------------------------- stepping and queries

void PhysicsWorld::FixedStep(float dt) {
  // Transforms changed since the last step must reach Box2D before it moves anything. Bodies
  // without a Box2D body are integrated by hand, even when the world itself has nothing to step.
  Sync();
  for (Rigidbody2D* rb : liveBodies_)
    if (!rb->body_) StepLoneBody(*rb, dt);
  if (!AnythingToStep()) return;
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* rb : liveBodies_) {
    if (!rb->body_) continue;
    b2Body& body = *rb->body_;
    if (!body.IsEnabled() || !body.IsAwake()) continue;
    Transform& t = rb->gameObject().transform();
    // Physics works in the plane, so the depth and the tilt about x and y are read first and
    // written back as they were.
    const Vec3 p = t.position();
    const Vec3 e = t.eulerAngles();
    t.SetPosition({body.GetPosition().x, body.GetPosition().y, p.z});
    t.SetEulerAngles({e.x, e.y, body.GetAngle() * kRadToDeg});
  }
}

void PhysicsWorld::StepLoneBody(Rigidbody2D& rb, float h) {
  if (!rb.simulated_ || !rb.gameObject().activeInHierarchy()) return;
  Transform& t = rb.gameObject().transform();
  const Vec3 p = t.position();
  const Vec3 e = t.eulerAngles();
  if (rb.asleep_) {
    // Moved by code since it fell asleep: awake again, as Box2D wakes a body it is told to move.
    if (Near(rb.placed_.x, p.x) && Near(rb.placed_.y, p.y) && Near(rb.placed_.z, e.z)) return;
    rb.asleep_ = false;
    rb.restingTime_ = 0;
  }
  // Box2D's integration, its limits on a step's motion and its rule for
  // falling asleep. A dynamic body falls whether or not it has shapes (a
  // body without any weighs one unit), as the game's thrown halves must.
  b2Vec2 v{rb.velocity_.x, rb.velocity_.y};
  // The velocity changes before the position does, as in Box2D: from rest with gravity -9.81,
  // scale 1 and h 0.02, v.y becomes -0.1962 and the body drops 0.003924 in the same step.
  if (rb.bodyType_ == RigidbodyType2D::Dynamic) v += h * rb.gravityScale_ * world_->GetGravity();
  float w = rb.angularVelocity_ * kDegToRad;
  const b2Vec2 translation = h * v;
  // Scaling keeps the direction: with a limit of 2, a speed of 150 at h 0.02 would move 3, so it
  // is cut to 100.
  if (b2Dot(translation, translation) > b2_maxTranslation * b2_maxTranslation)
    v *= b2_maxTranslation / translation.Length();
  const float rotation = h * w;
  if (rotation * rotation > b2_maxRotation * b2_maxRotation) w *= b2_maxRotation / std::abs(rotation);
  const Vec3 moved{p.x + h * v.x, p.y + h * v.y, p.z};
  const float angle = (e.z * kDegToRad + h * w) * kRadToDeg;
  constexpr float kLinearRest = b2_linearSleepTolerance, kAngularRest = b2_angularSleepTolerance;
  if (w * w > kAngularRest * kAngularRest || b2Dot(v, v) > kLinearRest * kLinearRest) rb.restingTime_ = 0;
  else rb.restingTime_ += h;
  // Sleep needs an unbroken rest, since a faster step sets restingTime_ back to 0. The pose was
  // computed above, so this step's last small motion still counts while the velocities become
  // zero.
  if (rb.restingTime_ >= b2_timeToSleep) {
    rb.asleep_ = true;
    v.SetZero();
    w = 0;
  }
  rb.velocity_ = {v.x, v.y};
  rb.angularVelocity_ = w * kRadToDeg;
  t.SetPosition(moved);
  t.SetEulerAngles({e.x, e.y, angle});
  rb.placed_ = {moved.x, moved.y, angle};
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  std::vector<RaycastHit2D> hits;
  RaycastAll(origin, direction, distance, mask, hits);
  return hits;
}

void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                              std::vector<RaycastHit2D>& hits) {
  hits.clear();
  const Vec2 d = direction.Normalized();
  // Written as a negated test so that a NaN distance also ends here, with the caller's vector
  // already emptied.
  if (!(distance > 0) || (d.x == 0 && d.y == 0)) return;
  distance = std::min(distance, kMaxRayLength);
  Sync();

  struct Collect : b2RayCastCallback {
    std::vector<RaycastHit2D>* hits;
    uint32_t mask;
    float length;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      Collider2D* c = ColliderOf(f);
      // Box2D gives the hit as a part of the segment: 0.25 on a ray of length 40 is a distance of
      // 10.
      if (InMask(mask, *c)) hits->push_back({c, &c->gameObject(), {p.x, p.y}, {n.x, n.y}, fraction * length});
      return 1.0f;  // keep going: every hit is wanted, not only the nearest
    }
  } collect;
  collect.hits = &hits;
  collect.mask = mask;
  collect.length = distance;
  const b2Vec2 p1{origin.x, origin.y}, p2{origin.x + d.x * distance, origin.y + d.y * distance};
  world_->RayCast(&collect, p1, p2);
  // Lone shapes, met as Box2D's world meets fixtures.
  struct LoneRay {
    const b2DynamicTree* tree;
    std::vector<RaycastHit2D>* hits;
    uint32_t mask;
    float length;
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
      Collider2D* c = static_cast<Collider2D*>(tree->GetUserData(proxy));
      b2RayCastOutput output;
      // Returning the current fraction keeps the ray as long as it was; 0 would end the search.
      if (!c->lone_->RayCast(&output, input, LoneTransform(*c), 0)) return input.maxFraction;
      const float fraction = output.fraction;
      const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
      if (InMask(mask, *c))
        hits->push_back({c, &c->gameObject(), {point.x, point.y}, {output.normal.x, output.normal.y}, fraction * length});
      return 1.0f;
    }
  } loneRay{loneTree_.get(), &hits, mask, distance};
  loneTree_->RayCast(&loneRay, b2RayCastInput{p1, p2, 1.0f});

  // Box2D does not report shapes that hold the ray's start; they are hit
  // at once, facing the ray.
  struct Inside : b2QueryCallback {
    std::vector<RaycastHit2D>* hits;
    uint32_t mask;
    b2Vec2 origin;
    Vec2 normal;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      // The query finds shapes whose boxes overlap, so TestPoint decides. A collider the ray
      // already reported is not added twice.
      if (InMask(mask, *c) && f->TestPoint(origin)) {
        const bool known = std::any_of(hits->begin(), hits->end(), [c](const auto& h) { return h.collider == c; });
        if (!known) hits->push_back({c, &c->gameObject(), {origin.x, origin.y}, normal, 0.0f});
      }
      return true;
    }
  } inside;
  inside.hits = &hits;
  inside.mask = mask;
  inside.origin = p1;
  inside.normal = -d;
  b2AABB box;
  box.lowerBound = p1 - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p1 + b2Vec2(b2_epsilon, b2_epsilon);
  world_->QueryAABB(&inside, box);
  struct LoneInside {
    const b2DynamicTree* tree;
    Inside* inside;
    bool QueryCallback(int32 proxy) {
      Collider2D* c = static_cast<Collider2D*>(tree->GetUserData(proxy));
      if (InMask(inside->mask, *c) && c->lone_->TestPoint(LoneTransform(*c), inside->origin)) {
        const bool known = std::any_of(inside->hits->begin(), inside->hits->end(), [c](const auto& h) { return h.collider == c; });
        if (!known) inside->hits->push_back({c, &c->gameObject(), {inside->origin.x, inside->origin.y}, inside->normal, 0.0f});
      }
      return true;
    }
  } loneInside{loneTree_.get(), &inside};
  loneTree_->Query(&loneInside, box);

  // Nearest first, ties in the order met: an insertion sort, stable like
  // std::stable_sort without its buffer, for the few hits of a ray.
  for (size_t i = 1; i < hits.size(); ++i)
    for (size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j) std::swap(hits[j], hits[j - 1]);
}

}  // namespace engine
