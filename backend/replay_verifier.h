// What the backend asks of a replay verifier: play a posted replay again and
// say whether it reaches the posted score. The backend's core knows only
// this interface; the implementation that links the game itself lives in
// server/verify, so the core (also linked into the game) stays free of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

struct VerifyVerdict {
  bool verified = false;
  std::string reason;  // one line, when not verified
};

class ReplayVerifier {
 public:
  virtual ~ReplayVerifier() = default;
  /// May be called from several threads at once; must never throw.
  virtual VerifyVerdict Verify(std::string_view replay, int64_t postedScore) = 0;
};

}  // namespace backend
