// Cost of opening the player's preference store at start: the checks that
// run before the file is trusted (SQLite's integrity check, the layout and
// the rows' checksum) and the reading of every entry, for a store of a
// played install (a bank, owned items, settings, a best game's replay).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/sqlite_prefs.h"

namespace {

namespace fs = std::filesystem;

void BM_OpenPlayedStore(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "lanecutter-bench-prefs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const fs::path dir = pattern;
  {
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir);
    prefs.SetInt("CoinTotal", 8010);
    prefs.SetInt("BestScore", 5580);
    prefs.SetInt("FBSCORE", 5580);
    for (int i = 0; i < 4; ++i) prefs.SetInt("character" + std::to_string(i), 1);
    for (int i = 0; i < 3; ++i) prefs.SetInt("place" + std::to_string(i), 1);
    prefs.SetString("Time", "2026-12-23 08:00:00");
    // A best game's replay, as base64 text of about this size.
    prefs.SetString("BestScoreReplay", std::string(static_cast<size_t>(state.range(0)), 'A'));
  }
  for (auto _ : state) {
    engine::PreferenceStore prefs = engine::SqlitePrefs::Open(dir);
    benchmark::DoNotOptimize(prefs.GetInt("CoinTotal"));
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_OpenPlayedStore)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace
