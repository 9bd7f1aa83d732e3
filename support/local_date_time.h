// Local date and time as text and back, exact to the second, and the wall
// clock the library reads "now" from.
//
// The text is "YYYY-MM-DD hh:mm:ss +hh:mm": the local date and time followed
// by the offset from UTC in force at that moment. The offset makes the text
// name one instant, so it reads back to the same second across daylight
// saving changes and a change of the device's time zone.
//
// The wall clock is the system clock unless the scene provides a WallClock
// service (tests do, to move time on without waiting).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace Kivo {

using WallTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::seconds>;

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::chrono::system_clock::time_point Now() const = 0;
};

/// Now, from the scene's WallClock service if it has one, else the system clock.
std::chrono::system_clock::time_point WallClockNow(const engine::Scene& scene);

/// The local date and time of `moment`, to the second (fractions dropped).
std::string FormatLocalDateTime(std::chrono::system_clock::time_point moment);
/// The instant a text of FormatLocalDateTime names; nothing when the text is
/// not in that form or names no valid date and time.
std::optional<WallTime> ParseLocalDateTime(std::string_view text);

}  // namespace Kivo
