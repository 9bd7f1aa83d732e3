// Kivo::RealTimeController: the library's single countdown clock, for waits
// measured in minutes. It counts seconds down in scaled frame time, keeps a
// "mm:ss" text ready for display and rebuilds it only when a shown digit
// changes, and tells its owner when the text changed and when the time ran
// out. So that a wait survives a restart of the program, the wall-clock
// moment of a start is recorded under the "Time" preference, and
// GetTimeStartCounting reports the real seconds passed since then.
//
// A user sets the two callbacks, starts with ActiveTime, shows GetStringTime
// when OnTimeChange fires, and after a restart works out the remainder of a
// recorded wait from GetTimeStartCounting before resuming it with
// ActiveTime(remaining, true).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "support/string_fast.h"

namespace Kivo {

class RealTimeController : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  static constexpr const char* const_keyTime = "Time";

  /// Called after the display text changed; an unset callback is skipped.
  std::function<void()> OnTimeChange;
  /// Called once when the countdown passes below zero; an unset callback is skipped.
  std::function<void()> OnTimeFinish;

  /// The current scene's controller, hosted by SingletonManager; null only
  /// when the host cannot be made. Every class-wide operation acts on it.
  static RealTimeController* Instance();

  /// Starts a countdown of `seconds`, unless one is running (a running
  /// countdown is never restarted or extended). With `isInitial` false the
  /// wall-clock start is recorded; true resumes a wait recorded earlier and
  /// keeps its record.
  static void ActiveTime(float seconds, bool isInitial);
  /// Stops the countdown; no callback is called and the text stays.
  static void StopCounting();
  /// The display text: minutes and seconds, two digits at least ("02:05", "100:00", "-01:00").
  static const std::string& GetStringTime();
  /// Whole seconds of wall-clock time since the recorded start; 0 without
  /// one, and 0 with an error line when the record cannot be read.
  static int GetTimeStartCounting();
  /// Records the current local date and time under "Time".
  static void SaveTimeData();
  /// The recorded start, or the current local date and time when there is none.
  static std::string GetTimeData();

 protected:
  void Update() override;

 private:
  void ShowTime(int minutes, int seconds);

  float timeStartCount = 0;
  float lastMinutes = 0;
  float lastSeconds = 0;
  StringFast strTime{32};
  bool counting = false;
};

}  // namespace Kivo
