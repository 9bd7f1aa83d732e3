/*
 * Checks how the service links and ids are read from the packed settings and from an optional
 * override file. Each test gets a temporary directory, writes an override there if it needs one,
 * and compares the result with a default-constructed ServicesSettings. A good override changes
 * just the keys it names. A bad one is dropped entirely and leaves a single error line, so
 * settings never come out half applied.
 */
#include "content/services_settings_reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

using content::LoadServicesSettings;
using Kivo::NativePlugin::ServicesSettings;

struct ServicesSettingsTest : ::testing::Test {
  testing_support::TempDir dir;
  std::vector<std::string> errors;

  // The stream is a temporary, closed at the end of its own statement, so the whole text is on
  // disk before the loader opens the file.
  ServicesSettings LoadWith(const std::string& overrideText) {
    std::ofstream(dir / "services.json") << overrideText;
    return LoadServicesSettings(dir / "services.json", errors);
  }
};

/// The fields compared as one text, so a failure shows every difference.
std::string Fields(const ServicesSettings& s) {
  // A field that is not joined in here is not compared by the tests below.
  return s.rateLink + "|" + s.moreGamesLink + "|" + s.storePage + "|" + s.linkAndroid + "|" + s.linkIOS + "|" +
         s.linkPicture + "|" + s.linkAppInvite + "|" + s.crossPromotionList + "|" + s.backend + "|" + s.advertGameId;
}

TEST_F(ServicesSettingsTest, ThePackedFileIsValidAndWithoutAnOverrideItsValuesHold) {
  const ServicesSettings read = LoadServicesSettings(std::nullopt, errors);
  // front() is evaluated only when the expectation fails, and then the list is not empty.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // The packed file and the built-in values agree, so a missing file changes nothing.
  EXPECT_EQ(Fields(read), Fields(ServicesSettings{}));
  // A path to a file that does not exist counts as no override, not as an error.
  EXPECT_EQ(Fields(LoadServicesSettings(dir / "missing.json", errors)), Fields(read));
  EXPECT_TRUE(errors.empty());
}

TEST_F(ServicesSettingsTest, AnOverrideSetsTheKeysItNamesAndKeepsTheOthers) {
  const ServicesSettings read = LoadWith(R"({"rateLink": "https://example.org/rate-us",
                                            "backend": "http://127.0.0.1:8080",
                                            "advertGameId": "house-ads_2",
                                            "crossPromotionList": "https://example.org/promo.json"})");
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Starts from the built-in values and changes the same four keys, so the comparison also covers
  // the fields the override left alone.
  ServicesSettings expected;
  expected.rateLink = "https://example.org/rate-us";
  expected.backend = "http://127.0.0.1:8080";
  expected.advertGameId = "house-ads_2";
  expected.crossPromotionList = "https://example.org/promo.json";
  EXPECT_EQ(Fields(read), Fields(expected));
}

TEST_F(ServicesSettingsTest, AMalformedOverrideIsOneErrorLineAndIsIgnoredWhole) {
  // Several cases put a valid rateLink before the bad part, to show that the good key is dropped
  // along with the bad one. The last case has two problems and still gives one line, ending in a
  // count of the rest. It needs its own raw-string delimiter because its text contains a bracket
  // followed by a quote, which would end a plain one.
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {R"({"rateLink": "https://example.org/a",)", "not valid JSON"},
      {R"(["https://example.org/a"])", "must hold one JSON object"},
      {R"({"rateLink": "https://example.org/a", "rateLinc": "https://example.org/b"})", "unknown key \"rateLinc\""},
      {R"({"rateLink": "https://example.org/a", "moreGamesLink": "file:///etc/passwd"})", "\"moreGamesLink\" must be an http or https link"},
      {R"({"rateLink": "https://example.org/a", "storePage": "https://example.org/a b"})", "\"storePage\""},
      {R"({"rateLink": 42})", "\"rateLink\" must be a text"},
      {R"({"rateLink": ""})", "\"rateLink\" must be a text"},
      {R"({"backend": "postgres://db:5432"})", "\"backend\" must be \"embedded\" or an http or https link"},
      {R"({"advertGameId": "id; rm -rf"})", "\"advertGameId\" may hold only"},
      {R"({"crossPromotionList": "embedded"})", "\"crossPromotionList\" must be \"backend\" or an http or https link"},
      {R"j({"linkPicture": "javascript:alert(1)", "linkAppFb": 1})j", "(and 1 more)"},
  };
  for (const auto& c : cases) {
    // The list belongs to the fixture, so it is emptied to count this case's errors alone.
    errors.clear();
    const ServicesSettings read = LoadWith(c.text);
    ASSERT_EQ(errors.size(), 1u) << c.text;
    // The line must name the file, the problem and the consequence, so that a reader can act on it
    // without other output.
    EXPECT_NE(errors[0].find((dir / "services.json").string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("built-in ones are used"), std::string::npos) << errors[0];
    EXPECT_EQ(Fields(read), Fields(ServicesSettings{})) << c.text;
  }
}

}  // namespace
