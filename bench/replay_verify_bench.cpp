// The server's work per posted score: one bot game of 60 frames a second
// (its 180 s and the pauses of its bombs), recorded once, then verified
// again and again as lanecutter-server does it (decoding, a fresh headless
// runtime and scene, every frame, the score compared). CPU time on one core
// per verified game; the goal is at most 60 ms (3,000 times real time).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/bot/bot_player.h"
#include "backend/replay_owner.h"
#include "game/flow/game_owner.h"
#include "run/game_session.h"
#include "replay/replay_recorder.h"
#include "replay/replay_run.h"
#include "run/run_record.h"
#include "content/game_scene.h"
#include "engine/runtime/runtime.h"
#include "server/verify/game_replay_verifier.h"

namespace {

/// The device whose player plays the benchmark's game.
constexpr const char* kDevice = "bench-device-00001";

struct RecordedGame {
  std::string file;
  int score = 0;
  double seconds = 0;
};

const RecordedGame& Game() {
  static const RecordedGame game = [] {
    engine::RuntimeOptions options;
    options.headless = true;
    options.seed = 7;
    engine::Runtime runtime(options);
    ReplayRecorder recorder(runtime, options.seed);
    GameSession session(runtime, BuildGameScene);
    runtime.scene().session().Get<GameOwner>() = {[] { return backend::ReplayOwner(kDevice); }, backend::BoundGameSeed};
    session.SetDriver(std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps()));
    const RunRecord* record = runtime.scene().FindObjectOfType<RunRecord>();
    for (int frame = 0; frame < 20000 && record->gamesPlayed() == 0; ++frame) session.Step(1.0f / 60);
    const Replay& replay = *recorder.lastGame();
    return RecordedGame{EncodeReplay(replay), replay.score, replay.Seconds()};
  }();
  return game;
}

void BM_VerifyReplay(benchmark::State& state) {
  const RecordedGame& game = Game();
  server::GameReplayVerifier verifier([](const std::string&) {});
  for (auto _ : state) {
    const auto verdict = verifier.Verify(game.file, game.score, backend::ReplayOwner(kDevice));
    if (!verdict.verified) state.SkipWithError(("the honest game was refused: " + verdict.reason).c_str());
  }
  state.counters["gameSeconds"] = game.seconds;
  state.counters["replayBytes"] = static_cast<double>(game.file.size());
  state.counters["gamesPerCoreSecond"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VerifyReplay)->Unit(benchmark::kMillisecond)->MinTime(3);

/// The part of a verification that is not the game's frames: the runtime
/// and the scene, loaded as a verification loads them.
void BM_ReplaySceneLoad(benchmark::State& state) {
  const auto decoded = DecodeReplay(Game().file);
  const Replay& replay = std::get<Replay>(decoded);
  for (auto _ : state) {
    ReplayRun run(replay, engine::Presentation::None);
    benchmark::DoNotOptimize(run.score());
  }
}
BENCHMARK(BM_ReplaySceneLoad)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
