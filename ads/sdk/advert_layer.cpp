/*
 * Runs one advert at a time, from Play to End; a set ended_ marks one in progress. Play stores the
 * pictures and holds the sound, Update moves elapsed_ on, and ShowParts derives the picture,
 * countdown and buttons from it. Button operations check the state themselves. End puts the sound
 * back and reports the result.
 */
#include "ads/sdk/advert_layer.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/platform/link_opener.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/press_guard.h"
#include "engine/ui/text.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& AdvertLayer::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<AdvertLayer>("Kivo.NativePlugin.AdvertLayer")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Skip", &AdvertLayer::Skip)
                                           .Operation("Close", &AdvertLayer::Close)
                                           .Operation("ConfirmClose", &AdvertLayer::ConfirmClose)
                                           .Operation("ResumeAdvert", &AdvertLayer::ResumeAdvert)
                                           .Operation("ClickThrough", &AdvertLayer::ClickThrough);
  return info;
}

void AdvertLayer::Play(const AdvertCreative& creative, std::vector<std::shared_ptr<engine::Sprite>> frames,
                       bool rewarded, std::function<void(ShowResult)> ended) {
  if (isPlaying()) {  // one advert at a time
    if (ended) ended(ShowResult::Failed);
    return;
  }
  ended_ = std::move(ended);
  // ended_ is already set, so End can report the failure through it.
  if (!window.Get() || !picture.Get() || frames.empty()) return End(ShowResult::Failed);
  creative_ = creative;
  frames_ = std::move(frames);
  rewarded_ = rewarded;
  elapsed_ = 0;
  linkOpened_ = false;
  if (engine::AudioSystem* audio = scene().Service<engine::AudioSystem>()) {
    soundWasPaused_ = audio->paused();
    audio->SetPaused(true);
  }
  window->SetActive(true);
  // A question left up would make Update hold the new advert at its first picture.
  if (confirm.Get()) confirm->SetActive(false);
  ShowParts();
}

void AdvertLayer::Update() {
  if (!isPlaying() || (confirm.Get() && confirm->activeSelf())) return;  // the confirm question holds the advert
  elapsed_ += scene().time().unscaledDeltaTime();
  if (elapsed_ >= creative_.duration) return End(ShowResult::Finished);
  ShowParts();
}

void AdvertLayer::ShowParts() {
  // With 8 pictures at 6 a second, 2.5 seconds gives 15 % 8 = 7, the last one. Play refuses empty
  // frames, so the divisor is never zero.
  const auto frame = static_cast<size_t>(std::floor(elapsed_ * creative_.frameRate)) % frames_.size();
  picture->sprite = frames_[frame];
  // Rounded up: 11.8 seconds left reads 12, and Update ends the advert before 0 could show.
  if (countdown.Get()) countdown->text = std::to_string(static_cast<int>(std::ceil(creative_.duration - elapsed_)));
  const bool skippable = !rewarded_ && creative_.skippableAfter && elapsed_ >= *creative_.skippableAfter;
  if (skipButton.Get()) skipButton->SetActive(skippable);
  if (closeButton.Get()) closeButton->SetActive(rewarded_);
}

void AdvertLayer::Skip() {
  // The same test as in ShowParts: with skippableAfter 5, a call at 4.9 seconds does nothing.
  if (isPlaying() && !rewarded_ && creative_.skippableAfter && elapsed_ >= *creative_.skippableAfter)
    End(ShowResult::Skipped);
}

void AdvertLayer::Close() {
  if (!isPlaying() || !rewarded_) return;
  // Update adds no time while the question is up, so ResumeAdvert continues from the same second.
  if (confirm.Get()) confirm->SetActive(true);
  else End(ShowResult::Skipped);
}

void AdvertLayer::ConfirmClose() {
  if (isPlaying() && rewarded_ && confirm.Get() && confirm->activeSelf()) End(ShowResult::Skipped);
}

void AdvertLayer::ResumeAdvert() {
  if (confirm.Get()) confirm->SetActive(false);
}

void AdvertLayer::ClickThrough() {
  if (!isPlaying() || creative_.link.empty() || linkOpened_) return;
  linkOpened_ = true;  // one try per showing: a refused link logs its line once
  if (engine::LinkOpener* links = scene().Service<engine::LinkOpener>()) links->OpenURL(creative_.link);
}

void AdvertLayer::End(ShowResult result) {
  // A Play that failed early never held the sound, and soundWasPaused_ would then be an older
  // showing's value.
  if (window.Get() && window->activeSelf()) {
    window->SetActive(false);
    engine::PressGuard::SeenAgain(scene());
    if (engine::AudioSystem* audio = scene().Service<engine::AudioSystem>()) audio->SetPaused(soundWasPaused_);
  }
  if (picture.Get()) picture->sprite = nullptr;
  frames_.clear();
  // Emptied before the call, so the handler finds isPlaying() false and may call Play again.
  auto ended = std::move(ended_);
  ended_ = nullptr;
  if (ended) ended(result);
}

}  // namespace Kivo::NativePlugin
