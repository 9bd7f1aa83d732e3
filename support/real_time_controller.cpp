/*
 * Runs a single countdown for the session and can record the wall-clock time at which it began.
 * ActiveTime starts it, Update takes off each frame's time, refreshes the minutes and seconds text
 * and calls the callbacks, and GetStringTime hands that text out. These calls share one component,
 * which Instance() keeps in the session and adds when there is none. The recorded start is
 * separate from the count: GetTimeStartCounting reports the seconds since then, but nothing here
 * subtracts them from the countdown.
 */
#include "support/real_time_controller.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "support/local_date_time.h"
#include "support/singleton_manager.h"
#include "support/support_instances.h"

namespace Kivo {
namespace {

// An integer in the pattern "00": a sign if negative, then two digits at least.
std::string_view TwoDigits(int value, char (&buffer)[16]) {
  // Gives "05" for 5, "-07" for -7 and "123" for 123. Negating as unsigned keeps INT_MIN from
  // overflowing. The returned view points into the caller's buffer, so it is valid only until that
  // buffer is reused.
  size_t n = 0;
  unsigned magnitude = static_cast<unsigned>(value);
  if (value < 0) {
    buffer[n++] = '-';
    magnitude = 0u - magnitude;
  }
  if (magnitude < 10) buffer[n++] = '0';
  const auto end = std::to_chars(buffer + n, buffer + sizeof buffer, magnitude).ptr;
  return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

// Converting a double outside the range of int is undefined, so the value is limited first.
int ClampToInt(double value) {
  return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

const engine::TypeInfo& RealTimeController::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<RealTimeController>("Kivo.RealTimeController").Base(engine::Behaviour::Type());
  return info;
}

RealTimeController* RealTimeController::Instance() {
  engine::Ref<RealTimeController>& instance =
      engine::Scene::Current().session().Get<SupportInstances>().realTimeController;
  if (!instance) instance = SingletonManager::AddComponent<RealTimeController>();
  return instance.Get();
}

void RealTimeController::ActiveTime(float seconds, bool isInitial) {
  RealTimeController* self = Instance();
  // A running countdown is not restarted; it must finish or be stopped before a new length is
  // accepted.
  if (!self || self->counting) return;
  if (!std::isfinite(seconds)) {
    engine::Log::Error("Kivo.RealTimeController cannot count down " + std::to_string(seconds) + " seconds");
    return;
  }
  // An initial call leaves an earlier recorded start untouched; any other call replaces it with
  // the current time.
  if (!isInitial) SaveTimeData();
  self->timeStartCount = seconds;
  self->counting = true;
}

// Stopping does not call OnTimeFinish, and the text keeps its last value.
void RealTimeController::StopCounting() {
  if (RealTimeController* self = Instance()) self->counting = false;
}

const std::string& RealTimeController::GetStringTime() {
  static const std::string none;
  RealTimeController* self = Instance();
  return self ? self->strTime.ToString() : none;
}

void RealTimeController::SaveTimeData() {
  engine::Scene& scene = engine::Scene::Current();
  scene.prefs().SetString(const_keyTime, FormatLocalDateTime(WallClockNow(scene)));
}

std::string RealTimeController::GetTimeData() {
  engine::Scene& scene = engine::Scene::Current();
  if (scene.prefs().HasKey(const_keyTime)) return scene.prefs().GetString(const_keyTime);
  return FormatLocalDateTime(WallClockNow(scene));
}

int RealTimeController::GetTimeStartCounting() {
  engine::Scene& scene = engine::Scene::Current();
  // Without a record no time has passed; answering directly also keeps a
  // second boundary between two readings of the clock from showing as 1.
  if (!scene.prefs().HasKey(const_keyTime)) return 0;
  const std::string recorded = GetTimeData();
  const std::optional<WallTime> start = ParseLocalDateTime(recorded);
  if (!start) {
    engine::Log::Error(std::string("Kivo.RealTimeController cannot read the recorded start \"") + recorded +
                       "\" under \"" + const_keyTime + "\"; counting from now");
    return 0;
  }
  // Fractions are dropped, so 90.7 seconds give 90. The result is negative if the clock now reads
  // a second or more before the recorded start.
  const auto passed = std::chrono::duration_cast<std::chrono::seconds>(WallClockNow(scene) - *start);
  return ClampToInt(static_cast<double>(passed.count()));
}

void RealTimeController::Update() {
  if (!counting) return;
  timeStartCount -= scene().time().deltaTime();
  // With 125.5 seconds left, the minutes are 2 and the seconds 5, shown as "02:05".
  const int m = ClampToInt(std::floor(static_cast<double>(timeStartCount) / 60.0));
  const int s = static_cast<int>(std::fmod(timeStartCount, 60.0f));  // sign of the dividend, then toward zero
  // The text is rebuilt and OnTimeChange called only when a shown number differs from the last
  // frame's, not on every frame.
  if (static_cast<float>(m) != lastMinutes || static_cast<float>(s) != lastSeconds) {
    ShowTime(m, s);
    if (OnTimeChange) OnTimeChange();
  }
  lastMinutes = static_cast<float>(m);
  lastSeconds = static_cast<float>(s);
  if (timeStartCount < 0) {
    // Cleared before the callback so that OnTimeFinish can start the next countdown; ActiveTime
    // ignores calls while counting is set.
    counting = false;
    if (OnTimeFinish) OnTimeFinish();
  }
}

void RealTimeController::ShowTime(int minutes, int seconds) {
  char buffer[16];
  strTime.Clear();
  strTime.Append(TwoDigits(minutes, buffer));
  strTime.Append(':');
  strTime.Append(TwoDigits(seconds, buffer));
}

}  // namespace Kivo
