/*
 * Installs a log sink that discards messages, once per process however often called.
 */
#include "fuzz/fuzz_check.h"

#include "engine/core/log.h"

void QuietLog() {
  static const bool muted = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)muted;
}
