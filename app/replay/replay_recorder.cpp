/*
 * Builds a replay of the run in memory and stores the best-scoring game's in the preferences.
 * Input events wait in a list as they are fed, BeginFrame moves them into a new frame, and Render
 * gives that frame its time. At a game over the run record's callback passes a copy of the run so
 * far to the best-score check.
 */
#include "app/replay/replay_recorder.h"

#include "app/replay/content_version.h"
#include "app/run_record.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/util/base64.h"
#include "game/flow/game_manager.h"
#include "services/game_sparks_manager.h"

ReplayRecorder::ReplayRecorder(engine::Runtime& runtime, uint64_t seed) : runtime_(runtime) {
  replay_.contentVersion = ContentVersion();
  replay_.seed = seed;
  replay_.width = runtime.screen().width;
  replay_.height = runtime.screen().height;
  // Text preferences are left out, so the Base64 replay stored among them is not copied into the
  // new one.
  for (const auto& [key, value] : runtime.prefs().entries())
    if (!std::holds_alternative<std::string>(value)) replay_.prefs.emplace(key, value);
  const std::string kept = runtime.prefs().GetString(GameSparksManager::const_keyBestScoreReplay);
  // The score to beat comes from the replay kept earlier; when that does not decode, bestKept_
  // stays -1.
  if (auto bytes = engine::Base64Decode(kept)) {
    const auto old = DecodeReplay(*bytes);
    if (const Replay* r = std::get_if<Replay>(&old)) bestKept_ = r->score;
  }
  runtime.input().SetObserver(this);
  runtime.scene().AddSystem(*this);
}

// The callback, the observer and the system entry refer to this object, so they are withdrawn
// before it goes.
ReplayRecorder::~ReplayRecorder() {
  if (RunRecord* record = runtime_.scene().FindObjectOfType<RunRecord>()) record->onGameOver = nullptr;
  runtime_.input().SetObserver(nullptr);
  runtime_.scene().RemoveSystem(*this);
}

void ReplayRecorder::Fed(const engine::InputEvent& event) {
  const engine::Screen& screen = runtime_.screen();
  // Positions are kept as fractions of the screen: x = 270 on a screen 540 wide becomes 0.5.
  pending_.push_back({event.kind, event.pointer, static_cast<double>(event.position.x) / screen.width,
                      static_cast<double>(event.position.y) / screen.height, event.key, event.text});
}

void ReplayRecorder::BeginFrame() {
  replay_.frames.push_back({0, std::move(pending_)});
  pending_.clear();
  if (watching_) return;
  if (RunRecord* record = runtime_.scene().FindObjectOfType<RunRecord>()) {
    // The replay ends in the game over's own frame, kept before the score is posted.
    record->onGameOver = [this] {
      // Render sets this at its own point in the frame; the copy taken here needs the time
      // already, or its last frame would keep the 0 it was opened with.
      replay_.frames.back().frameTime = runtime_.scene().time().unscaledDeltaTime();
      KeepIfBest(Current());
    };
    watching_ = true;
  }
}

void ReplayRecorder::Render() { replay_.frames.back().frameTime = runtime_.scene().time().unscaledDeltaTime(); }

Replay ReplayRecorder::Current() const {
  Replay replay = replay_;
  const engine::Scene& scene = runtime_.scene();
  if (const GameManager* gm = scene.FindObjectOfType<GameManager>()) replay.score = gm->Score();
  if (const RunRecord* record = scene.FindObjectOfType<RunRecord>()) replay.games = record->gamesPlayed();
  return replay;
}

void ReplayRecorder::KeepIfBest(const Replay& game) {
  if (game.score <= bestKept_ || game.score <= 0) return;
  const std::string file = EncodeReplay(game);
  // A trial decoding: only a replay that the decoder accepts is stored.
  if (const auto decoded = DecodeReplay(file); std::holds_alternative<ReplayRefusal>(decoded)) {
    // An older best's replay would not match the new best's post: none is sent.
    runtime_.prefs().DeleteKey(GameSparksManager::const_keyBestScoreReplay);
    engine::Log::Warning("This game's replay cannot be kept (" + std::get<ReplayRefusal>(decoded).reason +
                         "); its score cannot be verified online");
    return;
  }
  bestKept_ = game.score;
  runtime_.prefs().SetString(GameSparksManager::const_keyBestScoreReplay, engine::Base64Encode(file));
}
