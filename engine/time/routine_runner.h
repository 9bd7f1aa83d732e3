// Owns the frames of every running routine and resumes them at their points
// of the frame: time, next-frame and condition waits after the scheduled
// operations, end-of-frame waits at the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/routine.h"

namespace engine {

class Behaviour;
class Time;

struct RoutineRecord {
  uint64_t id = 0;
  Behaviour* owner = nullptr;
  std::weak_ptr<const void> alive;
  Routine::Handle handle;
  WaitKind wait = WaitKind::None;
  double wakeAt = 0;
  int64_t waitFrame = 0;            // frame in which the wait began
  std::function<bool()> predicate;
  uint64_t parent = 0;              // routine waiting for this one to end
  bool running = false;
  bool stopped = false;
  RoutineRunner* runner = nullptr;
};

class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& owner);
  /// Resumes routines waiting on time, the next frame or a condition.
  void ResumeWaiting();
  /// Resumes routines waiting for the end of the frame.
  void ResumeEndOfFrame();
  size_t Count() const { return records_.size(); }

 private:
  friend class Routine;
  friend void detail::SetWait(Routine::Handle, WaitKind, double, std::function<bool()>);

  RoutineRecord* Find(uint64_t id) const;
  /// The oldest routine that `test` accepts, or null.
  template <class Test>
  RoutineRecord* FindFirst(Test&& test) const {
    for (const auto& r : records_)
      if (test(*r)) return r.get();
    return nullptr;
  }
  /// Starts `child` for the routine in `parent`; false when it ended at once.
  bool StartChild(RoutineRecord& parent, Routine child);
  RoutineRecord& Create(Behaviour& owner, Routine::Handle handle);
  /// Resumes one routine and handles its ending; the record may be gone after.
  void Resume(uint64_t id);
  void Finish(uint64_t id);
  bool IsDue(const RoutineRecord& r) const;

  const Time& time_;
  std::vector<std::unique_ptr<RoutineRecord>> records_;
  std::vector<std::unique_ptr<RoutineRecord>> spareRecords_;  // records of ended routines, reused
  std::vector<uint64_t> resumeScratch_;  // the ids a pass walks, kept so a frame allocates nothing
  uint64_t nextId_ = 1;
};

}  // namespace engine
