// Pictures as pixels: PNG and JPEG bytes decoded into 8-bit RGBA rows, top
// row first. Bytes from outside (the network) are untrusted, so the size is
// read from the header and checked before anything is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  size_t ByteSize() const { return rgba.size(); }
};

struct ImageSize {
  int width = 0;
  int height = 0;
};

/// The size a PNG or JPEG header announces, or nothing when the bytes are
/// neither (or the header is cut short).
std::optional<ImageSize> PeekImageSize(const uint8_t* data, size_t size);

/// Whether a picture of `size` may be decoded: it has pixels and is no wider
/// and no taller than `maxSide`; false with the reason in `error` otherwise.
bool AcceptablePictureSize(ImageSize size, int maxSide, std::string* error);

/// The checks made before decoding, without decoding: the bytes are a PNG
/// (whose chunks all lie within them) or a JPEG, of an acceptable size; the
/// size, or nothing with the reason in `error`.
std::optional<ImageSize> CheckPictureBytes(const uint8_t* data, size_t size, int maxSide, std::string* error = nullptr);

/// Decodes PNG or JPEG bytes no wider and no taller than `maxSide` pixels;
/// nothing, with the reason in `error`, otherwise.
std::optional<Picture> DecodeImage(const uint8_t* data, size_t size, int maxSide, std::string* error = nullptr);
/// The same, straight into 32-bit pixels 0xAARRGGBB (the textures' own
/// format, so the pixels are copied once); the picture's size, or nothing.
/// `opaque`, when given, tells whether the file has no transparency at all
/// (no alpha channel, colour key or palette), so that drawing it can skip
/// blending.
std::optional<ImageSize> DecodeImageArgb(const uint8_t* data, size_t size, int maxSide, std::vector<uint32_t>& out,
                                         std::string* error = nullptr, bool* opaque = nullptr);

}  // namespace engine
