// Runs the real lanecutter binary headless with --screenshot and checks the
// colours of the home screen at a few known points, in portrait and landscape.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

// Integers rather than bytes, because a stream would print a Uint8 as a character in the failure
// message.
struct Rgb {
  int r, g, b;
};

// The surface must be locked by the caller, and the point must lie inside it.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  // Rows are `pitch` bytes apart, which can be more than width times pixel size because of
  // padding.
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 p = 0;
  // Copies only as many bytes as a pixel has, so a 3-byte pixel leaves the zero set above in the
  // fourth. A copy also works where the address is not aligned for a 32-bit read.
  std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGB(p, s->format, &r, &g, &b);
  return {r, g, b};
}

// `matches` is a plain function pointer, so the lambdas in the tables must not capture anything.
// They test colour ranges rather than exact values, which leaves room for blending and scaling.
struct Probe {
  const char* what;
  int x, y;
  bool (*matches)(Rgb);
};

/// Runs the home screen headless at `width` x `height` and checks each probe.
void ExpectHomeShot(int width, int height, const std::vector<Probe>& probes) {
  // The process id keeps test processes that run side by side out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("lanecutter_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto png = dir / "out.png";
  const auto run = testing_support::RunLanecutter("--headless --frames 30 --size " + std::to_string(width) + "x" +
                                                  std::to_string(height) + " --screenshot " + png.string() +
                                                  " --data-dir " + dir.string());
  // Checked before the picture is loaded, so a failed run shows the program's own output instead
  // of a missing file.
  ASSERT_EQ(run.exitCode, 0) << run.output;
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, width);
  EXPECT_EQ(shot->h, height);
  // SDL requires the lock around direct pixel access for some surfaces; the matching unlock must
  // come before the surface is freed.
  SDL_LockSurface(shot);
  for (const Probe& p : probes) {
    const Rgb c = PixelAt(shot, p.x, p.y);
    EXPECT_TRUE(p.matches(c)) << p.what << " at " << p.x << "," << p.y << " is " << c.r << "," << c.g << "," << c.b;
  }
  SDL_UnlockSurface(shot);
  SDL_FreeSurface(shot);
  std::filesystem::remove_all(dir);
}

TEST(Screenshot, TheHomeScreenShowsTheSkyTitleAndPlayButton) {
  ExpectHomeShot(540, 960, {
      {"night sky at the top", 270, 100, [](Rgb c) { return c.b > c.g && c.r < 110 && c.b < 130; }},
      {"play button", 170, 600, [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 120; }},
      {"play caption", 232, 600, [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }},
      {"golden title", 50, 262, [](Rgb c) { return c.r > 200 && c.g > 120 && c.b < 120; }},
      {"shop button", 485, 25, [](Rgb c) { return c.r > 200 && c.g > 90 && c.b < 90; }},
      {"sound button", 55, 25, [](Rgb c) { return c.b > 150 && c.r < 120; }},
      {"coin of the bank", 141, 55, [](Rgb c) { return c.r > 200 && c.g > 90 && c.b < 80; }},
      {"dark plate of the best score", 318, 55, [](Rgb c) { return c.r < 40 && c.g < 40 && c.b < 60; }},
      {"rate button", 45, 610, [](Rgb c) { return c.r > 220 && c.g > 150 && c.b < 90; }},
      {"rate star", 70, 610, [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }},
      {"more-games button", 495, 610, [](Rgb c) { return c.b > 120 && c.g > 100 && c.r < 90; }},
  });
}

TEST(Screenshot, ALandscapeHomeScreenShowsTheHeroAndPlaceInItsMargins) {
  // A 9:16 area 1080 pixels high is 607.5 wide, so centred on 1920 it spans about x 656 to 1264.
  // The probes at 313 and 1607 fall outside it and the one at 860 falls inside.
  ExpectHomeShot(1920, 1080, {
      {"the hero's dark suit in the left margin", 313, 560, [](Rgb c) { return c.r < 60 && c.g < 60 && c.b > c.r; }},
      {"the place's brick lane in the right margin", 1607, 486, [](Rgb c) { return c.r > 110 && c.g < 90 && c.b < 60; }},
      {"play button in the middle", 860, 686, [](Rgb c) { return c.g > 150 && c.r < 140 && c.b < 120; }},
  });
}

TEST(Screenshot, IsRefusedWithoutHeadlessAndForAnUnwritablePath) {
  const std::string binary = LANECUTTER_BINARY;
  // The status is nonzero when the program exits with an error. Here --headless is missing; the
  // next call has it, but its target directory does not exist.
  EXPECT_NE(std::system((binary + " --screenshot /tmp/x.png 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((binary + " --headless --frames 1 --screenshot /nonexistent/dir/x.png 2>/dev/null").c_str()), 0);
}

}  // namespace
