/*
 * Drives routines from start to end through records that pair a coroutine frame with what it waits
 * for. Resume runs a frame to its next suspension, where SetWait or StartChild has noted the wait,
 * and Finish destroys ended frames and wakes a waiting parent. Routine code can start or stop
 * others while it runs, so passes hold ids and look each record up again instead of keeping
 * iterators.
 */
#include "engine/time/routine_runner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/time/time.h"

namespace engine {

// Rethrows the current exception just to read its message. Returning normally takes the coroutine
// to its final suspension, so it ends like any other and a waiting parent goes on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown exception");
  }
}

bool Routine::await_suspend(Handle parent) {
  RoutineRecord* record = parent.promise().record;
  // False makes the awaiting coroutine continue at once, without suspending.
  return record->runner->StartChild(*record, std::move(*this));
}

void detail::SetWait(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> predicate) {
  RoutineRecord* r = h.promise().record;
  const Time& time = r->runner->time_;
  r->wait = kind;
  r->waitFrame = time.frameCount();
  // Only the two timed waits read wakeAt: Seconds(1) begun at time 5 is due from 6.
  r->wakeAt = (kind == WaitKind::RealSeconds ? time.unscaledTime() : time.time()) + amount;
  r->predicate = std::move(predicate);
}

RoutineRunner::~RoutineRunner() {
  // Destroys the frames directly rather than through Finish, which would resume waiting parents.
  for (auto& r : records_) r->handle.destroy();
}

RoutineRecord* RoutineRunner::Find(uint64_t id) const {
  for (const auto& r : records_)
    if (r->id == id) return r.get();
  return nullptr;
}

RoutineRecord& RoutineRunner::Create(Behaviour& owner, Routine::Handle handle) {
  std::unique_ptr<RoutineRecord> record;
  if (spareRecords_.empty()) {
    record = std::make_unique<RoutineRecord>();
  } else {
    record = std::move(spareRecords_.back());
    spareRecords_.pop_back();
  }
  // Ids are not reused even though records are, so a handle to an ended routine finds nothing.
  record->id = nextId_++;
  record->owner = &owner;
  record->alive = owner.LifetimeToken();
  record->handle = handle;
  record->runner = this;
  handle.promise().record = record.get();
  records_.push_back(std::move(record));
  return *records_.back();
}

RoutineHandle RoutineRunner::Start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const uint64_t id = Create(owner, h).id;
  // The routine runs up to its first wait inside this call, and may already have ended when its
  // handle is returned.
  Resume(id);
  return {id};
}

bool RoutineRunner::StartChild(RoutineRecord& parent, Routine child) {
  Routine::Handle h = child.Release();
  if (!h) return false;
  RoutineRecord& record = Create(*parent.owner, h);
  record.parent = parent.id;
  // The id is copied because the child's record may be recycled during Resume.
  const uint64_t childId = record.id;
  parent.wait = WaitKind::Child;
  Resume(childId);
  if (Find(childId)) return true;
  parent.wait = WaitKind::None;  // the child ended at once: carry on without suspending
  return false;
}

void RoutineRunner::Resume(uint64_t id) {
  RoutineRecord* r = Find(id);
  if (!r) return;
  r->wait = WaitKind::None;
  r->running = true;
  r->handle.resume();
  r->running = false;  // records are never erased while running, so r is still valid
  // A routine that suspended without setting a wait has nothing to wake it, so it is finished as
  // well.
  if (r->handle.done() || r->stopped || r->wait == WaitKind::None) Finish(id);
}

void RoutineRunner::Finish(uint64_t id) {
  auto it = std::find_if(records_.begin(), records_.end(), [id](const auto& r) { return r->id == id; });
  if (it == records_.end()) return;
  const uint64_t parentId = (*it)->parent;
  (*it)->handle.destroy();
  std::unique_ptr<RoutineRecord> done = std::move(*it);
  records_.erase(it);
  *done = RoutineRecord{};
  spareRecords_.push_back(std::move(done));
  // A parent still running is inside StartChild, which notices the ended child itself; resuming it
  // here would re-enter it. Id 0, meaning no parent, matches no record because ids begin at 1.
  if (RoutineRecord* p = Find(parentId); p && !p->running && !p->stopped && p->wait == WaitKind::Child)
    Resume(parentId);
}

void RoutineRunner::Stop(RoutineHandle handle) {
  RoutineRecord* r = Find(handle.id);
  if (!r) return;
  // Marked before its children are stopped, so that their ending does not resume it.
  r->stopped = true;
  // Its children in the order they started; stopping one may end others.
  while (RoutineRecord* child = FindFirst([&](const RoutineRecord& c) { return c.parent == handle.id && !c.stopped; }))
    Stop({child->id});
  // A running frame cannot be destroyed under itself; Resume finishes it once it suspends.
  if (!r->running) Finish(handle.id);
}

void RoutineRunner::StopAll(const Behaviour& owner) {
  // The owner's routines as they stood (ids grow, so later ones are
  // newer), in the order they started; stopping one may end others.
  const uint64_t newer = nextId_;
  while (RoutineRecord* r =
             FindFirst([&](const RoutineRecord& c) { return c.owner == &owner && !c.stopped && c.id < newer; }))
    Stop({r->id});
}

bool RoutineRunner::IsDue(const RoutineRecord& r) const {
  // Even Seconds(0) waits for a later frame, and a predicate is not tested again in the frame
  // where its wait began.
  const bool laterFrame = time_.frameCount() > r.waitFrame;
  switch (r.wait) {
    case WaitKind::Seconds: return laterFrame && time_.time() >= r.wakeAt;
    case WaitKind::RealSeconds: return laterFrame && time_.unscaledTime() >= r.wakeAt;
    case WaitKind::NextFrame: return laterFrame;
    case WaitKind::Until: return laterFrame && r.predicate();
    // End-of-frame waits belong to ResumeEndOfFrame, and child waits end through Finish.
    default: return false;
  }
}

void RoutineRunner::ResumeWaiting() {
  std::vector<uint64_t>& ids = resumeScratch_;
  ids.clear();
  // Works from a copy of the ids, since resuming adds and erases records. Routines started during
  // the pass are not visited by it.
  for (const auto& r : records_) ids.push_back(r->id);
  for (uint64_t id : ids) {
    RoutineRecord* r = Find(id);
    if (!r || r->stopped) continue;
    // The owner's lifetime token is gone, so the routine must not run on it again.
    if (r->alive.expired()) {
      Stop({id});
      continue;
    }
    if (IsDue(*r)) Resume(id);
  }
}

void RoutineRunner::ResumeEndOfFrame() {
  std::vector<uint64_t>& ids = resumeScratch_;
  ids.clear();
  // Collected up front, so a routine that waits for the end of the frame again during this pass is
  // left for the next one.
  for (const auto& r : records_)
    if (r->wait == WaitKind::EndOfFrame) ids.push_back(r->id);
  for (uint64_t id : ids)
    if (RoutineRecord* r = Find(id); r && !r->stopped && r->wait == WaitKind::EndOfFrame) Resume(id);
}

}  // namespace engine
