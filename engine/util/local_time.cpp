/*
 * Writes a moment as local time with its UTC offset and reads such text back by calendar
 * arithmetic alone. Parsing doesn't consult the machine's time zone: it checks the layout, then
 * the ranges, then the day of the month, and subtracts the offset written in the text.
 */
#include "engine/util/local_time.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end: January and February belong
  // to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days; the adjustment makes the division round down for negative
  // years.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the era is 4 and doe is 135080; 584388 + 135080 - 719468 is 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

/// The digits of text[pos, pos + n) as a number, or -1.
int Digits(std::string_view text, size_t pos, size_t n) {
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

}  // namespace

std::string FormatLocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  const long offset = local.tm_gmtoff / 60;  // minutes east of UTC
  char buffer[64];
  // The sign is printed apart from the hours, which would lose it below one hour: -30 minutes
  // gives "-0030".
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d %c%02ld%02ld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                std::labs(offset) / 60, std::labs(offset) % 60);
  return buffer;
}

std::string LocalTimeNow() { return FormatLocalTime(std::time(nullptr)); }

std::optional<std::time_t> ParseLocalTime(std::string_view text) {
  // YYYY-MM-DD HH:MM:SS +hhmm
  if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':' || text[19] != ' ' || (text[20] != '+' && text[20] != '-'))
    return std::nullopt;
  // The length check above keeps these reads in bounds; a non-digit yields -1, which the range
  // checks below refuse.
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  const int offsetHours = Digits(text, 21, 2), offsetMinutes = Digits(text, 23, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59)
    return std::nullopt;
  // Has to follow the month check, since the month indexes a table.
  if (day > DaysInMonth(year, month)) return std::nullopt;
  // 12:00:00 +0200 is 10:00:00 UTC, so an eastern offset is positive here and subtracted below.
  const long long offset = (offsetHours * 60LL + offsetMinutes) * 60 * (text[20] == '-' ? -1 : 1);
  const long long seconds = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                            hour * 3600LL + minute * 60LL + second - offset;
  return static_cast<std::time_t>(seconds);
}

}  // namespace engine
