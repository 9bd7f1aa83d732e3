/*
 * Checks that a moment becomes local text with its UTC offset and that such text parses back to
 * the same second. The expected strings depend on the process-wide TZ variable, so the formatting
 * tests set it through a guard object that restores it on scope exit.
 */
#include "support/local_date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

// Runs a test in a given time zone and puts the previous one back.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZone() {
    // An absent TZ is not the same as an empty one, so the variable is removed if there was none
    // before.
    if (previous_) setenv("TZ", previous_->c_str(), 1); else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

system_clock::time_point At(int64_t epochSeconds) { return system_clock::time_point(seconds(epochSeconds)); }

TEST(LocalDateTimeTest, TextIsLocalTimeWithItsOffset) {
  TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(Kivo::FormatLocalDateTime(At(1718454645)), "2024-06-15 14:30:45 +02:00");
  // The extra 999 ms are dropped: the text stays at second 45 instead of rounding up to 46.
  EXPECT_EQ(Kivo::FormatLocalDateTime(At(1705329045) + std::chrono::milliseconds(999)), "2024-01-15 15:30:45 +01:00");
  // Guards unwind in reverse order: west puts the CET zone back, then zone restores the original
  // setting.
  TimeZone west("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(Kivo::FormatLocalDateTime(At(1705329045)), "2024-01-15 09:30:45 -05:00");
}

TEST(LocalDateTimeTest, ReadsBackToTheSameSecond) {
  TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // 2023-10-29 00:30 and 01:30 UTC both read 02:30 on the local clock; the
  // offset tells them apart. Also a leap day and the epoch.
  for (int64_t t : {int64_t{1698539400}, int64_t{1698543000}, int64_t{1709210096}, int64_t{0}, int64_t{4102444799}}) {
    const std::string text = Kivo::FormatLocalDateTime(At(t));
    const auto back = Kivo::ParseLocalDateTime(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->time_since_epoch().count(), t) << text;
  }
}

TEST(LocalDateTimeTest, RefusesTextThatNamesNoMoment) {
  for (const char* text : {"", "yesterday", "2024-06-15 14:30:45", "2024-06-15 14:30:45 +02:0", "2024-06-15T14:30:45 +02:00",
                           "2024-02-30 10:00:00 +00:00", "2023-02-29 10:00:00 +00:00", "2024-13-01 10:00:00 +00:00",
                           "2024-00-10 10:00:00 +00:00", "2024-06-15 24:00:00 +00:00", "2024-06-15 10:60:00 +00:00",
                           "2024-06-15 10:00:60 +00:00", "2024-06-15 10:00:00 *02:00", "2024-06-15 1a:00:00 +00:00",
                           "6/15/2024 2:30:45 PM"})
    EXPECT_FALSE(Kivo::ParseLocalDateTime(text)) << text;
  // The counterpart to the refusals: 29 February exists in 2024, and a negative offset with a half
  // hour is valid.
  EXPECT_TRUE(Kivo::ParseLocalDateTime("2024-02-29 23:59:59 -09:30"));
}

}  // namespace
