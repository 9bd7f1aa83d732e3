// lanecutter_soak: plays headless bot games one after another in one process
// and checks the soak invariants after each (see soak_invariants.h), with
// every error line of the log counted as a violation too. Between games it spends
// coins in the shop now and then, so that spending is checked as well.
// Prints one summary line; exits 1 on any violation, 2 on bad arguments.
//
// For the crash-safety test it can also kill itself with SIGKILL after a
// given frame, right after a given game over, or at a given disk sync of the
// preference store. For the crash-consistency test it can shop for every
// item it can afford after each game, and print the store's ledger (the
// bank, what is owned, the best score and its replay's score) instead of playing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/bot/bot_player.h"
#include "replay/replay_recorder.h"
#include "run/game_session.h"
#include "run/run_record.h"
#include "content/game_scene.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/runtime/runtime.h"
#include "game/flow/game_manager.h"
#include "game/pool/smart_pool.h"
#include "screens/ui_manager.h"
#include "services/service_events.h"
#include "ads/ads_controller.h"
#include "ads/no_ads_offer.h"
#include "ads/reward_coins.h"
#include "engine/util/base64.h"
#include "replay_format/replay.h"
#include "services/backend_login.h"
#include "shop/character_shop.h"
#include "shop/place_shop.h"
#include "tests/soak/soak_invariants.h"
#include "tests/soak/sync_kill_vfs.h"

namespace {

struct Options {
  int games = 100;
  uint64_t seed = 1;
  std::string dataDirectory;  // empty: a fresh temporary one
  int64_t killAtFrame = 0;    // 0: never
  int killAfterGames = 0;     // 0: never
  int64_t killAtSync = 0;     // 0: never
  bool buyAll = false;        // after each game, every affordable item and one reward
  bool ledger = false;        // print the ledger and stop
};

constexpr int64_t kFramesPerGameLimit = 60000;  // a game that never ends is a violation
constexpr float kFrameTime = 1.0f / 60.0f;

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    char* end = nullptr;
    const long long n = std::strtoll(value, &end, 10);
    const bool number = *value && !*end && n >= 0;
    if (flag == "--games" && number && n > 0 && n <= 1000000) o.games = static_cast<int>(n);
    else if (flag == "--seed" && number) o.seed = static_cast<uint64_t>(n);
    else if (flag == "--data-dir" && *value) o.dataDirectory = value;
    else if (flag == "--kill-at-frame" && number) o.killAtFrame = n;
    else if (flag == "--kill-after-games" && number && n <= 1000000) o.killAfterGames = static_cast<int>(n);
    else if (flag == "--kill-at-sync" && number) o.killAtSync = n;
    else if (flag == "--buy-all" && (n == 0 || n == 1) && number) o.buyAll = n == 1;
    else if (flag == "--ledger" && (n == 0 || n == 1) && number) o.ledger = n == 1;
    else return false;
  }
  return true;
}

int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

std::optional<int> Stored(const engine::PreferenceStore& prefs, const char* key) {
  return prefs.HasKey(key) ? std::optional<int>(prefs.GetInt(key)) : std::nullopt;
}

/// The shop's entries with their prices, and which are owned.
struct ShopEntry {
  ShopItem* item;
  int price;
};

std::vector<ShopEntry> ShopEntries(const engine::Scene& scene) {
  // Every entry, shown or not: the places' list is hidden until its tab is chosen.
  std::vector<ShopEntry> entries;
  for (engine::SceneObject* o : scene.AllObjects()) {
    if (CharacterShop* c = o->GetComponent<CharacterShop>()) entries.push_back({c, c->dataCharacter.coin});
    if (PlaceShop* p = o->GetComponent<PlaceShop>()) entries.push_back({p, p->data.coin});
  }
  return entries;
}

/// Prices of the entries owned now that were not owned in `owned`, which is
/// brought up to date.
int SpentSince(const std::vector<ShopEntry>& entries, std::map<const ShopItem*, bool>& owned) {
  int spent = 0;
  for (const ShopEntry& e : entries) {
    const bool now = e.item->purchased();
    if (now && !owned[e.item]) spent += e.price;
    owned[e.item] = now;
  }
  return spent;
}

/// The offer of no adverts, wherever it is in the scene; null when there is none.
NoAdsOffer* FindNoAdsOffer(const engine::Scene& scene) {
  for (engine::SceneObject* o : scene.AllObjects())
    if (NoAdsOffer* offer = o->GetComponent<NoAdsOffer>()) return offer;
  return nullptr;
}

/// Buys every item not owned yet that the bank affords, cheapest first, then
/// the end of adverts: each purchase is a change the store must keep whole.
/// Returns what the end of adverts cost (the items are counted as owned).
int BuyAll(const engine::Scene& scene, std::vector<ShopEntry> entries, GameManager& gm) {
  std::sort(entries.begin(), entries.end(), [](const ShopEntry& a, const ShopEntry& b) { return a.price < b.price; });
  for (const ShopEntry& e : entries)
    if (!e.item->purchased() && gm.coinTotal >= e.price) e.item->BuyDone();
  NoAdsOffer* offer = FindNoAdsOffer(scene);
  if (!offer) return 0;
  const int before = gm.coinTotal;
  offer->Buy();
  return before - gm.coinTotal;
}

/// One line of what the store holds as the game reads it: "ledger value=V
/// bank=B best=S replay=R", where the value is the bank plus the prices of
/// everything owned, and a missing best score or replay is -1.
std::string Ledger(engine::Scene& scene, const std::vector<ShopEntry>& entries, const GameManager& gm) {
  const engine::PreferenceStore& prefs = scene.prefs();
  int64_t value = gm.coinTotal;
  for (const ShopEntry& e : entries)
    if (e.item->purchased()) value += e.price;
  if (const NoAdsOffer* offer = FindNoAdsOffer(scene); offer && prefs.GetInt(Kivo::NativePlugin::AdsController::const_RemoveAds) == 1)
    value += offer->price;
  int replayScore = -1;
  if (auto bytes = engine::Base64Decode(prefs.GetString(BackendLogin::const_keyBestScoreReplay))) {
    const auto replay = DecodeReplay(*bytes);
    if (const Replay* r = std::get_if<Replay>(&replay)) replayScore = r->score;
  }
  return "ledger value=" + std::to_string(value) + " bank=" + std::to_string(gm.coinTotal) +
         " best=" + std::to_string(prefs.GetInt(UiManager::const_keyBestScore, -1)) +
         " replay=" + std::to_string(replayScore);
}

int PooledObjects(const engine::Scene& scene) {
  int pooled = 0;
  for (const engine::SceneObject* o : scene.AllObjects()) {
    const engine::SceneObject* parent = o->parent();
    if (parent && parent->name().size() > 5 && parent->name().ends_with("_pool")) ++pooled;
  }
  return pooled;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: lanecutter_soak [--games N] [--seed N] [--data-dir DIR] [--kill-at-frame N] "
                 "[--kill-after-games N] [--kill-at-sync N] [--buy-all 0|1] [--ledger 0|1]\n");
    return 2;
  }
  if (options.killAtSync && !testing_support::KillAtPrefsSync(options.killAtSync)) {
    std::fprintf(stderr, "soak: cannot wrap the file system to kill at a disk sync\n");
    return 1;
  }
  namespace fs = std::filesystem;
  fs::path dataDirectory = options.dataDirectory;
  const bool ownDirectory = dataDirectory.empty();
  if (ownDirectory) {
    std::string pattern = (fs::temp_directory_path() / "lanecutter-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("soak: cannot make a data directory");
      return 1;
    }
    dataDirectory = pattern;
  }

  // Error lines are violations: no soak game should write one. Warnings are
  // counted by text and listed at the end.
  std::vector<std::string> errors;
  std::map<std::string, int> warnings;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) ++warnings[std::string(line)];
    if (level != engine::LogLevel::Error) return;
    errors.emplace_back(line);
    std::fprintf(stderr, "soak: error line: %.*s\n", static_cast<int>(line.size()), line.data());
  });

  const auto started = std::chrono::steady_clock::now();
  int violations = 0;
  int64_t frames = 0;
  std::optional<SoakInvariants> invariants;
  int bankedTotal = 0;
  {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.seed = options.seed;
    runtimeOptions.headless = true;
    runtimeOptions.dataDirectory = dataDirectory;
    engine::Runtime runtime(runtimeOptions);
    // As in the game: every game records itself and the best one's replay is kept.
    ReplayRecorder recorder(runtime, options.seed);
    GameSession session(runtime, BuildGameScene);
    session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
    engine::Scene& scene = runtime.scene();
    GameManager* gm = scene.FindObjectOfType<GameManager>();
    const RunRecord* record = scene.FindObjectOfType<RunRecord>();
    if (!gm || !record) {
      std::fprintf(stderr, "soak: the game scene has no game manager or run record\n");
      return 1;
    }
    const engine::PreferenceStore& prefs = runtime.prefs();
    invariants.emplace(gm->coinTotal, Stored(prefs, UiManager::const_keyBestScore), std::min(5, options.games / 10 + 1));
    const std::vector<ShopEntry> shop = ShopEntries(scene);
    std::map<const ShopItem*, bool> owned;
    SpentSince(shop, owned);
    if (options.ledger) {
      std::printf("%s\n", Ledger(scene, shop, *gm).c_str());
      return 0;
    }

    int64_t lastGameFrame = 0;
    // A game-over advert watched to the end pays its reward into the bank too.
    const RewardCoins* rewards = scene.FindObjectOfType<RewardCoins>();
    int rewardsCounted = rewards ? rewards->rewardsGranted() : 0;
    int otherSpending = 0;  // coins spent since the last game end on what the shop entries do not list
    while (invariants->games() < options.games) {
      if (!session.Step(kFrameTime)) {
        std::fprintf(stderr, "soak: the game quit after %lld frames\n", static_cast<long long>(frames));
        ++violations;
        break;
      }
      ++frames;
      if (options.killAtFrame && frames == options.killAtFrame) std::raise(SIGKILL);
      if (record->gamesPlayed() == invariants->games()) {
        if (frames - lastGameFrame > kFramesPerGameLimit) {
          std::fprintf(stderr, "soak: no game over in %lld frames\n", static_cast<long long>(kFramesPerGameLimit));
          ++violations;
          break;
        }
        continue;
      }
      lastGameFrame = frames;
      GameEnd end;
      end.bank = gm->coinTotal;
      end.storedBank = Stored(prefs, GameManager::const_keyCoinTotal);
      end.coinsEarned = gm->coinLevel;
      if (rewards) {
        end.coinsEarned += (rewards->rewardsGranted() - rewardsCounted) * rewards->coins;
        rewardsCounted = rewards->rewardsGranted();
      }
      end.coinsSpent = SpentSince(shop, owned) + otherSpending;
      otherSpending = 0;
      end.score = gm->Score();
      end.storedBest = Stored(prefs, UiManager::const_keyBestScore);
      end.residentBytes = ResidentBytes();
      end.sceneObjects = static_cast<int>(scene.AllObjects().size());
      end.pooledObjects = PooledObjects(scene);
      end.poolCreated = SmartPool::CreatedCount();
      bankedTotal += end.coinsEarned;
      for (const std::string& line : invariants->AfterGame(end)) {
        std::fprintf(stderr, "soak: %s\n", line.c_str());
        ++violations;
      }
      if (options.killAfterGames && invariants->games() == options.killAfterGames) std::raise(SIGKILL);
      if (options.buyAll) {
        // A rewarded video watched to the end, as the advert network reports it.
        if (invariants->games() == 1)
          Kivo::NativePlugin::ServiceEvents::TriggerEvent(Kivo::NativePlugin::ServiceCallBackEvent::REWARD_SUCCESS);
        otherSpending += BuyAll(scene, shop, *gm);
      }
      // Now and then the coins buy the cheapest item not owned yet, so the
      // next games play with it and the spending is checked.
      if (invariants->games() % 7 == 0) {
        const ShopEntry* cheapest = nullptr;
        for (const ShopEntry& e : shop)
          if (!e.item->purchased() && gm->coinTotal >= e.price && (!cheapest || e.price < cheapest->price))
            cheapest = &e;
        if (cheapest) cheapest->item->BuyDone();
      }
    }
  }
  engine::Log::SetSink({});
  violations += static_cast<int>(errors.size());
  int warningLines = 0;
  for (const auto& [text, count] : warnings) {
    std::fprintf(stderr, "soak: warning line (%d times): %s\n", count, text.c_str());
    warningLines += count;
  }
  if (ownDirectory) {
    std::error_code ec;
    fs::remove_all(dataDirectory, ec);
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const GameEnd& base = invariants->baseline();
  std::printf(
      "soak: %d games, %lld frames in %.0f s; %d coins banked, best score %d; resident memory peak %lld MiB "
      "(%lld MiB after warm-up); scene objects %d after warm-up; pooled objects %d; pooled objects brought "
      "into play %.1f per game after warm-up; %zu error lines, %d warning lines; %d violations: %s\n",
      invariants->games(), static_cast<long long>(frames), seconds, bankedTotal, invariants->bestSeen(),
      static_cast<long long>(invariants->peakResident() >> 20), static_cast<long long>(base.residentBytes >> 20),
      base.sceneObjects, base.pooledObjects, invariants->poolCreatedPerGame(), errors.size(), warningLines, violations,
      violations ? "FAIL" : "PASS");
  return violations ? 1 : 0;
}
