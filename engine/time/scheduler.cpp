/*
 * Keeps a flat list of named operations, each with a due time on the scaled clock, and runs those
 * that have come due by looking the name up in the owner's type. Each entry pairs a raw owner
 * pointer with a weak lifetime token, and RunDue follows the pointer only after finding the token
 * unexpired.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"

namespace engine {

void Scheduler::Add(Behaviour& owner, std::string_view operation, float delay, float repeatInterval) {
  entries_.push_back(Entry{nextId_++, &owner, owner.LifetimeToken(), std::string(operation),
                           time_.time() + std::max(delay, 0.0f), repeatInterval});
}

void Scheduler::Cancel(const Behaviour& owner, std::string_view operation) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner && e.operation == operation; });
}

void Scheduler::CancelAll(const Behaviour& owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner; });
}

bool Scheduler::IsScheduled(const Behaviour& owner, std::string_view operation) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.owner == &owner && e.operation == operation && !e.alive.expired();
  });
}

void Scheduler::RunDue() {
  std::erase_if(entries_, [](const Entry& e) { return e.alive.expired(); });
  // Ids from here on belong to entries added during this call, repeats included, so an operation
  // that schedules itself with no delay cannot keep the loop going.
  const uint64_t idLimit = nextId_;
  const double now = time_.time();
  for (;;) {
    auto due = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id < idLimit && it->due <= now && !it->alive.expired() &&
          (due == entries_.end() || it->due < due->due))
        due = it;
    if (due == entries_.end()) return;

    // Taken out of the list before it runs, because the operation may add or cancel entries and so
    // invalidate the iterator.
    Entry entry = std::move(*due);
    entries_.erase(due);
    // The next time counts from the due time, not from now: due at 1.0, repeating every 0.5 and
    // run at 1.2, it is next due at 1.5.
    if (entry.repeat > 0)  // re-added before running, so the operation may cancel itself
      entries_.push_back(Entry{nextId_++, entry.owner, entry.alive, entry.operation, entry.due + entry.repeat,
                               entry.repeat});

    const TypeInfo::Operation* op = entry.owner->GetType().FindOperation(entry.operation);
    if (!op || !op->invoke) {
      Log::Error("Scheduled operation '" + entry.operation + "' is not a parameterless operation of " +
                 entry.owner->GetType().FullName() + " on '" + entry.owner->gameObject().name() + "'");
      continue;
    }
    op->invoke(entry.owner);
  }
}

}  // namespace engine
