// Base64 (profile pictures and tokens travel in it): decoding accepts only
// canonical text, so what decodes encodes back to the same text, and any
// bytes survive a round trip.
#include <cstdint>
#include <string>

#include "engine/util/base64.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (const auto decoded = engine::Base64Decode(input)) FUZZ_CHECK(engine::Base64Encode(*decoded) == input);
  const auto back = engine::Base64Decode(engine::Base64Encode(input));
  FUZZ_CHECK(back && *back == input);
  return 0;
}
