/*
 * Turns PNG or JPEG bytes into packed 32-bit pixels in two stages: the header is parsed by hand
 * for format and size, and only bytes that pass those checks reach SDL_image. Both decoding entry
 * points go through DecodeSurface, which returns a surface the caller owns, and then ConvertInto,
 * which consumes it. Anything needed from the surface, such as its width or alpha mask, must
 * therefore be read before ConvertInto runs.
 */
#include "engine/io/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <climits>
#include <cstring>

namespace engine {
namespace {

// The first byte is widened before its shift because 0x80 or more moved up 24 bits does not fit a
// signed int; the lower bytes do fit.
uint32_t Be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
int Be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

std::optional<ImageSize> PngSize(const uint8_t* d, size_t n) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The signature takes 8 bytes, then the first chunk has 4 of length and 4 of type, so width
  // starts at 16 and height at 20. That makes 24 bytes the least that can be read.
  if (n < 24 || std::memcmp(d, kSignature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
  const uint32_t w = Be32(d + 16), h = Be32(d + 20);
  // A larger value would turn negative in the cast to int.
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
    // Around its data a chunk has 12 bytes: length, type and checksum. The loop condition keeps
    // this subtraction from wrapping, whereas adding a huge length to pos could overflow. With 57
    // bytes and pos at 33, 12 data bytes are left, so a length of 13 is refused.
    if (length > n - pos - 12) return false;
    if (std::memcmp(d + pos + 4, "IEND", 4) == 0) return true;
    pos += 12 + length;
  }
  // Bytes that run out before IEND are refused, even when each chunk so far did fit.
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
    // 0xc4, 0xc8 and 0xcc lie inside the range but do not start a frame, so their payload must not
    // be read as a size.
    const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (startOfFrame) {
      // The marker, length and one precision byte come first, then height at +5 and width at +7,
      // hence 9 bytes.
      if (pos + 9 > n) return std::nullopt;
      return ImageSize{Be16(d + pos + 7), Be16(d + pos + 5)};
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker, so the marker is added here: a
    // segment at 2 with length 16 leads to 20.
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

bool AcceptablePictureSize(ImageSize size, int maxSide, std::string* error) {
  if (size.width <= 0 || size.height <= 0) {
    if (error) *error = "the picture has no pixels";
    return false;
  }
  // The limit is inclusive: a side equal to maxSide passes.
  if (size.width > maxSide || size.height > maxSide) {
    if (error)
      *error = "the picture is " + std::to_string(size.width) + "x" + std::to_string(size.height) +
               " pixels, more than " + std::to_string(maxSide) + " on a side";
    return false;
  }
  return true;
}

std::optional<ImageSize> CheckPictureBytes(const uint8_t* data, size_t size, int maxSide, std::string* error) {
  const auto announced = PeekImageSize(data, size);
  if (!announced) {
    Fail(error, "the bytes are not a PNG or JPEG picture");
    return std::nullopt;
  }
  if (!AcceptablePictureSize(*announced, maxSide, error)) return std::nullopt;
  // The chunk walk applies to PNG alone, and PngSize tells the two formats apart.
  if (PngSize(data, size) && !PngChunksFit(data, size)) {
    Fail(error, "the picture's chunks do not fit its bytes");
    return std::nullopt;
  }
  // SDL takes the byte count as an int, so this keeps the cast in DecodeSurface exact.
  if (size > static_cast<size_t>(INT_MAX)) {
    Fail(error, "the picture is too large");
    return std::nullopt;
  }
  return announced;
}

namespace {

/// The decoded picture, rows from the top; null with the reason in `error`
/// when it cannot be decoded.
SDL_Surface* DecodeSurface(const uint8_t* data, size_t size, int maxSide, std::string* error) {
  const auto announced = CheckPictureBytes(data, size, maxSide, error);
  if (!announced) return nullptr;
  const bool png = PngSize(data, size).has_value();
  // The stream reads the caller's bytes in place. The 1 passed to IMG_LoadTyped_RW makes it close
  // the stream, on failure too.
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // Decoded as the format its header announced, never as one guessed from other bytes.
  SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, png ? "PNG" : "JPG") : nullptr;
  if (!decoded) {
    Fail(error, std::string("the picture cannot be decoded: ") + IMG_GetError());
    return nullptr;
  }
  // The size limit was tested on the announced size, so pixels of another size would have escaped
  // it.
  if (decoded->w != announced->width || decoded->h != announced->height) {
    SDL_FreeSurface(decoded);
    Fail(error, "the picture's header does not match its pixels");
    return nullptr;
  }
  return decoded;
}

/// Writes the surface's pixels to `out` in `format`, 4 bytes a pixel, rows
/// packed, and frees the surface; false with the reason in `error`. Plain
/// pixels are converted straight into `out`; palettes and colour keys go
/// through SDL's surface conversion, which knows them.
bool ConvertInto(SDL_Surface* surface, uint32_t format, uint8_t* out, std::string* error) {
  const int pitch = surface->w * 4;
  bool done = false;
  // SDL_ConvertPixels is given a format code and raw pixels, with no palette or colour key. If it
  // fails, the surface conversion below is still tried.
  if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface)) {
    SDL_LockSurface(surface);
    done = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch, format,
                             out, pitch) == 0;
    SDL_UnlockSurface(surface);
  }
  if (!done) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    if (converted) {
      SDL_LockSurface(converted);
      // Copied row by row because SDL may pad the rows of a surface, while those in `out` are
      // exactly width * 4 bytes apart.
      for (int y = 0; y < converted->h; ++y)
        std::memcpy(out + static_cast<size_t>(pitch) * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(converted->pixels) +
                        static_cast<size_t>(converted->pitch) * static_cast<size_t>(y),
                    static_cast<size_t>(pitch));
      SDL_UnlockSurface(converted);
      SDL_FreeSurface(converted);
      done = true;
    } else {
      Fail(error, std::string("the picture cannot be converted: ") + SDL_GetError());
    }
  }
  SDL_FreeSurface(surface);
  return done;
}

}  // namespace

std::optional<Picture> DecodeImage(const uint8_t* data, size_t size, int maxSide, std::string* error) {
  SDL_Surface* decoded = DecodeSurface(data, size, maxSide, error);
  if (!decoded) return std::nullopt;
  Picture image;
  image.width = decoded->w;
  image.height = decoded->h;
  image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  // RGBA32 fixes the order of the bytes in memory on either endianness, which suits a byte vector.
  if (!ConvertInto(decoded, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), error)) return std::nullopt;
  return image;
}

std::optional<ImageSize> DecodeImageArgb(const uint8_t* data, size_t size, int maxSide, std::vector<uint32_t>& out,
                                         std::string* error, bool* opaque) {
  SDL_Surface* decoded = DecodeSurface(data, size, maxSide, error);
  if (!decoded) return std::nullopt;
  const ImageSize decodedSize{decoded->w, decoded->h};
  // Read now, since ConvertInto frees the surface.
  if (opaque)
    *opaque = decoded->format->Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) &&
              !SDL_HasColorKey(decoded);
  out.resize(static_cast<size_t>(decodedSize.width) * static_cast<size_t>(decodedSize.height));
  // ARGB8888 is defined on the whole 32-bit value, so each element reads as 0xAARRGGBB on either
  // endianness.
  if (!ConvertInto(decoded, SDL_PIXELFORMAT_ARGB8888, reinterpret_cast<uint8_t*>(out.data()), error)) {
    // Already resized, so it is emptied to leave no half-written picture.
    out.clear();
    return std::nullopt;
  }
  return decodedSize;
}

}  // namespace engine
