/*
 * Keeps one loaded creative per placement and plays it on the layer when asked. Initialize obtains
 * the list, TakeList fills the slots, Preload starts a creative's downloads and Collect, run from
 * Update, turns them into frames once all are done. Show hands those frames to the layer and
 * preloads again. Results pass through results_, which Update empties, so handlers run outside
 * Show.
 */
#include "ads/sdk/house_advert_network.h"

#include <filesystem>

#include "ads/sdk/advert_layer.h"
#include "engine/core/log.h"
#include "engine/core/reflection_json.h"
#include "engine/io/resources.h"
#include "engine/io/web_requests.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "backend/advert_catalogue.h"

namespace Kivo::NativePlugin {

const engine::TypeInfo& HouseAdvertNetwork::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<HouseAdvertNetwork>("Kivo.NativePlugin.HouseAdvertNetwork")
          .Base(engine::Behaviour::Type())
          .Field("backend", &HouseAdvertNetwork::backend)
          .Field("interstitialGap", &HouseAdvertNetwork::interstitialGap);
  return info;
}

bool HouseAdvertNetwork::isSupported() const { return layer.Get() != nullptr; }

void HouseAdvertNetwork::Initialize(const std::string& gameId) {
  if (initialized_) return;
  initialized_ = true;
  if (backend == "embedded") {
    const engine::Resources* resources = scene().Service<engine::Resources>();
    std::string error = "no packed resources";
    std::optional<backend::AdvertCatalogue> catalogue;
    if (resources) catalogue = backend::AdvertCatalogue::FromResources(resources->root(), &error);
    if (!catalogue) return TakeList({}, error, {});
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::absolute(resources->root(), ec);
    // The list is local, so its file: pictures are its own.
    const std::string folder = "file://" + root.generic_string() + "/";
    // Dumped to text so that the embedded list goes through the same parsing and bounds as a
    // downloaded one.
    return TakeList(catalogue->Ads(gameId, folder).dump(), {}, folder);
  }
  engine::WebRequests* web = scene().Service<engine::WebRequests>();
  if (!web) return TakeList({}, "no web requests in this scene", {});
  // Trailing slashes are dropped because the path added below starts with its own.
  std::string base = backend;
  while (!base.empty() && base.back() == '/') base.pop_back();
  listRequest_ = web->GetText(base + "/v1/ads?gameId=" + gameId);
}

void HouseAdvertNetwork::TakeList(const std::string& text, const std::string& error, const std::string& listUrl) {
  std::string why = error;
  std::optional<AdvertList> list;
  if (why.empty()) list = ParseAdvertList(text, &why, listUrl);
  if (!list) {
    engine::Log::Warning("House adverts: no advert list (" + why + "); no advert will show");
    return;
  }
  for (auto& [placement, creatives] : list->placements) {
    // Slots are filled one after another, so a later placement's Preload can share the downloads
    // an earlier one has just started.
    Slot& slot = slots_[placement];
    slot.creatives = creatives;
    Preload(slot);
  }
}

// Takes the slot's creatives in turn. Collect calls this again after a failed load, and tries
// limits the chain: with 3 creatives that all fail, the fourth call stops here and the slot stays
// empty. A successful load sets tries back to 0.
void HouseAdvertNetwork::Preload(Slot& slot) {
  slot.creative.reset();
  slot.frames.clear();
  slot.requests.clear();
  if (slot.creatives.empty() || slot.tries >= slot.creatives.size()) return;  // none could be loaded
  engine::WebRequests* web = scene().Service<engine::WebRequests>();
  // A replayed game shows no adverts: nothing is fetched, and nothing fails.
  if (!web || web->offline()) return;
  slot.creative = slot.creatives[slot.next];
  slot.next = (slot.next + 1) % slot.creatives.size();
  ++slot.tries;
  // Matched by pictures, not by id. A slot keeps its requests after its frames are made, so
  // finished downloads are shared too.
  for (const auto& [placement, other] : slots_)
    if (&other != &slot && other.creative && other.creative->pictures == slot.creative->pictures &&
        !other.requests.empty()) {
      slot.requests = other.requests;
      return;
    }
  for (const std::string& picture : slot.creative->pictures) slot.requests.push_back(web->GetPicture(picture));
}

// Does nothing when no download was started or the frames are already made, so it can run every
// frame.
void HouseAdvertNetwork::Collect(Slot& slot) {
  if (slot.requests.empty() || !slot.frames.empty()) return;
  for (const auto& request : slot.requests)
    if (!request->isDone()) return;
  // Built aside, so that a partly converted set never makes the slot look ready.
  std::vector<std::shared_ptr<engine::Sprite>> frames;
  for (const auto& request : slot.requests) {
    auto texture = std::dynamic_pointer_cast<engine::Texture>(request->texture());
    if (!request->succeeded() || !texture) {
      // Logged before Preload, which resets slot.creative. Preload also empties the requests this
      // loop walks, hence the immediate return.
      engine::Log::Warning("House adverts: the advert '" + slot.creative->id + "' cannot be shown (" +
                           (request->error().empty() ? "not a picture" : request->error()) + ")");
      return Preload(slot);  // the next creative, if any
    }
    frames.push_back(engine::Sprite::Whole(std::move(texture), 1, slot.creative->id));
  }
  slot.frames = std::move(frames);
  slot.tries = 0;
}

void HouseAdvertNetwork::Update() {
  if (listRequest_ && listRequest_->isDone()) {
    const auto request = std::move(listRequest_);
    listRequest_.reset();
    TakeList(request->text(), request->error(), request->url());
  }
  for (auto& [placement, slot] : slots_) Collect(slot);
  // Results queued in an earlier frame; a result's handler may show again.
  auto results = std::move(results_);
  // Handlers run from the local list: a Show inside one adds to results_, which waits for a later
  // Update.
  results_.clear();
  for (auto& deliver : results) deliver();
}

bool HouseAdvertNetwork::IsReady(const std::string& placement) const {
  if (!layer.Get() || layer->isPlaying()) return false;
  const auto slot = slots_.find(placement);
  if (slot == slots_.end() || !slot->second.creative || slot->second.frames.empty()) return false;
  // With a gap of 240, an advert that ended at second 100 holds interstitials back until second
  // 340; a rewarded video may play meanwhile.
  if (placement == kInterstitialPlacement && lastAdvertEnd_ &&
      scene().time().unscaledTime() - *lastAdvertEnd_ < interstitialGap)
    return false;
  return true;
}

void HouseAdvertNetwork::Show(const std::string& placement, ShowOptions options) {
  auto callback = std::move(options.resultCallback);
  if (!IsReady(placement)) {
    // Queued without going through Ended, so a refused show does not restart the interstitial gap.
    results_.push_back([callback] {
      if (callback) callback(ShowResult::Failed);
    });
    return;
  }
  Slot& slot = slots_.find(placement)->second;
  // The creative is copied and the frames moved out first, because Preload clears both in the
  // slot.
  const AdvertCreative creative = *slot.creative;
  auto frames = std::move(slot.frames);
  ++shown_[placement];
  Preload(slot);
  layer->Play(creative, std::move(frames), IsRewardedPlacement(placement),
              [ref = engine::Ref<HouseAdvertNetwork>(this), callback](ShowResult result) {
                if (HouseAdvertNetwork* live = ref.Get()) live->Ended(result, callback);
              });
}

// The layer may call this from inside Play, and so inside Show; queueing keeps the caller's
// handler out of that call.
void HouseAdvertNetwork::Ended(ShowResult result, std::function<void(ShowResult)> callback) {
  lastAdvertEnd_ = scene().time().unscaledTime();
  results_.push_back([callback, result] {
    if (callback) callback(result);
  });
}

}  // namespace Kivo::NativePlugin
