/*
 * Runs a game's countdown as one routine that wakes once per clock second, lowers currentTime and
 * redraws the label. Ticks and AddTime both keep currentTime within 0 and timeGameStart, but only
 * a tick calls Rezo here, so a penalty that empties the clock ends the game at the next tick. Stop
 * or Rezo has to come before another StartTime, or two routines would count the same clock down.
 */
#include "game/flow/time_game_play.h"

#include <algorithm>
#include <string>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/effects/add_time_effect.h"
#include "game/flow/change_time.h"
#include "game/flow/game_manager.h"
#include "game/pool/smart_pool.h"

namespace {

std::string TwoDigits(int v) { return std::string(v < 10 ? "0" : "").append(std::to_string(v)); }

}  // namespace

const engine::TypeInfo& TimeGamePlay::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<TimeGamePlay>("TimeGamePlay")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("StartTime", &TimeGamePlay::StartTime)
                                           .Operation("AddTime", &TimeGamePlay::AddTime)
                                           .Operation("Rezo", &TimeGamePlay::Rezo)
                                           .Operation("Stop", &TimeGamePlay::Stop)
                                           .Operation("SetTimeUi", &TimeGamePlay::SetTimeUi);
  return info;
}

void TimeGamePlay::StartTime() {
  StartRoutine(CountDown());
  currentTime = timeGameStart;
  SetClockColor(timeColorStart);
  SetTimeUi();
}

engine::Routine TimeGamePlay::CountDown() {
  for (;;) {
    // The factor is read afresh before each wait: 0.3 makes a clock second last about 3.3 scaled
    // seconds, and a change during a wait counts from the next one. Zero or less is taken as 1,
    // which keeps the division valid.
    const GameManager* gm = GameManager::Instance();
    const float slowMotion = gm && gm->scaleTimeSmooth > 0 ? gm->scaleTimeSmooth : 1;
    co_await engine::Seconds(1 / slowMotion);
    currentTime = std::clamp(currentTime - 1, 0.0f, timeGameStart);
    SetTimeUi();
    // The playing sound keeps the warning from repeating at each tick; once it has ended, the next
    // tick within timeBuzz warns again.
    if (currentTime <= timeBuzz && !(audioBuzz && audioBuzz->isPlaying())) {
      SetClockColor(timeColorBuzz);
      if (audioBuzz) audioBuzz->Play();
      BuzzTime.Invoke();
    }
    if (currentTime <= 0) Rezo();
  }
}

void TimeGamePlay::Rezo() {
  // The routine is stopped before the listeners run, so one that starts the clock again keeps its
  // new countdown.
  StopAllRoutines();
  TimeRezo.Invoke();
  if (audioBuzz) audioBuzz->Stop();
}

void TimeGamePlay::Stop() { StopAllRoutines(); }

void TimeGamePlay::AddTime(float time) {
  if (addTimeEffect) {
    const engine::SceneObject* at = point.Get() ? point.Get() : &gameObject();
    engine::SceneObject& text =
        SmartPool::Spawn(addTimeEffect, at->transform().position(), at->transform().eulerAngles());
    if (auto* effect = text.GetComponent<AddTimeEffect>()) effect->SetText(static_cast<int>(time));
  }
  // A bonus cannot lift the clock above its starting value: at 175 of 180, adding 10 gives 180,
  // though the effect text shows 10.
  currentTime = std::clamp(currentTime + time, 0.0f, timeGameStart);
  if (currentTime > timeBuzz && audioBuzz && audioBuzz->isPlaying()) audioBuzz->Stop();
  addTime.Invoke();
  if (engine::Animation* bump = anima.Get()) {
    bump->SetEnabled(false);
    bump->SetEnabled(true);
    bump->Play();
  }
}

void TimeGamePlay::SetTimeUi() {
  // Fractions are dropped, so 125.9 shows as "02 : 05".
  const int s = static_cast<int>(currentTime);
  timeMinute = ChangeTime::GetMinute(s);
  if (engine::Text* label = uiTime.Get())
    label->text = TwoDigits(static_cast<int>(timeMinute.x)) + " : " + TwoDigits(static_cast<int>(timeMinute.y));
}

void TimeGamePlay::SetClockColor(engine::Color color) {
  if (engine::Text* label = uiTime.Get()) label->color = color;
}
