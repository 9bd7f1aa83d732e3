// Claims on pending replays, for a store that many server processes share:
// a process plays a replay only while it holds the claim on it, so that two
// processes do not play the same one, and a claim is a lease that runs out,
// so that what a process claimed and never finished (it died, or stopped
// mid-game) is taken by another once the lease has passed. Times are the
// database's own clock, one for every process. A store of one process
// (SQLite) has nobody to share with and offers no claims.
#pragma once

#include <optional>
#include <string>

#include "backend/store.h"

namespace backend {

class ReplayClaims {
 public:
  virtual ~ReplayClaims() = default;

  /// Claims the user's pending replay for `leaseSeconds`, while it is still
  /// `replay` and nobody holds it; false when another process holds it, it
  /// is decided, or a newer post replaced it. Throws StoreError.
  virtual bool ClaimReplay(const std::string& board, const std::string& userId, const std::string& replay,
                           int leaseSeconds) = 0;
  /// Claims one pending replay nobody holds (never claimed, or its lease
  /// ran out), on any board, for `leaseSeconds`; nothing when there is
  /// none. Throws StoreError.
  virtual std::optional<PendingReplay> ClaimUnheldReplay(int leaseSeconds) = 0;
};

}  // namespace backend
