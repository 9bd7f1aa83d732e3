// The cost of a frame against the number of pieces in flight, in the real
// game scene while the bot plays: before each frame the fruit spawner throws
// more fruit until at least N are up. The goal is a cost linear in N: 320
// pieces at most 32 times the cost of 10; `usP99` is the 99th percentile of
// the measured frames, the tail a player would feel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "app/bot/bot_player.h"
#include "run/game_session.h"
#include "content/game_scene.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "game/flow/game_manager.h"
#include "game/fruit/fruit.h"
#include "game/fruit/spawner_manager.h"

namespace {

constexpr float kFrameTime = 1.0f / 60;
constexpr int kMaxFramesToPlay = 600;  // until the bot has pressed play
constexpr int kWarmUpFrames = 180;     // the first N are thrown and the pools grow
constexpr int kMeasuredFrames = 900;

int FruitInFlight(const engine::Scene& scene) {
  int count = 0;
  scene.ForEachObjectOfType<Fruit>([&count](const Fruit* f) { count += f->gameObject().CompareTag("Fruit"); });
  return count;
}

SpawnerManager* FruitSpawner(const engine::Scene& scene) {
  SpawnerManager* found = nullptr;
  scene.ForEachObjectOfType<SpawnerManager>([&found](SpawnerManager* s) {
    if (!found && s->item == SpawnerManager::TypeItem::Fruit) found = s;
  });
  return found;
}

void BM_PiecesInFlight(benchmark::State& state) {
  const int wanted = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::RuntimeOptions options;
    options.headless = true;
    engine::Runtime runtime(options);
    GameSession session(runtime, BuildGameScene);
    BotPlayer bot(runtime.scene(), runtime.screen(), session.taps());
    engine::Scene& scene = runtime.scene();
    auto step = [&] {
      bot.BeforeFrame(session.frames() + 1);
      session.Step(kFrameTime);
    };
    for (int f = 0; f < kMaxFramesToPlay && !(GameManager::Instance() && GameManager::Instance()->isPlaying); ++f) step();
    SpawnerManager* spawner = FruitSpawner(scene);
    if (!spawner || !GameManager::Instance() || !GameManager::Instance()->isPlaying) {
      state.SkipWithError("the game did not start");
      return;
    }
    auto topUp = [&] {
      for (int n = FruitInFlight(scene); n < wanted; ++n) spawner->Spawn(spawner->velocityFruit.x);
    };
    for (int f = 0; f < kWarmUpFrames; ++f) {
      topUp();
      step();
    }
    std::vector<double> frameSeconds;
    frameSeconds.reserve(kMeasuredFrames);
    int64_t inFlight = 0;
    for (int f = 0; f < kMeasuredFrames; ++f) {
      topUp();
      inFlight += FruitInFlight(scene);
      const auto t0 = std::chrono::steady_clock::now();
      step();
      frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    double seconds = 0;
    for (double s : frameSeconds) seconds += s;
    std::sort(frameSeconds.begin(), frameSeconds.end());
    state.counters["usPerFrame"] = 1e6 * seconds / kMeasuredFrames;
    state.counters["usP99"] = 1e6 * frameSeconds[frameSeconds.size() * 99 / 100];
    state.counters["inFlight"] = static_cast<double>(inFlight) / kMeasuredFrames;
  }
}
BENCHMARK(BM_PiecesInFlight)->Arg(0)->Arg(10)->Arg(40)->Arg(160)->Arg(320)->Arg(640)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
