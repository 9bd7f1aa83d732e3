// Runs the real lanecutter binary headless with --screenshot and checks the
// colours of the demo frame at a few known points.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 p = 0;
  std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGB(p, s->format, &r, &g, &b);
  return {r, g, b};
}

TEST(Screenshot, TheDemoFrameShowsItsSpritesTextAndButton) {
  const auto dir = std::filesystem::temp_directory_path() / ("lanecutter_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto png = dir / "out.png";
  const std::string command = std::string(LANECUTTER_BINARY) + " --headless --frames 3 --screenshot " + png.string() +
                              " --data-dir " + dir.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 540);
  EXPECT_EQ(shot->h, 960);
  SDL_LockSurface(shot);
  struct Probe {
    const char* what;
    int x, y;
    bool (*matches)(Rgb);
  };
  const Probe probes[] = {
      {"red orb", 96, 290, [](Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; }},
      {"amber orb", 270, 290, [](Rgb c) { return c.r > 180 && c.g > 110 && c.b < 80; }},
      {"blue orb", 442, 290, [](Rgb c) { return c.b > 170 && c.r < 110; }},
      {"half-transparent green over the sky", 182, 350, [](Rgb c) { return c.g > 70 && c.g < 200 && c.r < 80; }},
      {"title text", 72, 100, [](Rgb c) { return c.r > 200 && c.g > 190 && c.b > 140; }},
      {"button", 170, 845, [](Rgb c) { return c.r > 200 && c.g > 60 && c.g < 140 && c.b < 110; }},
      {"button caption", 222, 845, [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }},
      {"sky", 270, 660, [](Rgb c) { return c.r < 60 && c.g < 60 && c.b > 25 && c.b < 110; }},
  };
  for (const Probe& p : probes) {
    const Rgb c = PixelAt(shot, p.x, p.y);
    EXPECT_TRUE(p.matches(c)) << p.what << " at " << p.x << "," << p.y << " is " << c.r << "," << c.g << "," << c.b;
  }
  SDL_UnlockSurface(shot);
  SDL_FreeSurface(shot);
  std::filesystem::remove_all(dir);
}

TEST(Screenshot, IsRefusedWithoutHeadlessAndForAnUnwritablePath) {
  const std::string binary = LANECUTTER_BINARY;
  EXPECT_NE(std::system((binary + " --screenshot /tmp/x.png 2>/dev/null").c_str()), 0);
  EXPECT_NE(std::system((binary + " --headless --frames 1 --screenshot /nonexistent/dir/x.png 2>/dev/null").c_str()), 0);
}

}  // namespace
