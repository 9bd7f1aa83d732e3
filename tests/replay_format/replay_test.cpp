// The replay file: what it keeps comes back exactly, and every damaged or
// foreign file is refused with its own reason, never read past its end.
#include "replay_format/replay.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

namespace {

using Kind = engine::InputEvent::Kind;

// Each value exercises something a lossy format would spoil: a 64-bit seed beyond 32 bits, a
// pointer of -1, a coordinate of 1.0 / 3 that a float could not hold exactly, a frame without
// events and a preference of each kind. The string preference is there to be dropped, so a decoded
// copy does not equal this sample in prefs.
Replay Sample() {
  Replay r;
  r.contentVersion = 0x1122334455667788ull;
  r.seed = 987654321012345ull;
  r.width = 600;
  r.height = 1000;
  r.prefs = {{"CoinTotal", 120}, {"Time", 2.5f}, {"LocalProfile", std::string("never kept")}};
  r.score = 4750;
  r.games = 1;
  r.frames = {{1.0f / 60, {}},
              {0.031f, {{Kind::Down, -1, 0.25, 0.5, engine::Key::Unknown, ""},
                        {Kind::Up, -1, 1.0 / 3, 0.75, engine::Key::Unknown, ""}}},
              {0.1f, {{Kind::KeyDown, 0, 0, 0, engine::Key::Escape, ""}, {Kind::Text, 0, 0, 0, engine::Key::Unknown, "Ada"}}}};
  return r;
}

/// Puts a valid CRC back after a test edits the file.
void Reseal(std::string& file) {
  // The checksum sits in bytes 22 to 25, the last four of a 26-byte header, so `file` must hold at
  // least 26 bytes.
  constexpr size_t kCrc = 22, kHeader = 26;
  // The checksum covers the header that contains it, so its own field counts as zero. Passing the
  // first result into the second crc32 call gives the same value as one pass over the whole file,
  // and the loop stores it lowest byte first.
  std::memset(file.data() + kCrc, 0, 4);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file.data()), kHeader);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(file.data() + kHeader), static_cast<uInt>(file.size() - kHeader));
  for (int i = 0; i < 4; ++i) file[kCrc + i] = static_cast<char>(crc >> (8 * i));
}

// Floats and doubles are compared with EXPECT_EQ on purpose: a replay must feed the game the same
// bits again, so a nearly equal frame time or coordinate would be a failure.
TEST(ReplayTest, KeepsEveryFrameEventAndNumericPreferenceExactly) {
  const Replay in = Sample();
  const auto out = DecodeReplay(EncodeReplay(in));
  ASSERT_TRUE(std::holds_alternative<Replay>(out)) << std::get<ReplayRefusal>(out).reason;
  const Replay& r = std::get<Replay>(out);
  EXPECT_EQ(r.contentVersion, in.contentVersion);
  EXPECT_EQ(r.seed, in.seed);
  EXPECT_EQ(r.width, 600);
  EXPECT_EQ(r.height, 1000);
  EXPECT_EQ(r.score, 4750);
  EXPECT_EQ(r.games, 1);
  // Texts (profiles, tokens) never leave the player's machine in a replay.
  EXPECT_EQ(r.prefs, (decltype(r.prefs){{"CoinTotal", 120}, {"Time", 2.5f}}));
  ASSERT_EQ(r.frames.size(), 3u);
  EXPECT_EQ(r.frames[1].frameTime, 0.031f);
  EXPECT_EQ(r.frames[1].events[1].x, 1.0 / 3);
  EXPECT_EQ(r.frames[1].events[0].pointer, -1);
  EXPECT_EQ(r.frames[2].events[0].key, engine::Key::Escape);
  EXPECT_EQ(r.frames[2].events[1].text, "Ada");
  EXPECT_EQ(PeekReplayContentVersion(EncodeReplay(in)).index(), 0u);
}

// 180 * 60 makes 10800 frames, of which every 40th, 270 in all, carries a press and a release. The
// limit of 65536 bytes leaves about six bytes a frame, and frame times stepping through seven
// values keep the recording from being one constant run.
TEST(ReplayTest, ThreeMinutesOfWindowedFramesStayCompact) {
  Replay r = Sample();
  r.frames.clear();
  for (int i = 0; i < 180 * 60; ++i) {
    ReplayFrame f{1.0f / 60 + static_cast<float>(i % 7) * 0.0003f, {}};
    if (i % 40 == 0) f.events = {{Kind::Down, -1, 0.75, 0.5, {}, ""}, {Kind::Up, -1, 0.75, 0.5, {}, ""}};
    r.frames.push_back(f);
  }
  EXPECT_LT(EncodeReplay(r).size(), 64u * 1024);
}

TEST(ReplayTest, RefusesDamagedAndForeignFilesEachWithItsReason) {
  const std::string good = EncodeReplay(Sample());
  struct Case {
    const char* what;
    std::string file;
    ReplayError error;
  };
  std::string otherFormat = good;
  // Neither this edit nor the one to the magic is resealed, yet each expects its own error, so the
  // decoder has to judge magic and format version before the checksum.
  otherFormat[4] = 9;
  std::string flipped = good;
  flipped[good.size() - 3] ^= 0x40;
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string sealedGarbage = good;
  // The header stays as it was and only the body is overwritten. Resealing then lets the file pass
  // the checksum, so the refusal has to come from decoding the body itself.
  for (size_t i = 26; i < sealedGarbage.size(); ++i) sealedGarbage[i] = static_cast<char>(i * 31);
  Reseal(sealedGarbage);
  const Case cases[] = {
      {"empty", "", ReplayError::Truncated},
      {"header cut", good.substr(0, 10), ReplayError::Truncated},
      {"body cut", good.substr(0, good.size() - 1), ReplayError::Truncated},
      {"trailing bytes", good + "x", ReplayError::Corrupted},
      {"not a replay", badMagic, ReplayError::NotAReplay},
      {"other format", otherFormat, ReplayError::WrongFormatVersion},
      {"a flipped bit", flipped, ReplayError::ChecksumMismatch},
      {"sealed garbage", sealedGarbage, ReplayError::Corrupted},
      {"over the cap", good + std::string(600 * 1024, '\0'), ReplayError::TooLarge},
  };
  for (const Case& c : cases) {
    const auto out = DecodeReplay(c.file);
    ASSERT_TRUE(std::holds_alternative<ReplayRefusal>(out)) << c.what;
    EXPECT_EQ(std::get<ReplayRefusal>(out).error, c.error) << c.what << ": " << std::get<ReplayRefusal>(out).reason;
  }
}

// Two limits share one error. 700 frames of one second make 700 s, too long for the default
// limits, while 101 frames of 0.01 s last just 1.01 s and are refused for being one more than
// maxFrames allows. The three-frame sample passes under the same small limit.
TEST(ReplayTest, RefusesARunLongerThanAGameCanLast) {
  Replay r = Sample();
  r.frames.assign(700, {1.0f, {}});
  const auto out = DecodeReplay(EncodeReplay(r));
  ASSERT_TRUE(std::holds_alternative<ReplayRefusal>(out));
  EXPECT_EQ(std::get<ReplayRefusal>(out).error, ReplayError::TooLong);
  ReplayLimits few;
  few.maxFrames = 100;
  const auto many = DecodeReplay(EncodeReplay(Sample()), few);
  EXPECT_TRUE(std::holds_alternative<Replay>(many));
  r.frames.assign(101, {0.01f, {}});
  EXPECT_EQ(std::get<ReplayRefusal>(DecodeReplay(EncodeReplay(r), few)).error, ReplayError::TooLong);
}

}  // namespace
