// A check inside a fuzz target: a broken promise of the code under test
// aborts, so the fuzzer records the input like a crash.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                              \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);    \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

/// Mutes the engine's log for the whole run: the inputs are meant to be bad.
void QuietLog();
