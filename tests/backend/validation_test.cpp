// The input rules' fiddly edges: UTF-8 and control characters in names,
// canonical Base64 and the address inside IMAGE, the device id alphabet and
// the leaderboard count. The HTTP tests show each rule's error on the wire.
#include "backend/validation.h"

#include <gtest/gtest.h>

#include "engine/util/base64.h"

namespace {

using namespace backend;

TEST(ValidationTest, Names) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"A", true},
      {"José", true},
      {"李小龍", true},
      {std::string(20, 'x'), true},
      {std::string(21, 'x'), false},
      {std::string(20, 'x') + "é", false},  // 21 characters, whatever the bytes
      {"", false},
      {"tab\there", false},
      {"new\nline", false},
      {"del\x7f", false},
      {"\xc2\x85", false},          // C1 control
      {"\xc3", false},              // cut short
      {"\xc0\xaf", false},          // overlong
      {"\xed\xa0\x80", false},      // a surrogate
      {"\xe2\x80\xa8", false},      // line separator
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      // Names that would show nothing, or turn the text around them.
      {"   ", false},
      {"\xe2\x80\x8b", false},            // U+200B zero-width space
      {"Ann\xe2\x80\xae", false},         // U+202E right-to-left override
      {"\xef\xbb\xbf" "Ann", false},      // U+FEFF byte-order mark
      {"\xe2\x81\xa6" "Ann", false},      // U+2066 left-to-right isolate
      {"An\xc2\xad" "n", false},           // U+00AD soft hyphen
      {"Ann\xf3\xa0\x81\x81", false},    // U+E0041 tag letter A
      {"\xe3\x85\xa4", false},            // U+3164 Hangul filler
      {" Ann ", true},                      // spaces around a visible name
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidName(c.name), c.valid) << c.name;
}

TEST(ValidationTest, DeviceIds) {
  EXPECT_TRUE(IsValidDeviceId("abcdefgh-1234567"));
  EXPECT_TRUE(IsValidDeviceId(std::string(64, 'Z')));
  EXPECT_FALSE(IsValidDeviceId(std::string(15, 'a')));
  EXPECT_FALSE(IsValidDeviceId(std::string(65, 'a')));
  EXPECT_FALSE(IsValidDeviceId("abcdefgh_1234567"));
  EXPECT_FALSE(IsValidDeviceId("abcdefgh 1234567"));
}

TEST(ValidationTest, ImagesAreCanonicalBase64OfAnHttpAddress) {
  const auto b64 = [](const std::string& s) { return engine::Base64Encode(s); };
  const std::string longest = "https://e.org/" + std::string(kMaxImageAddressBytes - 14, 'a');
  const struct {
    std::string image;
    bool valid;
  } cases[] = {
      {b64("http://example.org/me.png"), true},
      {b64("HTTPS://example.org/a?b=c"), true},
      {b64(longest), true},
      {b64(longest + "a"), false},
      {b64("ftp://example.org/me.png"), false},
      {b64("file:///etc/passwd"), false},
      {b64("http://"), false},
      {b64("http:///path"), false},
      {b64("http://exa mple.org/"), false},
      {b64("/relative/me.png"), false},
      {"aHR0cDovL2EuYi9j", true},      // http://a.b/c
      {"aHR0cDovL2EuYi9jZA==", true},  // http://a.b/cd
      {"aHR0cDovL2EuYi9jZB==", false}, // the same with pad bits set
      {"aHR0cDovL2EuYi9jZA", false},   // padding left off
      {"aHR0cDovL2EuYi9j\n", false},
      {"aHR0cDovL2EuYi9-", false},      // the URL-safe alphabet
      {"aHR0=DovL2EuYi9j", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidImage(c.image), c.valid) << c.image;
  // Packed pictures, for the in-process backend only.
  EXPECT_FALSE(IsValidImage(b64("file:///opt/lanecutter/assets/avatars/1.png")));
  EXPECT_TRUE(IsValidImage(b64("file:///opt/lanecutter/assets/avatars/1.png"), ImageAddresses::WebAndFiles));
  EXPECT_TRUE(IsValidImage(b64("http://example.org/me.png"), ImageAddresses::WebAndFiles));
  EXPECT_FALSE(IsValidImage(b64("file://host/x.png"), ImageAddresses::WebAndFiles));
}

TEST(ValidationTest, ImagesAreOnPublicHostsOrOnTheServerItself) {
  const auto image = [](const std::string& s) { return engine::Base64Encode(s); };
  const struct {
    std::string address;
    bool valid;
  } cases[] = {
      {"http://example.org:8080/a.png", true},
      {"https://93.184.216.34/a.png", true},
      {"http://[2606:2800:220:1::248]/a.png", true},
      {"http://cdn.example.org./a.png", true},
      {"http://169.254.169.254/latest/meta-data", false},  // cloud metadata
      {"http://127.0.0.1:22/", false},
      {"http://127.1/", false},           // read as 127.0.0.1
      {"http://2130706433/", false},      // 127.0.0.1 as one number
      {"http://0x7f.0.0.1/", false},
      {"http://0177.0.0.1/", false},      // octal
      {"http://10.1.2.3/", false},
      {"http://172.16.0.1/", false},
      {"http://192.168.1.1/", false},
      {"http://100.64.0.1/", false},
      {"http://0.0.0.0/", false},
      {"http://224.0.0.1/", false},
      {"http://255.255.255.255/", false},
      {"http://256.1.1.1/", false},       // a number that is no address
      {"http://example.0x1/", false},
      {"http://[::1]/", false},
      {"http://[fe80::1]/", false},
      {"http://[fd00::1]/", false},
      {"http://[::ffff:127.0.0.1]/", false},
      {"http://localhost/", false},
      {"http://LocalHost:8080/", false},
      {"http://a.localhost/", false},
      {"http://example.org@10.0.0.1/", false},  // a user part
      {"http://%31%32%37.0.0.1/", false},
      {"http://example.org:99999/", false},
      {"http://example.org:/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidImage(image(c.address)), c.valid) << c.address;
  // The server's own pictures are wherever it is reached.
  EXPECT_TRUE(IsValidImage(image("http://127.0.0.1:8080/v1/avatars/1.png"), ImageAddresses::Web, "127.0.0.1:8080"));
  EXPECT_TRUE(IsValidImage(image("http://LANE.local/v1/avatars/1.png"), ImageAddresses::Web, "lane.local"));
  EXPECT_FALSE(IsValidImage(image("http://127.0.0.1:22/"), ImageAddresses::Web, "127.0.0.1:8080"));
}

TEST(ValidationTest, LeaderboardCounts) {
  const struct {
    std::optional<std::string_view> text;
    int count;  // 0: refused
  } cases[] = {{std::nullopt, 10}, {"1", 1},   {"100", 100}, {"101", 100}, {"99999999999999", 100},
               {"0", 0},           {"-1", 0},  {"", 0},      {"5x", 0},    {" 5", 0}, {"1.5", 0}};
  for (const auto& c : cases) {
    const Checked<int> got = CheckCount(c.text);
    if (c.count == 0)
      EXPECT_TRUE(std::holds_alternative<ApiError>(got)) << c.text.value_or("(none)");
    else
      EXPECT_EQ(std::get<int>(got), c.count) << c.text.value_or("(none)");
  }
}

TEST(ValidationTest, ScoresAreWholeNumbersInRange) {
  const auto event = [](nlohmann::json score) {
    return nlohmann::json{{"eventKey", "SUBMIT_SCORE"},
                          {"attributes", {{"SCORE", score}, {"NAME", "Ann"}, {"IMAGE", "aHR0cDovL2EuYi9j"}}}};
  };
  EXPECT_EQ(std::get<ScoreSubmission>(CheckEvent(event(0))).score, 0);
  EXPECT_EQ(std::get<ScoreSubmission>(CheckEvent(event(kMaxScore))).score, kMaxScore);
  for (const nlohmann::json& bad : {nlohmann::json(kMaxScore + 1), nlohmann::json(-1), nlohmann::json(1.5),
                                    nlohmann::json("7"), nlohmann::json(UINT64_MAX), nlohmann::json(nullptr)})
    EXPECT_EQ(std::get<ApiError>(CheckEvent(event(bad))).status, 400) << bad;
}

}  // namespace
