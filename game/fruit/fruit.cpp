/*
 * Flies a pooled piece and carries out what a slash does to it. StartFruit has to follow each
 * spawn, since it sets the motion that Update then advances until the piece falls out of view.
 * OnHit sends a fruit back to the pool but hands a bomb to StartBoom, which stops scaled time;
 * StopBoom starts it again and returns the bomb.
 */
#include "game/fruit/fruit.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/effects/vibration_cue.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/player/camera_control.h"
#include "game/pool/smart_pool.h"

const engine::TypeInfo& Fruit::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Fruit>("Fruit")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("StartFruit", &Fruit::StartFruit)
                                           .Operation("OnHit", &Fruit::OnHit)
                                           .Operation("DeSpawn", &Fruit::DeSpawn)
                                           .Operation("StartBoom", &Fruit::StartBoom)
                                           .Operation("StopBoom", &Fruit::StopBoom)
                                           .Operation("Smooth", &Fruit::Smooth)
                                           .Operation("SpawnBonus", &Fruit::SpawnBonus)
                                           .Operation("DoubleScore", &Fruit::DoubleScore);
  return info;
}

void Fruit::Awake() {
  // Other pieces leave here with the bomb references not looked up, which is why later uses test
  // them for null.
  if (!gameObject().CompareTag("Boom")) return;
  if (engine::Camera* main = engine::Camera::main()) cam = main->gameObject().GetComponent<CameraControl>();
  bom = gameObject().GetComponent<engine::Animator>();
  colliderBom = gameObject().GetComponent<engine::CircleCollider2D>();
}

void Fruit::StartFruit(engine::Vec2 launchVelocity, float launchGravity) {
  // StartBoom switched the collider off, and a bomb from the pool may have exploded before.
  if (gameObject().CompareTag("Boom") && colliderBom) colliderBom->SetEnabled(true);
  velocity = launchVelocity;
  gravity = launchGravity;
  engine::Random& random = scene().random();
  engine::Vec3 angles = transform().eulerAngles();
  angles.z = static_cast<float>(random.Range(-45, 45));
  transform().SetEulerAngles(angles);
  speedAngle = random.Range(randomAngle.x, randomAngle.y);
}

void Fruit::Update() {
  const GameManager* gm = GameManager::Instance();
  // Movement, spin and gravity share this one factor, so a power-up changes how fast the piece
  // travels its path and hardly the path's shape. With factors 0.3, 1.2 and 1 the piece flies at
  // 0.36 of its normal pace.
  const float pace = gm ? gm->scaleTimeSmooth * gm->scaleSpeedFruit * gm->timeScaleLevel : 1;
  const float k = scene().time().deltaTime() * pace;
  engine::Vec3 p = transform().position();
  transform().SetPosition({p.x + velocity.x * k, p.y + velocity.y * k, p.z});
  engine::Vec3 angles = transform().eulerAngles();
  angles.z += speedAngle * k;
  transform().SetEulerAngles(angles);
  velocity.y += gravity * k;

  if (!view) view = engine::Camera::main();
  const float halfHeight = view ? view->orthographicSize : 5;
  // The bound is measured from world height 0, not from the camera's position: a half-height of 5
  // puts it at -7.5. Launch points need to lie above it.
  if (transform().position().y < -1.5f * halfHeight) SmartPool::Despawn(gameObject());
}

void Fruit::OnDisable() {
  // The field was cleared while this bomb exploded (home from the pause
  // screen): the explosion ends here, so no shake stays on and the animation
  // does not finish later on the bomb thrown again. Whoever cleared the field
  // sets the time scale.
  if (bom && bom->enabled()) {
    bom->SetEnabled(false);
    if (cam) cam->StopBoom();
  }
}

void Fruit::OnHit() {
  if (fruitCrack) SmartPool::Spawn(fruitCrack, transform().position(), transform().eulerAngles());
  Vibrate(scene(), gameObject().CompareTag("Boom") ? VibrationCue::Bomb : VibrationCue::Slash);
  // Listeners run before the piece is despawned or explodes, so they still find it where it was
  // slashed. A piece with neither tag gets no further than this.
  hit.Invoke();
  if (gameObject().CompareTag("Fruit"))
    SmartPool::Despawn(gameObject());
  else if (gameObject().CompareTag("Boom"))
    StartBoom();
}

void Fruit::DeSpawn() { SmartPool::Despawn(gameObject()); }

void Fruit::StartBoom() {
  GameEvents::TriggerEvent(GameEvent::Boom);
  // Keeps the bomb from being hit again while it explodes; StartFruit switches the collider back
  // on.
  if (colliderBom) colliderBom->SetEnabled(false);
  if (GameManager* gm = GameManager::Instance()) gm->ResetBoom();
  if (cam) cam->StartBoom();
  if (bom) {
    // From its first state every time: a pooled bomb goes off more than once,
    // and only the end of the animation lets time run again.
    bom->SetEnabled(true);
    if (const auto& controller = bom->runtimeAnimatorController; controller && !controller->states.empty())
      bom->Play(controller->states.front().name);
  }
  // The explosion's animator has to run on unscaled time, or its end would never come.
  scene().time().SetTimeScale(0);
}

void Fruit::StopBoom() {
  // An enabled animator marks an explosion in progress, so it goes off before Despawn; OnDisable
  // then has nothing left to end.
  if (bom) bom->SetEnabled(false);
  if (cam) cam->StopBoom();
  scene().time().SetTimeScale(1);
  SmartPool::Despawn(gameObject());
}

// Like the two methods below, this only passes the power-up on to the game manager. OnHit calls
// none of them directly.
void Fruit::Smooth() {
  if (GameManager* gm = GameManager::Instance()) gm->Freeze();
}

void Fruit::SpawnBonus() {
  if (GameManager* gm = GameManager::Instance()) gm->Frenzy();
}

void Fruit::DoubleScore() {
  if (GameManager* gm = GameManager::Instance()) gm->DoubleScore();
}
