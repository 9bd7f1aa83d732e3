// The hero: runs left or right along one of two lanes, reverses at the
// screen edges or on a tap, and jumps to the other lane on a tap. Slashing
// happens only in the air: every frame of a jump casts a fan of vertical
// rays over the stretch just covered, and every fruit or bomb a ray meets is
// hit. After landing it rests, then runs on in the direction it faced.
//
// A jump is asked for by a tap (TapJump): it starts at once while the hero
// runs or rests after a landing; in the last kKeptTapSeconds of a jump the
// tap is kept, one at most, and the next jump starts at the landing, without
// the rest; a tap earlier in a jump is ignored.
//
// Facing is the sign of its scale x; the hero stays upright in both jumps.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Animator;
class AudioSource;
class AudioClip;
}  // namespace engine

class Platform;
class Slash;

class PlayerControl : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  enum class StatePlayer { run = 0, sit = 1, jump = 2 };

  StatePlayer state = StatePlayer::jump;
  float speedMove = 4;
  float speedJump = 16;
  engine::Ref<engine::SceneObject> pointUp;
  engine::Ref<engine::SceneObject> pointDown;
  float deltaSpriteX = 0.2f;
  float timeIdle = 0.5f;
  bool isRight = false;
  bool isUp = false;
  uint32_t mask = ~0u;
  float radiusAttack = 1;
  int rayLength = 3;
  engine::Ref<Platform> platform;
  const engine::ObjectTemplate* slashPrefab = nullptr;
  engine::Color slashColor = engine::Color::White();
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> clip;

  void Play();
  void GameOver();
  void MoveBack();
  /// The time at the end of a jump in which a tap is kept for the landing.
  static constexpr float kKeptTapSeconds = 0.25f;

  void Jump();
  /// A tap asking for a jump, by the rule above.
  void TapJump();
  void StartJump();
  void MoveLeft();
  void MoveRight();
  void MoveUp();
  void MoveDown();
  void Sit();
  void CreateRay(engine::Vec3 posi);

  /// Jumps this hero started while it was on (for the run report).
  int jumpsStarted() const { return jumpsStarted_; }
  /// Whether a tap waits for the landing.
  bool jumpKept() const { return jumpKept_; }

 protected:
  void Awake() override;
  void Update() override { Move(); }

 private:
  void Move();
  /// The turning points at the sides of the camera's field, whatever the
  /// screen's shape, so that the run is the same in every window.
  void FitRunToField();
  void SetFacing(float signX, float signY);
  float LaneHeight(const engine::Ref<engine::SceneObject>& point) const;
  /// Seconds of scaled time until the jump under way lands.
  float JumpTimeLeft() const;
  /// Leaves the rest after a landing for a jump at once.
  void JumpFromRest();

  engine::Ref<Slash> slash;
  engine::Ref<engine::Animator> anima;
  engine::Vec3 targetPosition{};
  float pointHorizontal = 0;
  engine::Vec2 velocity{};
  bool gameover = false;
  int jumpsStarted_ = 0;
  bool jumpKept_ = false;
  std::vector<engine::RaycastHit2D> hits_;  // of the ray being cast; the storage is kept
};

template <>
struct engine::EnumTable<PlayerControl::StatePlayer> {
  static constexpr std::pair<PlayerControl::StatePlayer, const char*> entries[] = {
      {PlayerControl::StatePlayer::run, "run"},
      {PlayerControl::StatePlayer::sit, "sit"},
      {PlayerControl::StatePlayer::jump, "jump"}};
};
