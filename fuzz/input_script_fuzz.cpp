// The input script (--script): any text parses into commands in frame order
// or into one printable line naming the bad line.
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

#include "app/input_script.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parsed = ParseInputScript(std::string(reinterpret_cast<const char*>(data), size));
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    FUZZ_CHECK(error->rfind("line ", 0) == 0);
    for (const char c : *error) FUZZ_CHECK(c >= 0x20 && c < 0x7f);
    return 0;
  }
  int64_t frame = 1;
  for (const ScriptCommand& c : std::get<std::vector<ScriptCommand>>(parsed)) {
    FUZZ_CHECK(c.frame >= frame);
    frame = c.frame;
    FUZZ_CHECK(c.line > 0);
    if (c.kind == ScriptCommand::Kind::Tap) FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y) && c.x >= 0 && c.y >= 0);
    else FUZZ_CHECK(!c.name.empty());
  }
  return 0;
}
