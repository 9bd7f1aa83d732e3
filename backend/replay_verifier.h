// What the backend asks of a replay verifier: play a posted replay again and
// say whether it is the poster's game and reaches the posted score. The backend's core knows only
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
  /// Whether `replay` is a game of the poster (`posterOwner`: the poster's
  /// owner digest, backend/replay_owner.h) that plays to `postedScore`.
  /// May be called from several threads at once; must never throw.
  virtual VerifyVerdict Verify(std::string_view replay, int64_t postedScore, std::string_view posterOwner) = 0;
};

}  // namespace backend
