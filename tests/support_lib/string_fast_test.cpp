/*
 * Exercises a reusable text builder: appending text and numbers, replacing, clearing, and reading
 * the result through a cached string. Many cases start with a tiny capacity so that growth happens
 * during the operation under test. Others call ToString before a change, because a current cache
 * must not outlive the characters it was built from. IsModified is separate from the text and
 * compares a value with the last one it was given.
 */
#include "support/string_fast.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using Kivo::StringFast;

TEST(StringFastTest, BufferGrowsToTheLargerOfNeedAndDouble) {
  struct Case {
    int thenAdd;
    int capacity;
  };
  // From capacity 1, ten characters give 11. One more still fits exactly; a twelfth forces growth,
  // and doubling to 22 exceeds what is needed.
  for (const Case c : {Case{0, 11}, Case{1, 11}, Case{2, 22}}) {
    StringFast s(1);
    s.Append("0123456789");
    EXPECT_EQ(s.Capacity(), 11);
    s.Append(std::string(static_cast<size_t>(c.thenAdd), 'x'));
    EXPECT_EQ(s.Capacity(), c.capacity) << "then adding " << c.thenAdd;
    EXPECT_EQ(s.ToString(), "0123456789" + std::string(static_cast<size_t>(c.thenAdd), 'x'));
  }
}

TEST(StringFastTest, ClearKeepsCapacityAndContentSurvivesGrowth) {
  StringFast s(0);
  s.Append("ab").Append('c').Append(12);  // a number reserves 16 first
  EXPECT_EQ(s.ToString(), "abc12");
  const int grown = s.Capacity();
  // Three characters plus the 16 reserved for a number make 19. Only a lower bound is checked, as
  // earlier growth may have left more room.
  EXPECT_GE(grown, 19);
  s.Clear();
  EXPECT_EQ(s.Capacity(), grown);
  EXPECT_EQ(s.ToString(), "");
}

TEST(StringFastTest, IntegersInDecimal) {
  // INT_MIN is the edge case: its magnitude does not fit in an int, so simply negating it would
  // overflow.
  const std::vector<std::pair<int, std::string>> cases = {
      {-45, "-45"}, {0, "0"}, {7, "7"}, {1000, "1000"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
  for (const auto& [value, text] : cases) {
    StringFast s(2);
    EXPECT_EQ(s.Append(value).ToString(), text) << value;
  }
}

TEST(StringFastTest, FloatsWithTheDigitsTheyNeed) {
  // Whole values of one digit get a leading zero as floats (7 gives 07, -3 gives -03), unlike the
  // int 7 above. Negative zero loses its sign, and tiny values such as 0.000004 collapse to 00,
  // yet 0.00390625 keeps all its decimals.
  const std::vector<std::pair<float, std::string>> cases = {
      {12.5f, "12.5"}, {0.05f, "0.05"}, {0.1f, "0.1"}, {2.25f, "2.25"}, {-0.5f, "-0.5"}, {100.0f, "100"},
      {12.0f, "12"},   {7.0f, "07"},    {0.0f, "00"},  {-0.0f, "00"},   {-3.0f, "-03"},  {1234.5678f, "1234.5678"},
      {2.5f, "2.5"},   {0.00390625f, "0.00390625"}, {0.000004f, "00"}, {1e-40f, "00"}};
  for (const auto& [value, text] : cases) {
    StringFast s(1);
    EXPECT_EQ(s.Append(value).ToString(), text) << value;
  }
}

TEST(StringFastTest, FloatsOutsideTheScaledFormStillGiveReadableText) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::pair<float, std::string>> cases = {
      {std::nanf(""), "NaN"}, {inf, "Infinity"}, {-inf, "-Infinity"}, {3e9f, "3e+09"}, {-1e20f, "-1e+20"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"}};
  for (const auto& [value, text] : cases) {
    StringFast s(1);
    EXPECT_EQ(s.Append(value).ToString(), text) << value;
  }
  // The fallback is the shortest text that reads back to the same float.
  StringFast s(1);
  // Floats just above 2^31 are 256 apart, so this is 2147483648 + 256. Text with too few digits
  // would read back as a neighbour.
  const float odd = 2147483904.0f;  // the float after 2^31
  EXPECT_EQ(std::strtof(s.Append(odd).ToString().c_str(), nullptr), odd);
}

TEST(StringFastTest, ReplaceIsLeftToRightWithoutOverlaps) {
  struct Case {
    const char* text;
    const char* oldStr;
    const char* newStr;
    const char* result;
  };
  // The cases cover adjacent matches, deletion down to nothing, overlap (aaa holds aa only once,
  // leaving the last a), no match, growth past the buffer, and a partial match at the end that
  // must not run past the text.
  for (const Case c : {Case{"aabab", "ab", "x", "axx"}, Case{"abab", "ab", "", ""}, Case{"aaa", "aa", "b", "ba"},
                       Case{"hello", "xyz", "q", "hello"}, Case{"ab", "ab", "a much longer text", "a much longer text"},
                       Case{"xa", "ab", "z", "xa"}}) {
    StringFast s(2);
    s.Append(c.text);
    s.ToString();  // a current cache must not hide the change
    s.Replace(c.oldStr, c.newStr);
    EXPECT_EQ(s.ToString(), c.result) << c.text << " / " << c.oldStr;
    EXPECT_EQ(s.IsEmpty(), std::string(c.result).empty());
  }
}

TEST(StringFastTest, ReplaceRefusesAnEmptyPattern) {
  engine::Log::Capture log;
  StringFast s(4);
  // An empty pattern would match at every position, so the call logs an error and leaves the text
  // alone.
  s.Append("abc").Replace("", "x");
  EXPECT_EQ(s.ToString(), "abc");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Replace"), 1u);
}

TEST(StringFastTest, CachedTextIsKeptUntilTheNextChange) {
  StringFast s(8);
  s.Append("12:00");
  const std::string& first = s.ToString();
  const char* storage = first.data();
  const std::string& second = s.ToString();
  EXPECT_EQ(&first, &second);
  // Equal addresses of the string and of its characters show that the second call did not rebuild
  // the text.
  EXPECT_EQ(second.data(), storage);
  EXPECT_EQ(second, "12:00");

  s.Clear().Append("11:59");
  EXPECT_EQ(s.ToString(), "11:59");
  s.Append(1);
  EXPECT_EQ(s.ToString(), "11:591");
}

TEST(StringFastTest, IsEmptyFollowsTheCharacters) {
  StringFast s(4);
  EXPECT_TRUE(s.IsEmpty());
  // ToString is called between the checks so that IsEmpty is tested with a stale cache and with a
  // current one.
  s.ToString();
  EXPECT_TRUE(s.IsEmpty());
  s.Append("a");
  EXPECT_FALSE(s.IsEmpty());
  s.ToString();
  EXPECT_FALSE(s.IsEmpty());
  s.Clear();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(StringFastTest, IsModifiedRemembersTheLastValue) {
  StringFast s(1);
  EXPECT_TRUE(s.IsModified(5));
  EXPECT_FALSE(s.IsModified(5));
  EXPECT_TRUE(s.IsModified(6));
  StringFast fresh(1);
  // A first value equal to INT_MIN therefore goes unnoticed on a new builder.
  EXPECT_FALSE(fresh.IsModified(INT_MIN));  // the value a new builder starts from

  EXPECT_TRUE(s.IsModified(std::string("a")));
  EXPECT_FALSE(s.IsModified(std::string("a")));
  EXPECT_TRUE(s.IsModified(std::string("b")));
  EXPECT_TRUE(s.IsModified(2.5));  // another type is another value
  EXPECT_FALSE(s.IsModified(2.5));
}

TEST(StringFastTest, SetReplacesTheContentWithTextForms) {
  StringFast s(4);
  s.Append("old");
  s.Set("new");
  EXPECT_EQ(s.ToString(), "new");
  // Arguments are appended in order with no separator, each by its own type: 12 as an integer,
  // 0.5f by the float rules.
  s.Set(std::string("score "), 12, ':', 0.5f);
  EXPECT_EQ(s.ToString(), "score 12:0.5");
  // A container contributes its elements one after another, also without a separator.
  s.Set(std::vector<int>{1, 2, 3});
  EXPECT_EQ(s.ToString(), "123");
  s.Set(std::optional<int>());  // an absent value has no text
  EXPECT_TRUE(s.IsEmpty());
  s.Set(true, 'x');
  EXPECT_EQ(s.ToString(), "truex");
}

}  // namespace
