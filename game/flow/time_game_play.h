// The game clock: counts a game's seconds down to zero on scaled time (and
// on the game manager's slow-motion factor, so a freeze slows it), shows
// minutes and seconds, warns in the last seconds, takes bonuses and
// penalties, and invokes TimeRezo when it reaches zero, which is the only way
// a game ends.
#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object_template.h"

namespace engine {
class Text;
class AudioSource;
class Animation;
class SceneObject;
}  // namespace engine

class TimeGamePlay : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  float timeGameStart = 180;
  engine::Ref<engine::Text> uiTime;
  engine::CallbackList<> TimeRezo;
  engine::CallbackList<> addTime;
  engine::CallbackList<> BuzzTime;
  engine::Ref<engine::Animation> anima;
  int timeBuzz = 5;
  engine::Ref<engine::AudioSource> audioBuzz;
  const engine::ObjectTemplate* addTimeEffect = nullptr;
  engine::Ref<engine::SceneObject> point;
  engine::Color timeColorStart = engine::Color::White();
  engine::Color timeColorBuzz = engine::Color::Rgba8(255, 70, 60);

  void StartTime();
  void AddTime(float time);
  void Rezo();
  void Stop();
  void SetTimeUi();

  float currentTimeValue() const { return currentTime; }

 private:
  engine::Routine CountDown();
  void SetClockColor(engine::Color color);

  float currentTime = 0;
  engine::Vec2 timeMinute{};
};
