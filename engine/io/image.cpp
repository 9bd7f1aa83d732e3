#include "engine/io/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <climits>
#include <cstring>

namespace engine {
namespace {

uint32_t Be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
int Be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

std::optional<ImageSize> PngSize(const uint8_t* d, size_t n) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n < 24 || std::memcmp(d, kSignature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
  const uint32_t w = Be32(d + 16), h = Be32(d + 20);
  if (w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
  return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

// PNG: every chunk must lie within the bytes, up to IEND. The decoder would
// otherwise skip a chunk that claims gigabytes byte by byte, checksumming
// as it goes, for seconds.
bool PngChunksFit(const uint8_t* d, size_t n) {
  size_t pos = 8;
  while (pos + 12 <= n) {
    const uint32_t length = Be32(d + pos);
    if (length > n - pos - 12) return false;
    if (std::memcmp(d + pos + 4, "IEND", 4) == 0) return true;
    pos += 12 + length;
  }
  return false;
}

// JPEG: walk the marker segments to the first start-of-frame.
std::optional<ImageSize> JpegSize(const uint8_t* d, size_t n) {
  if (n < 4 || d[0] != 0xff || d[1] != 0xd8) return std::nullopt;
  size_t pos = 2;
  while (pos + 4 <= n) {
    if (d[pos] != 0xff) return std::nullopt;
    const uint8_t marker = d[pos + 1];
    if (marker == 0xff) { ++pos; continue; }  // fill byte
    const int length = Be16(d + pos + 2);
    const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (startOfFrame) {
      if (pos + 9 > n) return std::nullopt;
      return ImageSize{Be16(d + pos + 7), Be16(d + pos + 5)};
    }
    if (length < 2) return std::nullopt;
    pos += 2 + static_cast<size_t>(length);
  }
  return std::nullopt;
}

std::optional<Picture> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> PeekImageSize(const uint8_t* data, size_t size) {
  if (auto s = PngSize(data, size)) return s;
  return JpegSize(data, size);
}

std::optional<Picture> DecodeImage(const uint8_t* data, size_t size, int maxSide, std::string* error) {
  const auto announced = PeekImageSize(data, size);
  if (!announced) return Fail(error, "the bytes are not a PNG or JPEG picture");
  if (announced->width <= 0 || announced->height <= 0) return Fail(error, "the picture has no pixels");
  if (announced->width > maxSide || announced->height > maxSide)
    return Fail(error, "the picture is " + std::to_string(announced->width) + "x" + std::to_string(announced->height) +
                           " pixels, more than " + std::to_string(maxSide) + " on a side");

  const bool png = PngSize(data, size).has_value();
  if (png && !PngChunksFit(data, size)) return Fail(error, "the picture's chunks do not fit its bytes");
  if (size > static_cast<size_t>(INT_MAX)) return Fail(error, "the picture is too large");
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // Decoded as the format its header announced, never as one guessed from other bytes.
  SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, png ? "PNG" : "JPG") : nullptr;
  if (!decoded) return Fail(error, std::string("the picture cannot be decoded: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return Fail(error, std::string("the picture cannot be converted: ") + SDL_GetError());

  Picture image;
  image.width = rgba->w;
  image.height = rgba->h;
  if (image.width != announced->width || image.height != announced->height) {
    SDL_FreeSurface(rgba);
    return Fail(error, "the picture's header does not match its pixels");
  }
  const size_t row = static_cast<size_t>(image.width) * 4;
  image.rgba.resize(row * static_cast<size_t>(image.height));
  SDL_LockSurface(rgba);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.rgba.data() + row * static_cast<size_t>(y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
