/*
 * Turns the stored scores, the owned items and the coin bank into the texts, stamp and bar shown
 * around play. Both behaviours poll in LateUpdate and so follow changes without being told.
 * ResultHighlights also saves the stored best score on waking and at each Play event, and compares
 * the running score with that copy. The next item to buy comes from one search, which NextShopItem
 * shares.
 */
#include "content/screens/standing.h"

#include <algorithm>

#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/flow/game_events.h"
#include "game/flow/game_manager.h"
#include "screens/ui_manager.h"

namespace content {

namespace {

/// The cheapest item of either list not owned yet, or null.
const DataShop* CheapestNotOwned(const engine::PreferenceStore& prefs, const std::vector<DataShop>& characters,
                                 const std::vector<DataShop>& places) {
  // Points into the caller's lists, so the result holds only while those vectors live and are not
  // resized.
  const DataShop* next = nullptr;
  auto consider = [&](const std::vector<DataShop>& list, const char* prefix) {
    for (size_t i = 0; i < list.size(); ++i) {
      // Item 0 of each list is owned from the start, stored or not.
      if (i == 0 || prefs.HasKey(prefix + std::to_string(i))) continue;
      // Strictly less, so on equal prices the earlier item stays, and characters, searched first,
      // win over places.
      if (!next || list[i].coin < next->coin) next = &list[i];
    }
  };
  consider(characters, "character");
  consider(places, "place");
  return next;
}

}  // namespace

// Copies the name and price out, so the result does not depend on the lists staying alive.
std::optional<NextItem> NextShopItem(const engine::PreferenceStore& prefs, const std::vector<DataShop>& characters,
                                     const std::vector<DataShop>& places) {
  const DataShop* next = CheapestNotOwned(prefs, characters, places);
  if (!next) return std::nullopt;
  return NextItem{next->name, next->coin};
}

const engine::TypeInfo& HomeStanding::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<HomeStanding>("content.HomeStanding").Base(engine::Behaviour::Type());
  return info;
}

// A best score never stored shows as "-", which keeps it apart from a stored 0.
void HomeStanding::LateUpdate() {
  const GameManager* gm = GameManager::Instance();
  if (coins && gm) coins->text = std::to_string(gm->coinTotal);
  const engine::PreferenceStore& prefs = scene().prefs();
  if (best)
    best->text = prefs.HasKey(UiManager::const_keyBestScore) ? std::to_string(prefs.GetInt(UiManager::const_keyBestScore))
                                                             : "-";
}

const engine::TypeInfo& ResultHighlights::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<ResultHighlights>("content.ResultHighlights")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Play", &ResultHighlights::Play);
  return info;
}

// Also calls Play directly, so the best score is set even before the first Play event is heard.
void ResultHighlights::Awake() {
  GameEvents::StartListening(GameEvent::Play, this, &ResultHighlights::Play);
  Play();
}

void ResultHighlights::Play() {
  nextKnown_ = false;
  const engine::PreferenceStore& prefs = scene().prefs();
  hadBest_ = prefs.HasKey(UiManager::const_keyBestScore);
  // A copy, so a new best stored during the game does not move the mark that the score is measured
  // against.
  bestAtStart_ = hadBest_ ? prefs.GetInt(UiManager::const_keyBestScore) : 0;
}

void ResultHighlights::LateUpdate() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // A first game counts as a new best only if it scored at all.
  const bool beaten = gm->Score() > bestAtStart_ && (hadBest_ || gm->Score() > 0);
  // With a best of 120 at the start, a score of 120 leaves the stamp off and 121 switches it on.
  if (newBest && newBest->activeSelf() != beaten) newBest->SetActive(beaten);

  // `next_` points into `characters` or `places`, so changing those lists needs a fresh look-up
  // before it is used again.
  if (!nextKnown_ || nextForCoins_ != gm->coinTotal) {
    next_ = CheapestNotOwned(scene().prefs(), characters, places);
    nextKnown_ = true;
    nextForCoins_ = gm->coinTotal;
  }
  const DataShop* next = next_;
  // Stays full when nothing is left to buy or the bank covers the price; otherwise 150 coins
  // towards 600 give 0.25.
  float filled = 1;
  if (next && gm->coinTotal < next->coin)
    filled = next->coin > 0 ? static_cast<float>(gm->coinTotal) / static_cast<float>(next->coin) : 1;
  // The line is written again only when what it says changes (it is
  // checked every frame, also under play).
  const bool same = progressShown_ && next == shownItem_ && gm->coinTotal == shownCoins_ &&
                    (!next || (next->coin == shownPrice_ && next->name == shownName_));
  // Price and name are compared as well as the pointer, since an item edited in place keeps its
  // address. `progressShown_` forces the first write, when the remembered values could match by
  // chance.
  if (progress && !same) {
    if (!next) {
      progress->text = "Everything in the shop is yours!";
    } else if (gm->coinTotal >= next->coin) {
      progress->text = next->name + " is yours to buy in the shop!";
    } else {
      progress->text = std::to_string(next->coin - gm->coinTotal) + " more coins for " + next->name;
    }
    progressShown_ = true;
    shownItem_ = next;
    shownCoins_ = gm->coinTotal;
    shownPrice_ = next ? next->coin : 0;
    shownName_ = next ? next->name : std::string();
  }
  // The clamp keeps a negative bank from flipping the bar.
  if (progressFill) progressFill->transform().SetLocalScale({std::clamp(filled, 0.0f, 1.0f), 1, 1});
}

}  // namespace content
