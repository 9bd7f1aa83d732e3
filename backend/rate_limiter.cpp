/*
 * Keeps a bucket per key under one mutex and works out its refill from the time passed when the
 * key asks.
 */
#include "backend/rate_limiter.h"

#include <algorithm>

namespace backend {

bool RateLimiter::Allow(const std::string& key, double now) {
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kPruneAbove) {
    // A bucket that has refilled holds nothing worth remembering.
    for (auto it = buckets_.begin(); it != buckets_.end();)
      it = it->second.tokens + (now - it->second.updated) * perSecond_ >= burst_ ? buckets_.erase(it) : std::next(it);
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  // A clock that went back adds nothing. With perSecond 2 and burst 5, 1 token becomes 4 after 1.5
  // seconds.
  if (!fresh) b.tokens = std::min(burst_, b.tokens + std::max(0.0, now - b.updated) * perSecond_);
  b.updated = now;
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

}  // namespace backend
