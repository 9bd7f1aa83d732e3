// Cost of the engine core's frame: an empty scene, a scene of 1,000
// behaviours, a scheduled operation and a routine resume.
#include <benchmark/benchmark.h>

#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"

namespace {

class Counter : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int updates = 0;
  int fired = 0;
  void Update() override { ++updates; }
  void Fire() { ++fired; }
  engine::Routine EveryFrame() {
    // Never finishes: each resume runs one pass of the loop and suspends again, so a single
    // routine serves any number of iterations.
    for (;;) co_await engine::NextFrame();
  }
};

const engine::TypeInfo& Counter::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<Counter>("Counter").Base(engine::Behaviour::Type()).Operation("Fire", &Counter::Fire);
  return info;
}

constexpr float kFrame = 1.0f / 60.0f;

// The floor for the frame costs here: a step with no objects in the scene.
void BM_EmptySceneFrame(benchmark::State& state) {
  engine::PreferenceStore prefs;
  engine::Scene scene(prefs);
  for (auto _ : state) scene.Step(kFrame);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_ThousandBehavioursFrame(benchmark::State& state) {
  engine::PreferenceStore prefs;
  engine::Scene scene(prefs);
  for (int i = 0; i < 1000; ++i) scene.CreateObject("o").AddComponent<Counter>();
  // One untimed step first, so that one-off work for the new objects stays out of the measurement.
  scene.Step(kFrame);
  for (auto _ : state) scene.Step(kFrame);
  // Counts behaviour updates rather than frames: 50 iterations report 50,000 items.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandBehavioursFrame);

void BM_ScheduledOperation(benchmark::State& state) {
  engine::PreferenceStore prefs;
  engine::Scene scene(prefs);
  auto& c = scene.CreateObject("o").AddComponent<Counter>();
  scene.Step(kFrame);
  for (auto _ : state) {
    // With a delay of 0 the call is due without the clock moving, so each iteration measures one
    // scheduling and one run together.
    c.Schedule(&Counter::Fire, 0);
    scene.scheduler().RunDue();
  }
  benchmark::DoNotOptimize(c.fired);
}
BENCHMARK(BM_ScheduledOperation);

void BM_RoutineResume(benchmark::State& state) {
  engine::PreferenceStore prefs;
  engine::Scene scene(prefs);
  auto& c = scene.CreateObject("o").AddComponent<Counter>();
  // Started once, outside the timed loop, so only resuming is measured, not creating the routine.
  c.StartRoutine(c.EveryFrame());
  for (auto _ : state) {
    scene.time().BeginFrame(kFrame);  // a few additions: the next frame for the waiting routine
    scene.routines().ResumeWaiting();
  }
}
BENCHMARK(BM_RoutineResume);

}  // namespace
