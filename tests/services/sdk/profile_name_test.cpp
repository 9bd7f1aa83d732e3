/*
 * Runs `CheckProfileName` over two tables of typed texts: those it accepts, with the trimmed name
 * it must return, and those it refuses, with the hint to show. A result holds either a name or a
 * hint's reason, and a refused text always gives an empty name.
 */
#include "services/sdk/profile_name.h"

#include <gtest/gtest.h>

namespace {

using Kivo::NativePlugin::CheckProfileName;

TEST(ProfileNameTest, ValidNamesAreTrimmed) {
  struct Case {
    const char* typed;
    const char* name;
  };
  // The limit of 20 applies after trimming: the entry with two spaces on each side is 24
  // characters long as typed, but 20 once trimmed.
  const Case cases[] = {
      {"Ada", "Ada"},
      {"  Ada Lovelace \t", "Ada Lovelace"},
      {"x", "x"},
      {"12345678901234567890", "12345678901234567890"},
      {"  12345678901234567890  ", "12345678901234567890"},
      {"\xD0\x92\xD0\xB0\xD1\x81\xD1\x8F", "\xD0\x92\xD0\xB0\xD1\x81\xD1\x8F"},  // Cyrillic
      {"\xE3\x80\x80\xE5\xB1\xB1\xE7\x94\xB0\xE3\x80\x80", "\xE5\xB1\xB1\xE7\x94\xB0"},  // CJK, ideographic spaces trimmed
      {"\xF0\x9F\x8D\x89 fan", "\xF0\x9F\x8D\x89 fan"},  // outside the basic plane
      {"O'Brien-Smith #1", "O'Brien-Smith #1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto check = CheckProfileName(c.typed);
    EXPECT_TRUE(check.ok()) << check.hint;
    EXPECT_EQ(check.name, c.name);
  }
}

TEST(ProfileNameTest, InvalidNamesGiveAHint) {
  struct Case {
    // A `std::string`, as one case holds a zero byte that would end a C string early.
    std::string typed;
    const char* hint;
  };
  // The Cyrillic letter plus 20 letters is 22 bytes but 21 characters, one too many. Literals are
  // split after some escapes because a following "a" or "d" would be read as another hex digit.
  const Case cases[] = {
      {"", "Type your name"},
      {"     ", "Type your name"},
      {"\t \xC2\xA0", "Type your name"},
      {"123456789012345678901", "At most 20 characters"},
      {std::string(21, 'a'), "At most 20 characters"},
      {"\xD0\x96" + std::string(20, 'a'), "At most 20 characters"},  // counted in characters, not bytes
      {"Ada\nLovelace", "Letters, digits and symbols only"},
      {"Ada\x7F", "Letters, digits and symbols only"},
      {std::string("A\0da", 4), "Letters, digits and symbols only"},
      {"Ada\xC2\x85", "Letters, digits and symbols only"},        // C1 control
      {"Ad\xE2\x80\xAE" "a", "Letters, digits and symbols only"},  // right-to-left override
      {"A\xE2\x80\x8B" "da", "Letters, digits and symbols only"},  // zero-width space
      {"Ada\xFF", "Letters, digits and symbols only"},             // not UTF-8
      {"Ada\xC0\xAF", "Letters, digits and symbols only"},         // overlong
      {"Ada\xED\xA0\x80", "Letters, digits and symbols only"},     // surrogate
      {"Ada\xE2\x82", "Letters, digits and symbols only"},         // cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto check = CheckProfileName(c.typed);
    EXPECT_FALSE(check.ok());
    EXPECT_EQ(check.hint, c.hint);
    EXPECT_EQ(check.name, "");
  }
}

}  // namespace
