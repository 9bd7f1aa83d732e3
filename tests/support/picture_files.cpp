/*
 * Encodes single-colour pictures in memory with SDL_image and makes textures that hold pixels
 * without a renderer. PNG and JPEG share one template and differ in the save call they pass to it.
 * Textures share a counter with the source that made them, raised on construction and lowered on
 * destruction.
 */
#include "tests/support/picture_files.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace testing_support {
namespace {

class FakeTexture : public engine::TextureAsset {
 public:
  FakeTexture(engine::Picture image, std::string name, std::shared_ptr<int> live)
      : image_(std::move(image)), name_(std::move(name)), live_(std::move(live)) {
    ++*live_;
  }
  ~FakeTexture() override { --*live_; }
  const std::string& name() const override { return name_; }
  int width() const override { return image_.width; }
  int height() const override { return image_.height; }

 private:
  engine::Picture image_;
  std::string name_;
  // Shared ownership keeps the counter valid for a texture that outlives its source.
  std::shared_ptr<int> live_;
};

template <class Save>
std::vector<uint8_t> Encode(int width, int height, uint32_t rgba, Save save) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff));
  // The memory stream cannot grow, so room is reserved up front: a 10 by 10 picture gets 500 +
  // 4096 bytes.
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 5 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  save(s, rw);
  // The write position is the encoded length. The savers pass 0 to leave the stream open, so it
  // can still be asked here.
  out.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace

std::vector<uint8_t> MakePng(int width, int height, uint32_t rgba) {
  return Encode(width, height, rgba, [](SDL_Surface* s, SDL_RWops* rw) { IMG_SavePNG_RW(s, rw, 0); });
}

std::vector<uint8_t> MakeJpeg(int width, int height) {
  return Encode(width, height, 0x336699ff, [](SDL_Surface* s, SDL_RWops* rw) { IMG_SaveJPG_RW(s, rw, 0, 90); });
}

std::shared_ptr<engine::TextureAsset> FakeTextureSource::CreateTexture(engine::Picture pixels, std::string name) {
  ++made_;
  return std::make_shared<FakeTexture>(std::move(pixels), std::move(name), live_);
}

}  // namespace testing_support
