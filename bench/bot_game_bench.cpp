// Headless games played by the bot, at 60 frames a second: how many
// simulated seconds run per wall-clock second (start-up excluded), the wall
// time of a frame (p50, p99), and the heap allocations per frame once play
// has run for 10 seconds (the goal is 0: pools and buffers are warm by then).
// BM_BotGame is one whole game; BM_BotRun is 100,000 frames (many games,
// the goal being 3,000 simulated seconds a second), with the bot's own
// decisions timed apart from the frames they drive.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "app/bot/bot_player.h"
#include "app/game_session.h"
#include "bench/allocation_counter.h"
#include "content/game_scene.h"
#include "engine/runtime/runtime.h"
#include "game/flow/game_manager.h"

namespace {

using bench_support::AllocationCount;

constexpr float kFrameTime = 1.0f / 60;
constexpr double kWarmUpSeconds = 10;   // of play, before allocations count
constexpr double kGameSeconds = 200;    // a whole game with some bombs' penalties

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values.end());
  return values[i];
}

/// What a run of `frames` frames measured.
struct BotRun {
  double wallSeconds = 0;
  double botSeconds = 0;
  std::vector<double> frameMs;
  uint64_t countedAllocations = 0;
  int64_t countedFrames = 0;
  int jumpTaps = 0;
  int64_t bestScore = 0;
  int64_t coinTotal = 0;
};

BotRun RunBot(int64_t frames) {
  BotRun run;
  {
    engine::RuntimeOptions options;
    options.headless = true;
    engine::Runtime runtime(options);
    GameSession session(runtime, BuildGameScene);
    // The bot is asked here rather than by the session, so that its time is its own.
    BotPlayer player(runtime.scene(), runtime.screen(), session.taps());
    run.frameMs.reserve(static_cast<size_t>(frames));
    double playStart = -1;
    const auto begin = std::chrono::steady_clock::now();
    for (int64_t f = 0; f < frames; ++f) {
      const GameManager* gm = GameManager::Instan();
      const double now = runtime.scene().time().unscaledTime();
      if (playStart < 0 && gm && gm->isPlaying) playStart = now;
      const bool counted = playStart >= 0 && now - playStart >= kWarmUpSeconds;
      const uint64_t allocationsBefore = AllocationCount();
      const auto t0 = std::chrono::steady_clock::now();
      player.BeforeFrame(session.frames() + 1);
      const auto t1 = std::chrono::steady_clock::now();
      session.Step(kFrameTime);
      const auto t2 = std::chrono::steady_clock::now();
      if (counted) {
        run.countedAllocations += AllocationCount() - allocationsBefore;
        ++run.countedFrames;
      }
      run.botSeconds += std::chrono::duration<double>(t1 - t0).count();
      run.frameMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    const GameManager* gm = GameManager::Instan();
    run.bestScore = runtime.prefs().GetInt("BestScore");
    run.coinTotal = gm ? gm->coinTotal : 0;
    run.jumpTaps = player.jumpTaps();
  }
  return run;
}

void Report(benchmark::State& state, const BotRun& run, int64_t frames) {
  const double simulated = static_cast<double>(frames) * kFrameTime;
  state.counters["simSecondsPerSecond"] = simulated / run.wallSeconds;
  state.counters["botUsPerFrame"] = 1e6 * run.botSeconds / static_cast<double>(frames);
  state.counters["frameMsP50"] = Percentile(run.frameMs, 0.50);
  state.counters["frameMsP99"] = Percentile(run.frameMs, 0.99);
  state.counters["allocsPerFrame"] =
      run.countedFrames > 0 ? static_cast<double>(run.countedAllocations) / static_cast<double>(run.countedFrames) : -1;
  state.counters["bestScore"] = static_cast<double>(run.bestScore);
  state.counters["coinTotal"] = static_cast<double>(run.coinTotal);
  state.counters["jumpTaps"] = run.jumpTaps;
}

void BM_BotGame(benchmark::State& state) {
  const int64_t frames = static_cast<int64_t>(kGameSeconds / kFrameTime);
  for (auto _ : state) Report(state, RunBot(frames), frames);
}
BENCHMARK(BM_BotGame)->Iterations(1)->Unit(benchmark::kSecond);

void BM_BotRun(benchmark::State& state) {
  constexpr int64_t kFrames = 100000;
  for (auto _ : state) Report(state, RunBot(kFrames), kFrames);
}
BENCHMARK(BM_BotRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
