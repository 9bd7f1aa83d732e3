// A new best score gets its own moment on the game-over panel once the
// score has counted up: a fanfare, a burst of stars from the score, and the
// number growing and staying large. With reduced motion the stars stay out
// and the number grows without overshooting. It plays only when the panel's
// "NEW BEST!" stamp is up (the game beat the best it started with).
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace content {

class NewBestMoment : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::Ref<engine::SceneObject> stamp;
  /// The score, which grows.
  engine::Ref<engine::SceneObject> number;
  engine::Ref<engine::AudioSource> sound;
  /// The stars of the burst, children of one element centred on the score.
  std::vector<engine::Ref<engine::Image>> stars;
  float seconds = 0.9f;
  float reach = 430;  // canvas units the stars travel

  /// Heard when the score has counted up.
  void Celebrate();
  bool celebrated() const { return celebrated_; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float age_ = 1e9f;
  bool celebrated_ = false;
  bool calm_ = false;  // reduced motion
};

}  // namespace content
