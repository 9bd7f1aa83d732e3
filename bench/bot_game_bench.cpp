// Headless games played by the bot, at 60 frames a second: how many
// simulated seconds run per wall-clock second (start-up excluded), the wall
// time of a frame (p50, p99), and the heap allocations per frame, the bot's
// own included. BM_BotGame is one whole game; BM_BotRun is 100,000 frames
// (many games, the goal being 3,000 simulated seconds a second) for each of
// a few seeds, with the bot's own decisions timed apart from the frames
// they drive.
//
// Allocations (the goal is 0 in steady play): `allocsPerFrame` counts the
// frames of play after the first game (whose pools and buffers warm up),
// each a frame in which a game was going on both before and after it, so
// the frames that start or end a game are left out; `allocsPerFrameAll`
// counts every frame after the first game, screens between games, starts
// and ends included; `poolCreatedAfterFirstGame` is how many pooled
// objects were brought into play after the first game (spares made as a
// game begins, or new ones once a kind ran short).
// Each is -1 when the run has no frames of its kind (BM_BotGame, one game).
// BM_SimulationAgainstBareBox2D sets the game's headless frame beside a bare
// Box2D loop doing the physics the game asks for in the same frames: the
// bot's games keep about 4 colliders live (pieces moved by code, so no body
// is ever awake and Box2D steps nothing) and cast 1.4 rays a frame (seed 1,
// 100,000 frames, counted in the physics world). `ratio` is the game's cost
// of a frame over the bare loop's, both measured in the one run.
// `startAllocsMax` and `startMsMax` are the most allocations and wall time of
// a frame in which a game starts (its pieces' and effects' spares are made
// between games, so a start should make almost none).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/bot/bot_player.h"
#include "run/game_session.h"
#include "bench/allocation_counter.h"
#include "content/game_scene.h"
#include "engine/runtime/runtime.h"
#include "game/flow/game_manager.h"
#include "game/pool/smart_pool.h"

namespace {

using bench_support::AllocationCount;

constexpr float kFrameTime = 1.0f / 60;
constexpr double kGameSeconds = 200;  // a whole game with some bombs' penalties
constexpr const char* kAllocationLabel = "allocsPerFrame: play frames after the first game, starts and ends left out";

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
  uint64_t playAllocations = 0;  // in steady play (see the top)
  int64_t playFrames = 0;
  uint64_t laterAllocations = 0;  // in every frame after the first game
  int64_t laterFrames = 0;
  int poolCreatedAfterFirstGame = 0;
  uint64_t startAllocationsMax = 0;  // of the frames in which a game starts
  double startMsMax = 0;
  int jumpTaps = 0;
  int64_t bestScore = 0;
  int64_t coinTotal = 0;
};

BotRun RunBot(int64_t frames, uint64_t seed) {
  BotRun run;
  {
    engine::RuntimeOptions options;
    options.headless = true;
    options.seed = seed;
    engine::Runtime runtime(options);
    GameSession session(runtime, BuildGameScene);
    // The bot is asked here rather than by the session, so that its time is its own.
    BotPlayer player(runtime.scene(), runtime.screen(), session.taps());
    run.frameMs.reserve(static_cast<size_t>(frames));
    int gamesStarted = 0;
    bool wasPlaying = false;
    int poolCreatedAtSecondGame = 0;
    const auto playing = [] {
      const GameManager* gm = GameManager::Instance();
      return gm && gm->isPlaying;
    };
    const auto begin = std::chrono::steady_clock::now();
    for (int64_t f = 0; f < frames; ++f) {
      const bool playingBefore = playing();
      if (playingBefore && !wasPlaying && ++gamesStarted == 2) poolCreatedAtSecondGame = SmartPool::CreatedCount();
      wasPlaying = playingBefore;
      const bool afterFirstGame = gamesStarted >= 2 || (gamesStarted == 1 && !playingBefore);
      const uint64_t allocationsBefore = AllocationCount();
      const auto t0 = std::chrono::steady_clock::now();
      player.BeforeFrame(session.frames() + 1);
      const auto t1 = std::chrono::steady_clock::now();
      session.Step(kFrameTime);
      const auto t2 = std::chrono::steady_clock::now();
      const uint64_t allocations = AllocationCount() - allocationsBefore;
      if (!playingBefore && playing()) {
        run.startAllocationsMax = std::max(run.startAllocationsMax, allocations);
        run.startMsMax = std::max(run.startMsMax, std::chrono::duration<double, std::milli>(t2 - t1).count());
      }
      if (afterFirstGame) {
        run.laterAllocations += allocations;
        ++run.laterFrames;
      }
      if (gamesStarted >= 2 && playingBefore && playing()) {
        run.playAllocations += allocations;
        ++run.playFrames;
      }
      run.botSeconds += std::chrono::duration<double>(t1 - t0).count();
      run.frameMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    const GameManager* gm = GameManager::Instance();
    run.bestScore = runtime.prefs().GetInt("BestScore");
    run.coinTotal = gm ? gm->coinTotal : 0;
    run.jumpTaps = player.jumpTaps();
    if (gamesStarted >= 2) run.poolCreatedAfterFirstGame = SmartPool::CreatedCount() - poolCreatedAtSecondGame;
  }
  return run;
}

void Report(benchmark::State& state, const BotRun& run, int64_t frames) {
  const double simulated = static_cast<double>(frames) * kFrameTime;
  state.counters["simSecondsPerSecond"] = simulated / run.wallSeconds;
  state.counters["botUsPerFrame"] = 1e6 * run.botSeconds / static_cast<double>(frames);
  state.counters["frameMsP50"] = Percentile(run.frameMs, 0.50);
  state.counters["frameMsP99"] = Percentile(run.frameMs, 0.99);
  const auto perFrame = [](uint64_t allocations, int64_t counted) {
    return counted > 0 ? static_cast<double>(allocations) / static_cast<double>(counted) : -1;
  };
  state.counters["allocsPerFrame"] = perFrame(run.playAllocations, run.playFrames);
  state.counters["allocsPerFrameAll"] = perFrame(run.laterAllocations, run.laterFrames);
  state.counters["poolCreatedAfterFirstGame"] = run.poolCreatedAfterFirstGame;
  state.counters["startAllocsMax"] = static_cast<double>(run.startAllocationsMax);
  state.counters["startMsMax"] = run.startMsMax;
  state.SetLabel(kAllocationLabel);
  state.counters["bestScore"] = static_cast<double>(run.bestScore);
  state.counters["coinTotal"] = static_cast<double>(run.coinTotal);
  state.counters["jumpTaps"] = run.jumpTaps;
}

void BM_BotGame(benchmark::State& state) {
  const int64_t frames = static_cast<int64_t>(kGameSeconds / kFrameTime);
  for (auto _ : state) Report(state, RunBot(frames, 1), frames);
}
BENCHMARK(BM_BotGame)->Iterations(1)->Unit(benchmark::kSecond);

void BM_BotRun(benchmark::State& state) {
  constexpr int64_t kFrames = 100000;
  for (auto _ : state) Report(state, RunBot(kFrames, static_cast<uint64_t>(state.range(0))), kFrames);
}
// The argument is the seed.
BENCHMARK(BM_BotRun)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

/// Seconds of `frames` frames of the bare loop: four circles moved to new
/// places each frame, seven rays cast every five frames.
double BareBox2DSeconds(int64_t frames) {
  b2World world(b2Vec2(0.0f, -9.81f));
  std::vector<b2Body*> pieces;
  b2CircleShape circle;
  circle.m_radius = 0.45f;
  for (int i = 0; i < 4; ++i) {
    b2BodyDef def;
    def.position.Set(static_cast<float>(i), 0);
    b2Body* body = world.CreateBody(&def);
    body->CreateFixture(&circle, 0);
    pieces.push_back(body);
  }
  struct Nearest : b2RayCastCallback {
    int hits = 0;
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
      ++hits;
      return fraction;
    }
  } nearest;
  const auto begin = std::chrono::steady_clock::now();
  for (int64_t f = 0; f < frames; ++f) {
    const float t = static_cast<float>(f) * kFrameTime;
    for (size_t i = 0; i < pieces.size(); ++i)
      pieces[i]->SetTransform(b2Vec2(static_cast<float>(i) - 2 + t - std::floor(t), 3 - 0.5f * t + std::floor(t)), t);
    for (int ray = 0; ray < (f % 5 < 2 ? 2 : 1); ++ray)
      world.RayCast(&nearest, b2Vec2(-3.0f + static_cast<float>(ray), 4), b2Vec2(3.0f, -4));
  }
  benchmark::DoNotOptimize(nearest.hits);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void BM_SimulationAgainstBareBox2D(benchmark::State& state) {
  constexpr int64_t kFrames = 100000;
  for (auto _ : state) {
    const BotRun game = RunBot(kFrames, 1);
    const double bare = BareBox2DSeconds(kFrames);
    const double gameUs = 1e6 * (game.wallSeconds - game.botSeconds) / kFrames;
    const double bareUs = 1e6 * bare / kFrames;
    state.counters["gameUsPerFrame"] = gameUs;
    state.counters["bareUsPerFrame"] = bareUs;
    state.counters["ratio"] = gameUs / bareUs;
    state.counters["simSecondsPerSecond"] = static_cast<double>(kFrames) * kFrameTime / (game.wallSeconds - game.botSeconds);
  }
}
BENCHMARK(BM_SimulationAgainstBareBox2D)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
