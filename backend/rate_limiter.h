// Token buckets by key (a session token's digest, a client address): each
// key may spend `burst` requests at once and regains `perSecond` a second.
// Safe to use from many threads. Idle keys are forgotten once the table
// grows large, so a flood of new keys cannot grow it without bound.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  /// Spends one request of `key` at time `now` (seconds); false when the
  /// key has none left.
  bool Allow(const std::string& key, double now);

 private:
  struct Bucket {
    double tokens;
    double updated;
  };
  static constexpr size_t kPruneAbove = 100'000;

  const double perSecond_;
  const double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace backend
