/*
 * Puts a power-up's look on screen and counts it down in a routine. DoubleScore, Freeze and Frenzy
 * all go through StartEffect, which sets the glow, title and start sound, stores the length in
 * time and starts CountDown. That routine gives the closing cues and finally calls StopEffect,
 * which the game-over, bomb and home events also reach directly.
 */
#include "game/effects/effect_ui.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "game/flow/motion_preference.h"

const engine::TypeInfo& EffectUi::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<EffectUi>("EffectUi")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("DoubleScore", &EffectUi::DoubleScore)
                                           .Operation("Freeze", &EffectUi::Freeze)
                                           .Operation("Frenzy", &EffectUi::Frenzy)
                                           .Operation("StartEffect", &EffectUi::StartEffect)
                                           .Operation("StopEffect", &EffectUi::StopEffect);
  return info;
}

void EffectUi::Awake() {
  GameEvents::StartListening(GameEvent::GameOver, this, &EffectUi::StopEffect);
  GameEvents::StartListening(GameEvent::Boom, this, &EffectUi::StopEffect);
  GameEvents::StartListening(GameEvent::BackHome, this, &EffectUi::StopEffect);
}

int EffectUi::PowerUpSeconds() {
  const GameManager* gm = GameManager::Instance();
  return gm ? gm->timeEffect : 10;
}

void EffectUi::DoubleScore() {
  if (doubleScore) doubleScore->SetActive(true);
  StartEffect(1, PowerUpSeconds());
}

void EffectUi::Freeze() { StartEffect(2, PowerUpSeconds()); }
void EffectUi::Frenzy() { StartEffect(3, PowerUpSeconds()); }

void EffectUi::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!audioSource) return;
  audioSource->clip = clip;
  audioSource->SetEnabled(false);  // the source plays its clip whenever it is switched on
  audioSource->SetEnabled(true);
}

void EffectUi::StartEffect(int effect, int timeEffect) {
  // Power-ups are numbered from 1, the vector from 0. The lower bound is tested before the cast,
  // because a negative number would turn into a huge size_t.
  if (effect < 1 || static_cast<size_t>(effect) > effectColor.size()) {
    engine::Log::Error("EffectUi has no look for power-up " + std::to_string(effect));
    return;
  }
  const ColorCombo& look = effectColor[static_cast<size_t>(effect - 1)];
  if (render) {
    render->color = look.color;
    render->SetEnabled(true);
  }
  if (textCombo) textCombo->sprite = look.sprite;
  // Must be set before the routine starts, because the loop in CountDown runs on it.
  time = static_cast<float>(timeEffect);
  if (anima) anima->SetTrigger("start");
  PlayClip(clipStart);
  StartRoutine(CountDown());
}

engine::Routine EffectUi::CountDown() {
  while (time > 0) {
    // With a length of 10 and the default cue times, the steps leave 9, 8 and so on: at 3 the
    // closing animation fires, at 2 the end sound, at 0 the display hides. Subtraction precedes
    // the wait, so hiding comes nine waits after the first step. Whole numbers this small are
    // exact in a float, so the equality tests hold. If both cue times were equal, only the
    // animation branch would run.
    time -= 1;
    if (time == static_cast<float>(timeDelayDestroy)) {
      // The closing blink flashes the title: a player who asked for less motion sees it steady.
      if (anima && !ReducedMotion(scene().prefs())) anima->SetTrigger("effectDestroy");
    } else if (time == static_cast<float>(timeAudioEnd)) {
      PlayClip(clipEnd);
    } else if (time <= 0) {
      StopEffect();
    }
    co_await engine::Seconds(1);
  }
}

// Can run with nothing on display, as it only switches things off. The value of time is left alone
// because StartEffect overwrites it.
void EffectUi::StopEffect() {
  StopAllRoutines();
  if (render) render->SetEnabled(false);
  if (textCombo) textCombo->sprite.reset();
  if (doubleScore) doubleScore->SetActive(false);
}
