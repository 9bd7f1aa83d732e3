// Pictures from outside (avatars, cross-promotion art): the header is read
// first and the size capped before anything is decoded; what decodes has the
// announced size, within the cap, and exactly its pixels.
#include <cstdint>
#include <string>

#include "engine/io/image.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kMaxSide = 256;
  const auto announced = engine::PeekImageSize(data, size);
  std::string error;
  const auto picture = engine::DecodeImage(data, size, kMaxSide, &error);
  if (!picture) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(announced && announced->width == picture->width && announced->height == picture->height);
  FUZZ_CHECK(picture->width > 0 && picture->height > 0 && picture->width <= kMaxSide && picture->height <= kMaxSide);
  FUZZ_CHECK(picture->rgba.size() == static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4);
  return 0;
}
