// Kivo::StringFast rebuilding a clock text: Clear + Append must allocate
// nothing once the buffer is large enough, and ToString allocates at most
// once per change. The "allocs/iter" counter is the figure to watch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/allocation_counter.h"
#include "support/string_fast.h"

namespace {

using bench_support::AllocationCount;

// A zero count only means something if allocations are seen at all.
bool CounterSeesAllocations() {
  const uint64_t before = AllocationCount();
  auto probe = std::make_unique<char[]>(64);
  benchmark::DoNotOptimize(probe.get());
  return AllocationCount() > before;
}

// The countdown's own sequence: minutes, ":", seconds, as two-digit texts.
void BM_StringFastClockClearAppend(benchmark::State& state) {
  Kivo::StringFast text(32);
  static const char* const kDigits[] = {"00", "01", "02", "13", "29", "59"};
  size_t i = 0;
  if (!CounterSeesAllocations()) state.SkipWithError("operator new is not counted");
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    text.Clear().Append(kDigits[i % 6]).Append(':').Append(kDigits[(i + 3) % 6]);
    benchmark::DoNotOptimize(text.Count());
    ++i;
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StringFastClockClearAppend);

// The same built from numbers, then read back as finished text each time.
void BM_StringFastClockNumbersToString(benchmark::State& state) {
  Kivo::StringFast text(4);  // too small at first: grows once, then stays
  int seconds = 0;
  text.Clear().Append(1234).Append(':').Append(56.5f);
  text.ToString();
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    text.Clear().Append(seconds / 60).Append(':').Append(static_cast<float>(seconds % 60) + 0.5f);
    benchmark::DoNotOptimize(text.ToString().data());
    seconds = (seconds + 1) % 6000;
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StringFastClockNumbersToString);

// Float formatting on its own: the scaling loop for a few shapes of value.
void BM_StringFastAppendFloat(benchmark::State& state) {
  Kivo::StringFast text(64);
  static const float kValues[] = {12.5f, 0.05f, 1234.5678f, -0.5f, 7.0f, 3e9f};
  size_t i = 0;
  for (auto _ : state) {
    text.Clear().Append(kValues[i++ % 6]);
    benchmark::DoNotOptimize(text.Count());
  }
}
BENCHMARK(BM_StringFastAppendFloat);

}  // namespace
