// The local date and time as text and back, exact to the second. The text
// is "YYYY-MM-DD HH:MM:SS +hhmm": the local wall-clock time followed by its
// offset from UTC, so that it reads back to the same moment even in the hour
// that repeats when summer time ends, and on a machine in another time zone.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// `moment` as local time text.
std::string FormatLocalTime(std::time_t moment);
/// The current moment as local time text.
std::string LocalTimeNow();
/// The moment a text of FormatLocalTime names, or nothing when the text is
/// not exactly of that form or names no real date.
std::optional<std::time_t> ParseLocalTime(std::string_view text);

}  // namespace engine
