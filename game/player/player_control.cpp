/*
 * Runs the hero as three states: run moves along x, jump along y, and sit waits for a scheduled
 * run. Each frame Move works out targetPosition from velocity, lets a landing or a turning point
 * replace it and change the state, casts the rays of a jump, and only then moves the transform.
 * CreateRay depends on that order, as it measures from the old position to the target. A jump goes
 * through StartJump, MoveUp or MoveDown, Move and Sit, then into the rest or, with a kept tap,
 * into JumpFromRest.
 */
#include "game/player/player_control.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/fruit/fruit.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/player/platform.h"
#include "game/player/slash.h"
#include "game/pool/smart_pool.h"

const engine::TypeInfo& PlayerControl::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<PlayerControl>("PlayerControl")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Play", &PlayerControl::Play)
                                           .Operation("GameOver", &PlayerControl::GameOver)
                                           .Operation("MoveBack", &PlayerControl::MoveBack)
                                           .Operation("Jump", &PlayerControl::Jump)
                                           .Operation("TapJump", &PlayerControl::TapJump)
                                           .Operation("StartJump", &PlayerControl::StartJump)
                                           .Operation("MoveLeft", &PlayerControl::MoveLeft)
                                           .Operation("MoveRight", &PlayerControl::MoveRight)
                                           .Operation("MoveUp", &PlayerControl::MoveUp)
                                           .Operation("MoveDown", &PlayerControl::MoveDown)
                                           .Operation("Sit", &PlayerControl::Sit)
                                           .Operation("CreateRay", &PlayerControl::CreateRay);
  return info;
}

void PlayerControl::Awake() {
  anima = gameObject().GetComponent<engine::Animator>();
  FitRunToField();
  GameEvents::StartListening(GameEvent::GameOver, this, &PlayerControl::GameOver);
  GameEvents::StartListening(GameEvent::Play, this, &PlayerControl::Play);
}

void PlayerControl::Play() {
  // Only the hero in play starts: a switched-off hero (another character
  // of the shop) must neither take the game manager's player slot nor move
  // the shared lanes.
  if (!enabled() || !gameObject().activeInHierarchy()) return;
  GameManager* const manager = GameManager::Instance();
  if (manager) manager->player = this;
  // The field of this game's camera: the hero may have woken before it.
  FitRunToField();
  // A game starts the hero where the last one left it; a game's replay
  // brings it there first (it begins in a fresh scene), and notes it here.
  if (GameManager* gm = manager) {
    // Restored before StartJump, which picks its direction from isUp. The start serves one game
    // only: it is reset here, and heroStart then records what this game really began with.
    if (gm->nextHeroStart) {
      const HeroStart& at = *gm->nextHeroStart;
      transform().SetPosition(at.position);
      isUp = at.isUp;
      isRight = at.isRight;
      state = static_cast<StatePlayer>(at.state);
      gm->nextHeroStart.reset();
    }
    gm->heroStart = {transform().position(), isUp, isRight, static_cast<int>(state)};
  }
  // StartJump does not look at gameover, but the landing does: with it still set, Sit would
  // schedule no run.
  gameover = false;
  jumpKept_ = false;
  StartJump();
}

void PlayerControl::FitRunToField() {
  const engine::Camera* camera = engine::Camera::main();
  // Without a camera the half width is 9/16 * 5 = 2.8125; with deltaSpriteX at 0.2 the hero then
  // turns at x = 2.6125 and -2.6125.
  pointHorizontal = (camera ? camera->FieldHalfWidth() : 9.0f / 16.0f * 5) - deltaSpriteX;
}

void PlayerControl::Jump() {
  if (state == StatePlayer::run) StartJump();
}

void PlayerControl::TapJump() {
  if (gameover) return;
  switch (state) {
    case StatePlayer::run:
      StartJump();
      break;
    case StatePlayer::sit:
      JumpFromRest();
      break;
    case StatePlayer::jump:
      // At speed 16 the last 0.25 s are 4 units, so a tap is kept once the hero is that near its
      // lane. Further taps set the same flag and add no second jump.
      if (JumpTimeLeft() <= kKeptTapSeconds) jumpKept_ = true;
      break;
  }
}

void PlayerControl::JumpFromRest() {
  // Sit has scheduled one of these two for the end of the rest. Left pending, it would turn the
  // jump into a run in mid-air.
  CancelScheduled(&PlayerControl::MoveRight);
  CancelScheduled(&PlayerControl::MoveLeft);
  StartJump();
}

float PlayerControl::JumpTimeLeft() const {
  const float speed = std::fabs(velocity.y);
  if (speed <= 0) return 0;
  // isUp names the lane flown to, as it changes at take-off. From y = -1 to a lane at 3 at speed
  // 16, 4 / 16 = 0.25 s are left.
  const float lane = LaneHeight(isUp ? pointUp : pointDown);
  return std::fabs(lane - transform().position().y) / speed;
}

void PlayerControl::StartJump() {
  if (gameObject().activeInHierarchy()) ++jumpsStarted_;
  // A clip still playing is left to finish, and no random number is drawn then. Otherwise a first
  // draw below 50 leads to a second one, which picks the clip.
  if (audioSource && !audioSource->isPlaying() && !clip.empty()) {
    engine::Random& random = scene().random();
    if (random.Range(0, 100) < 50) {
      audioSource->clip = clip[static_cast<size_t>(random.Range(0, static_cast<int>(clip.size())))];
      audioSource->Play();
    }
  }
  if (slashPrefab) {
    engine::SceneObject& trail = SmartPool::Spawn(slashPrefab, transform().position(), {});
    slash = trail.GetComponent<Slash>();
    if (slash) {
      slash->StartSlash(transform());
      slash->SetColor(slashColor);
    }
  }
  // Up to here isUp names the lane being left; the call flips it to the lane flown to, which
  // JumpTimeLeft and CreateRay read.
  if (isUp) MoveDown(); else MoveUp();
}

void PlayerControl::SetFacing(float signX, float signY) {
  // The old sign is dropped first, so repeated calls do not flip the hero back: a scale x of -1.5
  // becomes 1.5 for signX 1 and stays -1.5 for -1.
  const engine::Vec3 s = transform().localScale();
  transform().SetLocalScale({signX * std::fabs(s.x), signY * std::fabs(s.y), s.z});
}

void PlayerControl::MoveUp() {
  state = StatePlayer::jump;
  if (anima) anima->SetTrigger("jump");
  SetFacing(isRight ? 1 : -1, 1);  // upright: a turned hero would dip under its lane at take-off
  isUp = true;
  // The absolute value makes this upward whatever the sign of speedJump; Sit later reads the sign
  // to tell which lane was reached.
  velocity = {0, std::fabs(speedJump)};
  if (platform) platform->JumpDown();
}

void PlayerControl::MoveDown() {
  state = StatePlayer::jump;
  if (anima) anima->SetTrigger("jump");
  SetFacing(isRight ? 1 : -1, 1);
  isUp = false;
  velocity = {0, -std::fabs(speedJump)};
  if (platform) platform->JumpUp();
}

void PlayerControl::MoveLeft() {
  if (gameover) {
    Sit();
    return;
  }
  state = StatePlayer::run;
  if (anima) anima->SetTrigger("run");
  SetFacing(-1, 1);
  isRight = false;
  velocity = {-std::fabs(speedMove), 0};
}

void PlayerControl::MoveRight() {
  if (gameover) {
    Sit();
    return;
  }
  state = StatePlayer::run;
  if (anima) anima->SetTrigger("run");
  SetFacing(1, 1);
  isRight = true;
  velocity = {std::fabs(speedMove), 0};
}

void PlayerControl::MoveBack() {
  if (state != StatePlayer::run) return;
  if (isRight) MoveLeft(); else MoveRight();
}

void PlayerControl::Sit() {
  if (anima) anima->SetTrigger("sit");
  state = StatePlayer::sit;
  SetFacing(isRight ? 1 : -1, 1);
  if (GameManager* gm = GameManager::Instance()) gm->CheckCombo();
  if (Slash* trail = slash.Get()) {
    trail->StopSlash();
    slash.Reset();
  }
  if (!gameover) {
    // The facing is not changed by a jump, so it still gives the direction to run on in after
    // timeIdle seconds.
    Schedule(isRight ? &PlayerControl::MoveRight : &PlayerControl::MoveLeft, timeIdle);
    if (platform) {
      if (velocity.y > 0) platform->RunUp();
      else if (velocity.y < 0) platform->RunDown();
    }
  }
  // Cleared last, because the lane animation above is chosen by the sign of velocity.y.
  velocity = {0, 0};
}

void PlayerControl::GameOver() {
  // Set first, so that the Sit below schedules no run. A hero in the air is not stopped: it flies
  // on and comes to rest at its landing.
  gameover = true;
  jumpKept_ = false;
  if (state == StatePlayer::run) Sit();
  // Tested after the Sit above, so it holds for a hero that was running as well as for one already
  // resting, whose pending run is dropped here.
  if (state == StatePlayer::sit) CancelAllScheduled();
  if (platform) platform->StopAll();
}

float PlayerControl::LaneHeight(const engine::Ref<engine::SceneObject>& point) const {
  // With no point set the hero's own height stands in, so a jump towards that lane lands in its
  // first moving frame.
  return point ? point->transform().position().y : transform().position().y;
}

void PlayerControl::Move() {
  const engine::Vec3 current = transform().position();
  const float dt = scene().time().deltaTime();
  engine::Vec3 t{current.x + velocity.x * dt, current.y + velocity.y * dt, 0};
  targetPosition = t;

  bool landed = false;
  if (state == StatePlayer::jump) {
    const float up = LaneHeight(pointUp), down = LaneHeight(pointDown);
    // pointUp must lie above pointDown. From y = 2.9 at speed 16, a frame of 0.02 s reaches 3.22;
    // with the lane at 3 the target is cut back to 3. A hero exactly on a lane has not landed, so
    // it can take off even in a frame of zero time.
    if (t.y > up) {
      targetPosition = {current.x, up, current.z};
      Sit();
      landed = true;
    } else if (t.y < down) {
      targetPosition = {current.x, down, current.z};
      Sit();
      landed = true;
    }
    // The fan is cast in the frame of landing too, over the stretch covered.
    const float spacing = rayLength > 1 ? radiusAttack / static_cast<float>(rayLength - 1) : 0;
    // rayLength is the number of rays and radiusAttack the fan's whole width: 3 rays over a width
    // of 1 stand at x - 0.5, x and x + 0.5.
    for (int i = 0; i < rayLength; ++i)
      CreateRay({current.x - radiusAttack * 0.5f + spacing * static_cast<float>(i), current.y, current.z});
  } else {
    // The return skips SetPosition, so a hero on a lane stays where the game ended.
    if (gameover) {
      Sit();
      return;
    }
    // The test is strict so that a hero resting exactly at the turning point finishes its rest
    // instead of being sent running at once.
    if (t.x > pointHorizontal) {
      targetPosition = {pointHorizontal, current.y, current.z};
      MoveLeft();
    } else if (t.x < -pointHorizontal) {
      targetPosition = {-pointHorizontal, current.y, current.z};
      MoveRight();
    }
  }
  transform().SetPosition(targetPosition);
  // The kept tap's jump starts on the lane, once this jump's last rays are cast.
  if (landed && jumpKept_ && !gameover) {
    // Sit has already released the old trail and scheduled a run; JumpFromRest cancels that run
    // before taking off.
    jumpKept_ = false;
    JumpFromRest();
  }
}

void PlayerControl::CreateRay(engine::Vec3 posi) {
  engine::PhysicsWorld* physics = scene().Service<engine::PhysicsWorld>();
  if (!physics) return;
  // Only this frame's step is covered, 0.32 units at speed 16 and 0.02 s, and the next frame's
  // rays begin where these end.
  const float length = std::fabs(transform().position().y - targetPosition.y);
  const engine::Vec2 direction{0, isUp ? 1.0f : -1.0f};
  physics->RaycastAll(posi.xy(), direction, length, mask, hits_);
  // Nearest first: the physics' own order follows the history of its trees,
  // and a game must score the same however the run came to it.
  std::sort(hits_.begin(), hits_.end(), [](const engine::RaycastHit2D& a, const engine::RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.point.x < b.point.x;
  });
  for (const engine::RaycastHit2D& hitInfo : hits_) {
    engine::SceneObject* obj = hitInfo.gameObject;
    // A fruit given back by an earlier hit of this cast is switched off now.
    if (!obj || !obj->activeInHierarchy()) continue;
    Fruit* piece = obj->GetComponent<Fruit>();
    if (!piece) continue;
    GameManager* gm = GameManager::Instance();
    if (obj->CompareTag("Fruit")) {
      if (gm) gm->AddCombo();
      piece->OnHit();
      if (gm) {
        // xScore is read after AddCombo and OnHit, so a change either makes to it counts for this
        // fruit already.
        gm->AddScore(gm->xScore);
        gm->AddFruit(1);
      }
    } else if (obj->CompareTag("Boom")) {
      // A bomb is hit without adding to the combo, score or fruit count here.
      piece->OnHit();
    }
  }
}
