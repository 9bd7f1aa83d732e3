/*
 * Captures the log while calling each CustomDebug writer, then compares every captured line with
 * an expected list in call order, so adding a call means adding its text at the same position.
 */
#include "support/custom_debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Kivo::CustomDebug;

TEST(CustomDebugTest, WritesTheFixedFormatsAsInformationLines) {
  engine::Log::Capture log;
  CustomDebug::LogInfo("Shop", "opened");
  CustomDebug::LogFocus(std::string("Coins"), 250);
  CustomDebug::LogHighlight("Combo", 2.5);
  // A null string and an empty optional both print as nothing, leaving only the fixed parts of the
  // line.
  const char* absent = nullptr;
  CustomDebug::LogInfo(absent, std::optional<int>());
  CustomDebug::LogDebug("a", 1, nullptr);
  CustomDebug::LogDebug();
  CustomDebug::LogDebug(std::make_shared<int>(3), std::unique_ptr<int>(), "x");

  const std::vector<std::string> expected = {
      "<color=cyan>(Info) Shop: </color>opened",
      "<color=orange>(Focus) Coins: </color>250",
      "<color=red>(Highlight) Combo: </color>2.5",
      "<color=cyan>(Info) : </color>",
      "Debug:----------a1",
      "Debug:----------",
      "Debug:----------3x",
  };
  // Stops the test on a count mismatch, because the loop below indexes the captured lines by the
  // expected count.
  ASSERT_EQ(log.Lines().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].text, expected[i]);
    EXPECT_EQ(log.Lines()[i].level, engine::LogLevel::Info);
  }
  EXPECT_STREQ(CustomDebug::define_nameDebugMode, "DEBUG_MODE");
  EXPECT_STREQ(CustomDebug::define_nameRemoveDebug, "REPLACE_LOG");
}

}  // namespace
