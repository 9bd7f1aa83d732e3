/*
 * Turns live input and frame times into replays, one for the game in progress and, on request, one
 * for the whole run. Events fed from outside queue up in pending_; BeginFrame puts them into a new
 * frame of each recording, and Render fills in that frame's time. Callbacks hung on the run record
 * open a game's replay at its start and close it at game over, when it is weighed against the best
 * one kept in the preferences. The recorder registers itself with the runtime's input and scene,
 * so the runtime has to outlive it.
 */
#include "replay/replay_recorder.h"

#include "replay_format/content_version.h"
#include "run/run_record.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/util/base64.h"
#include "game/flow/game_manager.h"
#include "services/online_profile.h"

namespace {

bool IsPointerEvent(const ReplayEvent& e) {
  using Kind = engine::InputEvent::Kind;
  return e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up;
}

}  // namespace

ReplayRecorder::ReplayRecorder(engine::Runtime& runtime, uint64_t seed, bool recordRun)
    : runtime_(runtime), recordRun_(recordRun) {
  run_ = Opening(ReplayStart::Run, seed);
  runtime.input().SetObserver(this);
  runtime.scene().AddSystem(*this);
}

ReplayRecorder::~ReplayRecorder() {
  // Both callbacks capture this recorder, so they are cleared before it goes; a game starting or
  // ending later would otherwise call into a destroyed object.
  if (RunRecord* record = runtime_.scene().FindObjectOfType<RunRecord>()) {
    record->onGameStart = nullptr;
    record->onGameOver = nullptr;
  }
  runtime_.input().SetObserver(nullptr);
  runtime_.scene().RemoveSystem(*this);
}

Replay ReplayRecorder::Opening(ReplayStart start, uint64_t seed) const {
  Replay replay;
  replay.contentVersion = ContentVersion();
  replay.start = start;
  // seedDrawn starts out equal to the seed; GameStarted overwrites it with the game's own drawn
  // value.
  replay.seed = replay.seedDrawn = seed;
  replay.width = runtime_.screen().width;
  replay.height = runtime_.screen().height;
  // String preferences are dropped; ReplayRun restores just ints and floats.
  for (const auto& [key, value] : runtime_.prefs().entries())
    if (!std::holds_alternative<std::string>(value)) replay.prefs.emplace(key, value);
  return replay;
}

void ReplayRecorder::Fed(const engine::InputEvent& event) {
  const engine::Screen& screen = runtime_.screen();
  // Positions are kept as fractions of the screen, which ReplayFeeder multiplies by the replay's
  // size: x 270 on a 1080 wide screen is stored as 0.25.
  pending_.push_back({event.kind, event.pointer, static_cast<double>(event.position.x) / screen.width,
                      static_cast<double>(event.position.y) / screen.height, event.key, event.text});
}

void ReplayRecorder::BeginFrame() {
  inFrame_ = true;
  // The hero notes its start as it hears "Play", which may be after this recorder did.
  if (game_ && heroPending_) {
    if (const GameManager* gm = GameManager::Instance()) {
      const HeroStart& start = gm->heroStart;
      game_->hero = {start.position, start.isUp, start.isRight, start.state};
    }
    heroPending_ = false;
  }
  if (game_) {
    ReplayFrame& frame = game_->frames.emplace_back();
    for (const ReplayEvent& e : pending_)
      if (!gameStarting_ || !IsPointerEvent(e)) frame.events.push_back(e);
    gameStarting_ = false;
  }
  // The game's frame has copied its events by now, so the queue can be moved from; doing this
  // first would leave the game without input.
  if (recordRun_) run_.frames.push_back({0, std::move(pending_)});
  // Needed in both cases: without a run recording nothing was moved, and a moved-from vector has
  // no guaranteed contents.
  pending_.clear();
  if (!watching_) WatchGames();
}

void ReplayRecorder::WatchGames() {
  RunRecord* record = runtime_.scene().FindObjectOfType<RunRecord>();
  if (!record) return;
  record->onGameStart = [this] { GameStarted(); };
  record->onGameOver = [this] { GameOver(); };
  watching_ = true;
}

void ReplayRecorder::GameStarted() {
  const GameManager* gm = GameManager::Instance();
  game_ = Opening(ReplayStart::Game, gm ? gm->gameSeed.seed : 0);
  if (gm) {
    game_->owners = {gm->gameSeed.owner};
    game_->seedDrawn = gm->gameSeed.drawn;
    if (recordRun_) run_.owners.push_back(gm->gameSeed.owner);
  }
  heroPending_ = true;
  // Started by a button, in this frame's first steps, before this system
  // took the frame in; started later in a frame, the frame is the game's first.
  if (inFrame_) game_->frames.emplace_back();
  else gameStarting_ = true;
}

void ReplayRecorder::GameOver() {
  // The replay ends in the game over's own frame, kept before the score is posted.
  const float frameTime = runtime_.scene().time().unscaledDeltaTime();
  if (recordRun_ && !run_.frames.empty()) run_.frames.back().frameTime = frameTime;
  if (!game_ || game_->frames.empty()) return;
  game_->frames.back().frameTime = frameTime;
  if (const GameManager* gm = GameManager::Instance()) game_->score = gm->Score();
  game_->games = 1;
  lastGame_ = std::move(game_);
  // Moving from an optional leaves it engaged, so without the reset BeginFrame would keep adding
  // frames to an emptied game.
  game_.reset();
  KeepIfBest(*lastGame_);
}

void ReplayRecorder::Render() {
  inFrame_ = false;
  const float frameTime = runtime_.scene().time().unscaledDeltaTime();
  if (game_ && !game_->frames.empty()) game_->frames.back().frameTime = frameTime;
  if (recordRun_ && !run_.frames.empty()) run_.frames.back().frameTime = frameTime;
}

Replay ReplayRecorder::Current() const {
  Replay replay = run_;
  const engine::Scene& scene = runtime_.scene();
  if (const GameManager* gm = scene.FindObjectOfType<GameManager>()) replay.score = gm->Score();
  if (const RunRecord* record = scene.FindObjectOfType<RunRecord>()) replay.games = record->gamesPlayed();
  return replay;
}

int32_t ReplayRecorder::KeptScore(const std::string& key) const {
  const auto bytes = engine::Base64Decode(runtime_.prefs().GetString(key));
  if (!bytes) return -1;
  const auto kept = DecodeReplay(*bytes);
  const Replay* replay = std::get_if<Replay>(&kept);
  return replay ? replay->score : -1;
}

void ReplayRecorder::KeepIfBest(const Replay& game) {
  // Each player's own best: a replay is posted by the player it is bound to.
  const std::string key = BestReplayKeyOf(runtime_.prefs(), game.owners.empty() ? std::string() : game.owners[0]);
  // Ties keep the older replay: with 120 stored, another 120 returns here and 121 goes on. With
  // nothing readable stored KeptScore gives -1, so a score of 1 is enough.
  if (game.score <= 0 || game.score <= KeptScore(key)) return;
  const std::string file = EncodeReplay(game);
  // Decoding the fresh encoding puts it through the checks a reader applies, before it replaces
  // the stored one.
  if (const auto decoded = DecodeReplay(file); std::holds_alternative<ReplayRefusal>(decoded)) {
    // An older best's replay would not match the new best's post: none is sent.
    runtime_.prefs().DeleteKey(key);
    engine::Log::Warning("This game's replay cannot be kept (" + std::get<ReplayRefusal>(decoded).reason +
                         "); its score cannot be verified online");
    return;
  }
  runtime_.prefs().SetString(key, engine::Base64Encode(file));
}
