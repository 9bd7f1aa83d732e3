// Scheduled operations by name: a behaviour asks for one of its named
// operations to run after a delay of scaled time. Entries keep their schedule
// while the behaviour's object is switched off and end when it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;
class Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}

  void Add(Behaviour& owner, std::string_view operation, float delay, float repeatInterval = -1);
  void Cancel(const Behaviour& owner, std::string_view operation);
  void CancelAll(const Behaviour& owner);
  bool IsScheduled(const Behaviour& owner, std::string_view operation) const;

  /// Runs every entry that is due, earliest first (ties in the order added).
  /// Entries added meanwhile wait for the next call.
  void RunDue();
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t id;
    Behaviour* owner;
    std::weak_ptr<const void> alive;
    std::string operation;
    double due;
    float repeat;
  };
  const Time& time_;
  std::vector<Entry> entries_;
  uint64_t nextId_ = 0;
};

}  // namespace engine
