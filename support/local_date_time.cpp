/*
 * Turns an instant into local text with its UTC offset and back, and picks the clock that supplies
 * the present time. Both directions rest on SecondsOfCivil: formatting reads the local fields as
 * if they were UTC to derive the offset, and parsing subtracts the written offset again. Parsing
 * asks for no time zone, so the device's current one does not affect it.
 */
#include "support/local_date_time.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "engine/scene/scene.h"

namespace Kivo {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

// Days since 1970-01-01 of a civil date (proleptic Gregorian), after Howard
// Hinnant's days_from_civil; valid for every year this program meets.
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  // Years are counted from March, which puts the leap day at the end; January and February belong
  // to the year before.
  year -= month <= 2;
  // Division truncates towards zero, so negative years are shifted first to round down: -1 gives
  // -400 / 400 = -1, and yearOfEra 399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  // March counts as month 0: 1 April gives (153 + 2) / 5 + 1 - 1 = 31, the length of March.
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days. For 1970-01-01 the sum is 4 * 146097 + 135080 = 719468,
  // so the result is 0.
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t SecondsOfCivil(int64_t year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
         minute * 60 + second;
}

// Reads `count` digits at `pos`; false if any is not a digit.
bool ReadNumber(std::string_view text, size_t pos, size_t count, int& out) {
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// A '0' marks a digit and the '+' marks the sign, both checked later by the parser; the other
// characters must match exactly.
constexpr std::string_view kShape = "0000-00-00 00:00:00 +00:00";

}  // namespace

system_clock::time_point WallClockNow(const engine::Scene& scene) {
  if (const WallClock* clock = scene.Service<WallClock>()) return clock->Now();
  return system_clock::now();
}

std::string FormatLocalDateTime(system_clock::time_point moment) {
  // Floor goes to the earlier second before 1970 too: half a second before the epoch becomes -1,
  // where a plain cast would give 0.
  const int64_t epochSeconds = std::chrono::floor<seconds>(moment).time_since_epoch().count();
  const std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  // The offset is what the local fields say minus the instant itself.
  const int64_t offset = SecondsOfCivil(int64_t{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday,
                                        local.tm_hour, local.tm_min, local.tm_sec) -
                         epochSeconds;
  // The sign is printed separately, so the minutes come from the magnitude: -12600 seconds gives
  // 210, printed as -03:30.
  const int64_t offsetMinutes = (offset < 0 ? -offset : offset) / 60;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %c%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                static_cast<int>(offsetMinutes / 60), static_cast<int>(offsetMinutes % 60));
  return text;
}

std::optional<WallTime> ParseLocalDateTime(std::string_view text) {
  // The exact length lets ReadNumber index the fixed positions without a bounds check.
  if (text.size() != kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] != '0' && kShape[i] != '+' && text[i] != kShape[i]) return std::nullopt;
  int year, month, day, hour, minute, second, offsetHours, offsetMinutes;
  if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day) ||
      !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) || !ReadNumber(text, 17, 2, second) ||
      !ReadNumber(text, 21, 2, offsetHours) || !ReadNumber(text, 24, 2, offsetMinutes))
    return std::nullopt;
  const char sign = text[20];
  if (sign != '+' && sign != '-') return std::nullopt;
  // The month is tested before DaysInMonth uses it as a table index. Digits alone cannot form a
  // negative number, so the time fields need only upper limits.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59 || offsetHours > 23 || offsetMinutes > 59)
    return std::nullopt;
  const int64_t offset = (offsetHours * 3600 + offsetMinutes * 60) * (sign == '-' ? -1 : 1);
  // Local time is UTC plus the offset, so 12:00 at +02:00 less 7200 seconds is 10:00 UTC.
  return WallTime(seconds(SecondsOfCivil(year, month, day, hour, minute, second) - offset));
}

}  // namespace Kivo
