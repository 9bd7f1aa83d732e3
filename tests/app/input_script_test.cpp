/*
 * Gives whole script texts to ParseInputScript and checks both alternatives of the variant it
 * returns. A good text yields a vector of commands, ordered by frame and not by their place in the
 * text. A single bad line turns the entire result into an error string that begins with that
 * line's number.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

TEST(InputScriptTest, ParsesCommandsInFrameOrder) {
  auto parsed = ParseInputScript(
      "# start a game\n"
      "30 click PlayButton\n"
      "\n"
      "12 tap 400 500.5   # right half\n"
      "40 key Escape\n"
      "35 drag 300 262.5 100 262\n");
  // Stops the test here with the parser's own message, because the std::get below would throw on
  // an error result.
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed)) << std::get<std::string>(parsed);
  const auto& c = std::get<std::vector<ScriptCommand>>(parsed);
  // Six lines give four commands: the comment and the blank line yield none, and the remark after
  // the tap is dropped.
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].frame, 12);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Tap);
  EXPECT_FLOAT_EQ(c[0].y, 500.5f);
  EXPECT_EQ(c[1].name, "PlayButton");
  EXPECT_EQ(c[2].kind, ScriptCommand::Kind::Drag);
  EXPECT_FLOAT_EQ(c[2].y, 262.5f);
  EXPECT_FLOAT_EQ(c[2].toX, 100);
  EXPECT_EQ(c[3].kind, ScriptCommand::Kind::Key);
}

TEST(InputScriptTest, TypeTakesTheRestOfTheLineAndKeysIncludeEnterAndBackspace) {
  // One space after `type` is the separator and further ones belong to the text, so three spaces
  // leave two. Blanks at the end are cut, inner ones and UTF-8 bytes stay.
  auto parsed = ParseInputScript(
      "5 type Ada  Lovelace \xC3\xA9  \n"
      "6 type   two spaces before\n"
      "7 key Enter\n"
      "8 key Backspace\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed)) << std::get<std::string>(parsed);
  const auto& c = std::get<std::vector<ScriptCommand>>(parsed);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Type);
  EXPECT_EQ(c[0].name, "Ada  Lovelace \xC3\xA9");
  EXPECT_EQ(c[1].name, "  two spaces before");
  EXPECT_EQ(c[2].name, "Enter");
  EXPECT_EQ(c[3].name, "Backspace");
}

TEST(InputScriptTest, BadLinesNameTheirNumber) {
  const struct {
    const char* text;
    const char* starts;
  } cases[] = {
      {"10 tap 1 2\nx tap 1 2\n", "line 2:"},
      {"0 tap 1 2\n", "line 1:"},
      {"5 tap 1\n", "line 1:"},
      {"5 tap -1 2\n", "line 1:"},
      {"5 tap 1 1e300\n", "line 1:"},  // infinite as a float
      {"5 tap nan 2\n", "line 1:"},
      {"# c\n5 click\n", "line 2:"},
      {"5 key Return\n", "line 1:"},
      {"5 type\n", "line 1:"},
      {"5 type    \n", "line 1:"},
      {"5 type \t\t\r\n", "line 1:"},  // a CRLF line's '\r' is blank too
      {"5 swipe 1 2\n", "line 1:"},
      {"5 drag 1 2 3\n", "line 1:"},
      {"5 drag 1 2 3 -4\n", "line 1:"},
      {"5\n", "line 1:"},
  };
  for (const auto& c : cases) {
    auto parsed = ParseInputScript(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(std::get<std::string>(parsed).rfind(c.starts, 0), 0u) << std::get<std::string>(parsed);
  }
}
