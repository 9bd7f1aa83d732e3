// Cost of a flood of taps fed in one frame: it must grow linearly with the
// number of taps (the frame accepts at most Input::kMaxTouches of them).
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace {

void BM_TapsInOneFrame(benchmark::State& state) {
  engine::Log::Capture quiet;
  const int64_t taps = state.range(0);
  for (auto _ : state) {
    engine::Input input;
    for (int64_t pointer = 0; pointer < taps; ++pointer) {
      input.PointerDown(pointer, {1, 1});
      input.PointerUp(pointer, {1, 1});
    }
    for (int frame = 0; frame < 3; ++frame) input.BeginFrame();
    benchmark::DoNotOptimize(input.touchCount());
  }
  state.SetComplexityN(taps);
}
BENCHMARK(BM_TapsInOneFrame)->RangeMultiplier(4)->Range(1000, 16000)->Complexity(benchmark::oN);

}  // namespace
