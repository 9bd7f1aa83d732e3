/*
 * Collects the state of a running game into one JSON object. BuildReport starts it with the run's
 * times, then helpers add the game, social and advert figures to the same object, while others
 * return a nested value such as the leaderboard or the replay being watched. Everything is read at
 * the moment of the call from scene components, session data, preferences and counters. A
 * component that is absent mostly shows as null, so a reader can tell it from a real zero or
 * false.
 */
#include "app/report.h"

#include <cmath>

#include "app/advert_report.h"
#include "replay/replay_theatre.h"
#include "run/run_record.h"
#include "engine/anim/animator.h"
#include "engine/io/preference_store.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/flow/time_game_play.h"
#include "game/player/player_control.h"
#include "game/pool/smart_pool.h"
#include "screens/ui_manager.h"
#include "services/social_login.h"
#include "services/sdk/local_profile_provider.h"
#include "services/login_state.h"
#include "services/my_leader_board.h"
#include "services/online_profile.h"
#include "services/sdk/backend_sdk.h"
#include "shop/shop_selection.h"

namespace {

/// The screen the player sees, from the screen animator's parameters: the
/// pause screen lies over play, so it wins.
nlohmann::json ScreenShown(const engine::Scene& scene) {
  // The screen manager or its animator may be missing, in a test's scene for example; the answer
  // is then null, as it is when none of the four parameters is set.
  const UiManager* ui = scene.FindObjectOfType<UiManager>();
  const engine::Animator* anima = ui ? ui->anima.Get() : nullptr;
  if (!anima) return nullptr;
  if (anima->GetBool("pause")) return "pause";
  if (anima->GetBool("play")) return "play";
  if (anima->GetBool("gameOver")) return "gameover";
  if (anima->GetBool("home")) return "home";
  return nullptr;
}

/// The figure `read` takes from a component, or null when there is none.
template <class T, class Read>
nlohmann::json Figure(const T* component, Read read) {
  // `read` is called only on a component that exists, so the callers' lambdas need no null check
  // of their own. A default-made JSON value is null.
  return component ? nlohmann::json(read(*component)) : nlohmann::json();
}

// Every key is written even when its component is missing, so the set of keys stays the same from
// one scene to another.
void AddGameFigures(nlohmann::json& report, const engine::Scene& scene) {
  report["screen"] = ScreenShown(scene);
  const GameManager* gm = scene.FindObjectOfType<GameManager>();
  report["isPlaying"] = Figure(gm, [](const GameManager& g) { return g.isPlaying; });
  report["score"] = Figure(gm, [](const GameManager& g) { return g.Score(); });
  report["fruit"] = Figure(gm, [](const GameManager& g) { return g.fruit; });
  report["combo"] = Figure(gm, [](const GameManager& g) { return g.combo; });
  report["coinLevel"] = Figure(gm, [](const GameManager& g) { return g.coinLevel; });
  report["coinTotal"] = Figure(gm, [](const GameManager& g) { return g.coinTotal; });
  report["timeLeft"] =
      Figure(scene.FindObjectOfType<TimeGamePlay>(), [](const TimeGamePlay& t) { return t.currentTimeValue(); });
  report["gamesPlayed"] =
      Figure(scene.FindObjectOfType<RunRecord>(), [](const RunRecord& r) { return r.gamesPlayed(); });

  // Heroes of characters switched off still count the jumps they made.
  int jumps = 0;
  // Tells a scene without heroes, reported as null, from heroes that have not jumped yet, reported
  // as 0.
  bool heroes = false;
  for (const engine::SceneObject* object : scene.AllObjects())
    for (const PlayerControl* hero : object->GetComponents<PlayerControl>()) {
      // The jumps are summed over all heroes: two that started 3 and 4 jumps give 7.
      jumps += hero->jumpsStarted();
      heroes = true;
    }
  report["jumps"] = heroes ? nlohmann::json(jumps) : nlohmann::json();
}

nlohmann::json FrameFigures(const engine::FrameStats& stats, const engine::FrameStats& jitter) {
  // Seconds become milliseconds rounded to three decimals: 0.0123456 s is 12345.6 microseconds,
  // rounded to 12346, and so 12.346 ms.
  const auto ms = [](double seconds) { return std::round(seconds * 1e6) / 1e3; };
  nlohmann::json out = {
      {"p50", ms(stats.Percentile(0.50))},
      {"p99", ms(stats.Percentile(0.99))},
      {"max", ms(stats.max())},
  };
  // The rate is rounded to one decimal, 59.94 becoming 59.9. Without a measured rate the key is
  // left out, not set to null; the jitter below is likewise left out when it has no frames.
  if (const auto fps = stats.fps()) out["fps"] = std::round(*fps * 10) / 10;
  if (jitter.frames() > 0) out["jitterP99"] = ms(jitter.Percentile(0.99));
  return out;
}

void AddSocialFigures(nlohmann::json& report, const engine::Scene& scene) {
  using namespace Kivo::NativePlugin;
  // The name comes from the session's login state, not from a component, so unlike the two figures
  // below it is never null.
  report["fbName"] = scene.session().Get<LoginState>().profileName;
  report["loggedIn"] = Figure(scene.FindObjectOfType<SocialLogin>(),
                              [](const SocialLogin& fb) { return fb.IsLoggedIn(); });
  report["shares"] = Figure(scene.FindObjectOfType<LocalProfileProvider>(),
                            [](const LocalProfileProvider& p) { return p.sharesOpened(); });
}

/// The leaderboard panel as drawn: null while it is closed.
nlohmann::json LeaderboardShown(const engine::Scene& scene) {
  const MyLeaderBoard* board = scene.FindObjectOfType<MyLeaderBoard>();
  // A closed panel and a missing one both give null, so the code below can use the board without
  // further checks.
  if (!board || !board->isOpen()) return nullptr;
  // A row counts only when its reference is set and its own object is switched on, so rows that
  // are switched off do not reach the report.
  const auto shown = [](const engine::Ref<ItemLeaderBoard>& row) { return row && row->gameObject().activeSelf(); };
  nlohmann::json rows = nlohmann::json::array();
  // Rows keep the panel's order, and their figures stay text exactly as the labels hold them, rank
  // and score included.
  for (const auto& row : board->otherPlayers)
    if (shown(row))
      rows.push_back({{"rank", row->GetText("rank")}, {"name", row->GetText("name")}, {"score", row->GetText("score")}});
  nlohmann::json me;
  // The player's own row has no name in the report, and `me` stays null while that row is hidden
  // or missing.
  if (shown(board->me)) me = {{"rank", board->me->GetText("rank")}, {"score", board->me->GetText("score")}};
  // The line under the rows when a replay cannot be watched.
  const engine::SceneObject* note = scene.Find("ReplayNote");
  // The note is found by its object's name, so renaming that object in the scene would turn this
  // figure into null without any error.
  const auto* noteText = note ? note->GetComponent<engine::Text>() : nullptr;
  const engine::Text* standing = board->standing.Get();
  // The standing and the note are null when there is no text to show, while the other flags are
  // plain booleans.
  return {{"rows", rows},
          {"me", me},
          {"notFound", board->notfound && board->notfound->activeSelf()},
          {"connecting", board->isConnecting()},
          {"unreachable", board->isUnreachable()},
          {"standing", standing && standing->gameObject().activeSelf() ? nlohmann::json(standing->text) : nlohmann::json()},
          {"alone", board->isAlone()},
          {"replayNote", noteText ? nlohmann::json(noteText->text) : nlohmann::json()}};
}

/// The replay being watched over the screens: null when none.
nlohmann::json ReplayWatched(const engine::Scene& scene) {
  // The theatre's presence in the scene is what marks a replay as being watched; once it has
  // ended, `ended` says so for as long as the theatre remains.
  const ReplayTheatre* theatre = scene.FindObjectOfType<ReplayTheatre>();
  if (!theatre) return nullptr;
  return {{"framesShown", theatre->framesShown()},
          {"frames", theatre->frameCount()},
          {"score", theatre->score()},
          {"ended", theatre->ended()}};
}

}  // namespace

// `frames` is reported as the caller gives it: the page passes the scene's own frame count. The
// helpers may run in any order, since each writes keys of its own.
nlohmann::json BuildReport(engine::Runtime& runtime, int64_t frames) {
  engine::Scene& scene = runtime.scene();
  const engine::Time& time = scene.time();
  nlohmann::json report = {
      {"frames", frames},
      {"time", time.timeSinceLevelLoad()},
      {"timeScale", time.timeScale()},
  };
  AddGameFigures(report, scene);
  const engine::PreferenceStore& prefs = runtime.prefs();
  const char* const best = UiManager::const_keyBestScore;
  // HasKey is asked first because GetInt alone could not tell a missing score from a stored
  // number.
  report["bestScore"] = prefs.HasKey(best) ? nlohmann::json(prefs.GetInt(best)) : nlohmann::json();
  // The choices a game starts with; the stored ones once the shop's entries exist.
  const ShopSelection& chosen = scene.session().Get<ShopSelection>();
  report["characterActive"] = chosen.characterActive;
  report["placeActive"] = chosen.placeActive;
  AddSocialFigures(report, scene);
  // The online leaderboard: logged in, the best score it knows, the posts it accepted.
  report["authenticated"] = scene.session().Get<LoginState>().authenticated;
  // The online best score is stored under a key that depends on the profile, so the key is worked
  // out from the current login's id before it is looked up.
  const std::string fbScore = OnlineProfileOf(runtime.prefs(), scene.session().Get<LoginState>().profileId).bestScoreKey;
  report["fbScore"] = prefs.HasKey(fbScore) ? nlohmann::json(prefs.GetInt(fbScore)) : nlohmann::json();
  // A scene may run without a backend, as a replay does; null then differs from 0, a backend that
  // has accepted no post.
  const sdk::BackendSdk* backend = scene.Service<sdk::BackendSdk>();
  report["scoresPosted"] = backend ? nlohmann::json(backend->eventsAccepted()) : nlohmann::json();
  report["leaderboard"] = LeaderboardShown(scene);
  report["replayWatched"] = ReplayWatched(scene);
  // This count and the texture bytes come from static functions, not from this scene's objects.
  report["poolCreated"] = SmartPool::CreatedCount();
  report["textureBytes"] = engine::Texture::ResidentBytes();
  report["frameStats"] = FrameFigures(runtime.frameStats(), runtime.frameJitter());
  report["linksOpened"] = runtime.links().opened();
  AddAdvertFigures(report, scene);
  return report;
}
