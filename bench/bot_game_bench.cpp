// A whole headless game played by the bot, at 60 frames a second: how many
// simulated seconds run per wall-clock second, the wall time of a frame
// (p50, p99), and the heap allocations per frame once play has run for
// 10 seconds (the goal is 0: pools and buffers are warm by then).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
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

void BM_BotGame(benchmark::State& state) {
  for (auto _ : state) {
    engine::RuntimeOptions options;
    options.headless = true;
    engine::Runtime runtime(options);
    GameSession session(runtime, BuildGameScene);
    auto bot = std::make_unique<BotPlayer>(runtime.scene(), runtime.screen(), session.taps());
    const BotPlayer& player = *bot;
    session.SetDriver(std::move(bot));

    const int64_t frames = static_cast<int64_t>(kGameSeconds / kFrameTime);
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(frames));
    double playStart = -1;
    uint64_t countedAllocations = 0;
    int64_t countedFrames = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (int64_t f = 0; f < frames; ++f) {
      const GameManager* gm = GameManager::Instan();
      const double now = runtime.scene().time().unscaledTime();
      if (playStart < 0 && gm && gm->isPlaying) playStart = now;
      const bool counted = playStart >= 0 && now - playStart >= kWarmUpSeconds;
      const uint64_t allocationsBefore = AllocationCount();
      const auto t0 = std::chrono::steady_clock::now();
      session.Step(kFrameTime);
      const auto t1 = std::chrono::steady_clock::now();
      if (counted) {
        countedAllocations += AllocationCount() - allocationsBefore;
        ++countedFrames;
      }
      frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    const GameManager* gm = GameManager::Instan();
    state.counters["simSecondsPerSecond"] = kGameSeconds / wall;
    state.counters["frameMsP50"] = Percentile(frameMs, 0.50);
    state.counters["frameMsP99"] = Percentile(frameMs, 0.99);
    state.counters["allocsPerFrame"] =
        countedFrames > 0 ? static_cast<double>(countedAllocations) / static_cast<double>(countedFrames) : -1;
    state.counters["bestScore"] = runtime.prefs().GetInt("BestScore");
    state.counters["coinTotal"] = gm ? gm->coinTotal : 0;
    state.counters["jumpTaps"] = player.jumpTaps();
  }
}
BENCHMARK(BM_BotGame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
