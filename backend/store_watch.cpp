/*
 * Keeps the store's last known state under one mutex, fed by failures that requests report and by
 * Available's own probes, which report through Failed too. Pings and log calls run outside the
 * mutex, so a slow one holds nobody up.
 */
#include "backend/store_watch.h"

namespace backend {

void StoreWatch::Failed(const StoreError& error, double now) {
  ++failures_;
  std::string line;
  {
    std::lock_guard lock(mutex_);
    lastFailure_ = now;
    available_ = false;
    ++unlogged_;
    if (now - lastLine_ < kLogEverySeconds) return;
    line = "the store failed: " + std::string(error.what());
    if (unlogged_ > 1) line += " (" + std::to_string(unlogged_) + " failures since the last line)";
    lastLine_ = now;
    unlogged_ = 0;
  }
  log_(line);
}

bool StoreWatch::Available(double now) {
  std::unique_lock lock(mutex_);
  const double probeEvery = available_ ? kProbeEverySeconds : kProbeEverySecondsWhileDown;
  if (now - lastProbe_ < probeEvery && lastFailure_ <= lastProbe_) return available_;
  // Set before unlocking, so callers arriving during the ping take the last known state instead of
  // probing as well.
  lastProbe_ = now;
  const bool wasAvailable = available_;
  lock.unlock();
  try {
    store_.Ping();
  } catch (const StoreError& e) {
    Failed(e, now);
    return false;
  }
  lock.lock();
  if (lastFailure_ >= now) return available_;  // a request failed meanwhile
  available_ = true;
  lock.unlock();
  if (!wasAvailable) log_("the store works again");
  return true;
}

}  // namespace backend
