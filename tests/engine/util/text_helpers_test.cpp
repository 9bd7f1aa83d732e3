/*
 * Checks three text conversions by round trips, fixed examples and malformed input: bytes to
 * Base64, generated identifiers to text, and times to local text with an offset. Both decoders
 * return an empty result for text they refuse, so a valid empty string stays distinct from a
 * failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

#include "engine/core/random.h"
#include "engine/util/base64.h"
#include "engine/util/guid.h"
#include "engine/util/local_time.h"

namespace {

TEST(Base64, EncodesTheRfcVectorsAndDecodesThemBack) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(engine::Base64Encode(plain), encoded);
    EXPECT_EQ(engine::Base64Decode(encoded), std::string(plain));
  }
  const std::string url = "https://graph.example.com/p/\xc3\xa9?type=large&x=~";
  EXPECT_EQ(engine::Base64Decode(engine::Base64Encode(url)), url);
  // Every byte value takes part, including zero and those above 127, so neither a terminator nor a
  // signed char may upset the coding.
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(engine::Base64Decode(engine::Base64Encode(all)), all);
  // The bits regroup as 62, 63 and 60, which covers the two symbols that the URL alphabet
  // replaces.
  EXPECT_EQ(engine::Base64Encode("\xfb\xff"), "+/8=");
}

TEST(Base64, RefusesAnythingButCanonicalText) {
  // "Zh==" has the right shape, but the h leaves non-zero bits beyond the one byte it codes;
  // "Zg==" is the accepted form.
  for (const char* bad : {"Zg", "Zg=", "Zm9v\n", "Zm9v YmFy", "Zm-v", "Zm_v", "Z===", "Zg=a", "=Zg=", "Zh==",
                          "Zm9=Zm9v", "Zm9vYm=y", "aGVsbG8\x80"})
    EXPECT_FALSE(engine::Base64Decode(bad)) << bad;
}

TEST(Guid, VersionFourFromTheSeededGenerator) {
  engine::Random a(42), b(42), c(43);
  const auto first = engine::Guid::NewGuid(a);
  EXPECT_EQ(first, engine::Guid::NewGuid(b));  // seeded runs replay
  EXPECT_NE(first, engine::Guid::NewGuid(c));
  const std::string text = first.ToString();
  ASSERT_EQ(text.size(), 36u);
  EXPECT_EQ(text[8], '-');
  // Position 14 holds the version digit and position 19 the variant, which is one of 8, 9, a or b.
  EXPECT_EQ(text[14], '4');
  EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
  std::set<engine::Guid> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(engine::Guid::NewGuid(a));
  EXPECT_EQ(seen.size(), 1000u);
}

// Runs a test body in a named time zone and restores the previous one.
class InTimeZone {
 public:
  // The old value is copied before setenv, which may invalidate the pointer from getenv.
  explicit InTimeZone(const char* zone) {
    if (const char* tz = std::getenv("TZ")) previous_ = tz, hadPrevious_ = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~InTimeZone() {
    if (hadPrevious_) setenv("TZ", previous_.c_str(), 1); else unsetenv("TZ");
    tzset();
  }

 private:
  std::string previous_;
  // Tells an unset TZ from an empty one, so that the destructor restores the right state.
  bool hadPrevious_ = false;
};

TEST(LocalTime, TextRoundTripIsExactEvenInTheRepeatedHour) {
  // A POSIX rule, so no zone database is needed; its sign is reversed, and CET-1 means one hour
  // ahead of UTC.
  InTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // 2023-10-29: 02:30 local happens twice (summer time ends at 03:00).
  const std::time_t firstPass = 1698539400;   // 00:30 UTC, 02:30 +0200
  const std::time_t secondPass = 1698543000;  // 01:30 UTC, 02:30 +0100
  EXPECT_EQ(engine::FormatLocalTime(firstPass), "2023-10-29 02:30:00 +0200");
  EXPECT_EQ(engine::FormatLocalTime(secondPass), "2023-10-29 02:30:00 +0100");
  for (std::time_t t : {firstPass, secondPass, std::time_t(0), std::time_t(951782399), std::time(nullptr)})
    EXPECT_EQ(engine::ParseLocalTime(engine::FormatLocalTime(t)), t) << t;
  // The offset in the text decides, not the current zone: this is 05:29:59 UTC on 1 March.
  EXPECT_EQ(engine::ParseLocalTime("2000-02-29 23:59:59 -0530"), std::time_t(951888599));
  const auto now = engine::ParseLocalTime(engine::LocalTimeNow());
  ASSERT_TRUE(now);
  // The clock may tick over between the two readings.
  EXPECT_LE(std::abs(*now - std::time(nullptr)), 1);
}

TEST(LocalTime, MalformedTextIsRefused) {
  for (const char* bad : {"", "2023-10-29 02:30:00", "2023-10-29T02:30:00 +0100", "2023-13-01 00:00:00 +0000",
                          "2023-02-29 00:00:00 +0000", "2023-01-01 24:00:00 +0000", "2023-01-01 00:60:00 +0000",
                          "2023-01-01 00:00:00 +2400", "2023-01-01 00:00:00 0000 ", "29/10/2023 02:30:00 +01",
                          "2023-01-0a 00:00:00 +0000"})
    EXPECT_FALSE(engine::ParseLocalTime(bad)) << bad;
}

}  // namespace
