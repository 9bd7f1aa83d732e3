// The pictures and sounds that the build generates beside the executable:
// every manifest entry is there, decodes, has its listed size and content.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// The macro holds the path of the built executable, and the assets are looked up in the folder
// next to it.
const std::filesystem::path kAssets = std::filesystem::path(LANECUTTER_BINARY).parent_path() / "assets";

// Parses with exceptions off, so bad JSON comes back as a discarded value that the caller has to
// test for. The open check is an EXPECT because ASSERT can only be used in functions returning
// void.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << file;
  return nlohmann::json::parse(in, nullptr, false);
}

// Being a set, it merges duplicate paths: a count of 1 means listed at least once.
std::set<std::string> Paths(const nlohmann::json& entries) {
  std::set<std::string> paths;
  for (const auto& e : entries) paths.insert(e["path"].get<std::string>());
  return paths;
}

TEST(GeneratedArtTest, EverySpriteDecodesWithItsListedSizeAndIsNotBlank) {
  const nlohmann::json manifest = ReadJson(kAssets / "data" / "art_manifest.json");
  ASSERT_FALSE(manifest.is_discarded());
  ASSERT_TRUE(manifest["sprites"].is_array());
  for (const auto& s : manifest["sprites"]) {
    const std::string path = s["path"];
    SCOPED_TRACE(path);
    SDL_Surface* loaded = IMG_Load((kAssets / path).c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any platform, which is
    // why the loop can read alpha at offset 3 of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The converted surface is a separate copy, so the loaded one can go before the result is
    // checked.
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, s["width"].get<int>());
    EXPECT_EQ(rgba->h, s["height"].get<int>());
    bool anyVisible = false;
    for (int y = 0; y < rgba->h && !anyVisible; ++y) {
      // Steps by pitch and not by width times 4, since SDL may pad rows.
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w && !anyVisible; ++x) anyVisible = row[x * 4 + 3] > 0;
    }
    EXPECT_TRUE(anyVisible);
    SDL_FreeSurface(rgba);
    // Pivots are fractions of the sprite's size, not pixels.
    for (double p : s["pivot"]) EXPECT_TRUE(p >= 0 && p <= 1);
    EXPECT_GT(s["pixelsPerUnit"].get<double>(), 0);
  }
}

TEST(GeneratedArtTest, EveryAdvertsTaglineStandsOutFromItsSky) {
  // The tagline's band under the title: light letters need a dark edge on
  // any sky, light or dark.
  for (const auto& folder : std::filesystem::directory_iterator(kAssets / "adverts")) {
    // Folders without a first picture are passed over, not counted as failures.
    if (!std::filesystem::exists(folder.path() / "00.png")) continue;
    SCOPED_TRACE(folder.path().filename().string());
    SDL_Surface* loaded = IMG_Load((folder.path() / "00.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    // Each starts at the opposite end of the range, so a band without pixels fails both checks
    // instead of passing.
    double darkest = 1, lightest = 0;
    // Scales the band to the picture's height: rows 115 to 144 at a height of 640, rows 230 to 289
    // at 1280. The columns below leave out an eighth of the width on each side.
    const int top = rgba->h * 115 / 640, bottom = rgba->h * 145 / 640;
    for (int y = top; y < bottom; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = rgba->w / 8; x < rgba->w * 7 / 8; ++x) {
        // The weights add up to 1, so after the division black gives 0 and white gives 1.
        const double luminance = (0.2126 * row[x * 4] + 0.7152 * row[x * 4 + 1] + 0.0722 * row[x * 4 + 2]) / 255;
        darkest = std::min(darkest, luminance);
        lightest = std::max(lightest, luminance);
      }
    }
    SDL_FreeSurface(rgba);
    EXPECT_GT(lightest, 0.85);
    EXPECT_LT(darkest, 0.25);
  }
}

// Checks the manifest against paths and counts written out here, without opening any picture. A
// renamed or added asset therefore needs a change in this test as well as in the generator.
TEST(GeneratedArtTest, ManifestCoversWhatTheGameLoads) {
  const nlohmann::json manifest = ReadJson(kAssets / "data" / "art_manifest.json");
  const std::set<std::string> sprites = Paths(manifest["sprites"]);
  const auto listed = [&sprites](const std::string& path) { return sprites.count(path) == 1; };

  ASSERT_GE(manifest["fruits"].size(), 8u);
  for (const auto& f : manifest["fruits"]) {
    EXPECT_TRUE(listed(f["sprite"])) << f["sprite"];
    ASSERT_EQ(f["halves"].size(), 2u);
    for (const auto& half : f["halves"]) EXPECT_TRUE(listed(half)) << half;
    ASSERT_EQ(f["splashColor"].size(), 4u);
    for (double c : f["splashColor"]) EXPECT_TRUE(c >= 0 && c <= 1);
  }

  ASSERT_EQ(manifest["heroes"].size(), 4u);
  for (int n = 0; n < 4; ++n) {
    const auto& hero = manifest["heroes"][n];
    const std::string folder = "characters/hero" + std::to_string(n);
    EXPECT_EQ(hero["folder"], folder);
    EXPECT_EQ(hero["trailColor"].size(), 4u);
    // The frame counts add up to 10 for each hero, the number expected in the folder further down.
    const std::pair<const char*, std::size_t> animations[] = {{"run", 6}, {"jump", 2}, {"sit", 2}};
    for (const auto& [name, frames] : animations) {
      const auto& list = hero["animations"][name]["frames"];
      ASSERT_EQ(list.size(), frames) << folder << " " << name;
      for (std::size_t i = 0; i < frames; ++i)
        EXPECT_EQ(list[i], folder + "/" + name + "_" + std::to_string(i) + ".png");
    }
    // The game loads the whole folder: it must hold that hero's frames only.
    std::size_t inFolder = 0;
    // A match at position 0 means that the path starts with the folder. The closing slash keeps
    // hero1 from also matching a name such as hero10.
    for (const auto& p : sprites) inFolder += p.rfind(folder + "/", 0) == 0;
    EXPECT_EQ(inFolder, 10u) << folder;
  }

  ASSERT_EQ(manifest["places"].size(), 3u);
  const char* fixed[] = {"sprites/bomb/bomb",           "sprites/bomb/explosion_7",  "sprites/items/item_freeze",
                         "sprites/items/item_frenzy",   "sprites/items/item_double", "sprites/effects/splash",
                         "sprites/effects/spark",       "sprites/effects/trail_dot", "sprites/effects/glow",
                         "sprites/effects/ray",         "sprites/combo/combo_5",     "sprites/badges/x5",
                         "sprites/powerups/glow_double", "sprites/powerups/title_frenzy", "ui/logo",
                         "ui/panel",                    "ui/button_red",             "ui/icon_sound_off",
                         "ui/icon_leaderboard",         "ui/icon_more_games",        "ui/icon_settings",          "ui/coin",
                         "ui/lock",
                         "ui/tab",                      "ui/row",                    "ui/check",                  "ui/knob",
                         "places/place2/background",    "places/place2/bridge_up",   "places/place2/bridge_down"};
  for (const char* path : fixed) EXPECT_TRUE(listed(std::string(path) + ".png")) << path;
}

// Holds the header fields as read, with the samples taken as signed 16-bit values whatever the
// header says; the test checks format and bits separately.
struct Wav {
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::vector<std::int16_t> samples;
};

// Reads a little-endian number of up to 4 bytes, starting from the highest: the bytes 44 AC give
// 0xAC44 = 44100. The cast stops a negative char from setting the upper bits. The caller must make
// sure that all the bytes are inside the buffer.
std::uint32_t Le(const std::vector<char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

/// Parses a RIFF WAV file chunk by chunk; an empty result means it is malformed.
bool ReadWav(const std::filesystem::path& file, Wav& wav) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Needs the 12 bytes of the file header before comparing the two tags; the overall size stored
  // between them is not checked.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return false;
  bool haveFormat = false, haveData = false;
  // Continues only while a whole 8-byte chunk header fits, so a shorter tail is ignored.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = Le(b, at + 4, 4);
    // Has to come before the chunk is read: it keeps every later access to the body within the
    // buffer.
    if (at + 8 + size > b.size()) return false;
    // The last field read ends 16 bytes into the body, hence the minimum size. A shorter format
    // chunk is skipped, and the file then fails for lack of a format.
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      wav.format = static_cast<std::uint16_t>(Le(b, at + 8, 2));
      wav.channels = static_cast<std::uint16_t>(Le(b, at + 10, 2));
      wav.rate = Le(b, at + 12, 4);
      wav.bits = static_cast<std::uint16_t>(Le(b, at + 22, 2));
      haveFormat = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      // Two bytes make one sample, so an odd last byte is dropped.
      wav.samples.resize(size / 2);
      for (std::size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<std::int16_t>(Le(b, at + 8 + 2 * i, 2));
      haveData = true;
    }
    // RIFF pads chunks to even length without counting the pad byte: a chunk of size 5 takes 8 + 5
    // + 1 = 14 bytes. Unknown chunks are skipped the same way.
    at += 8 + size + (size & 1);
  }
  return haveFormat && haveData;
}

TEST(GeneratedSoundTest, EverySoundIsLoudEnoughPcmBelowFullScale) {
  const nlohmann::json manifest = ReadJson(kAssets / "data" / "sound_manifest.json");
  ASSERT_FALSE(manifest.is_discarded());
  std::set<std::string> names;
  for (const auto& s : manifest["sounds"]) {
    const std::string path = s["path"];
    SCOPED_TRACE(path);
    names.insert(s["name"].get<std::string>());
    Wav wav;
    ASSERT_TRUE(ReadWav(kAssets / path, wav));
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_EQ(wav.bits, 16);
    ASSERT_FALSE(wav.samples.empty());
    int peak = 0;
    double energy = 0;
    for (std::int16_t v : wav.samples) {
      // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(static_cast<int>(v)));
      energy += static_cast<double>(v) * v;
    }
    // Root mean square as a fraction of full scale, so the limit below, 10 to the power of -2, is
    // 0.01.
    const double rms = std::sqrt(energy / static_cast<double>(wav.samples.size())) / 32768;
    EXPECT_LT(peak, 32767);                      // never clipped
    EXPECT_GT(rms, std::pow(10, -40.0 / 20));    // clearly audible, not silence
    // A tolerance of one millisecond, about 44 samples at this rate.
    EXPECT_NEAR(s["seconds"].get<double>(), wav.samples.size() / 44100.0, 1e-3);
  }
  const char* required[] = {"slash", "crunch_0", "crunch_1", "crunch_2", "bomb", "buzz", "powerup_start",
                            "powerup_end", "game_start", "game_over", "new_best", "coin", "click"};
  for (const char* name : required) EXPECT_EQ(names.count(name), 1u) << name;
  // Two shouts for each of the four heroes, from jump_0_0 to jump_3_1.
  for (int hero = 0; hero < 4; ++hero)
    for (int shout = 0; shout < 2; ++shout)
      EXPECT_EQ(names.count("jump_" + std::to_string(hero) + "_" + std::to_string(shout)), 1u);
}

}  // namespace
