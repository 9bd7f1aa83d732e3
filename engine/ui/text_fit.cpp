#include "engine/ui/text_fit.h"

#include <algorithm>
#include <vector>

#include "engine/render/font_library.h"

namespace engine {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

/// The byte offsets where each character of `text` ends, so that cuts never
/// split one (UTF-8 continuation bytes are 10xxxxxx).
std::vector<size_t> CharacterEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
  return ends;
}

/// The first `length` bytes of `text`, without trailing spaces, and "…".
std::string Cut(const std::string& text, size_t length) {
  std::string kept = text.substr(0, length);
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return kept + kEllipsis;
}

}  // namespace

FittedLine FitOneLine(FontLibrary& fonts, const std::string& font, int pixelSize, int minimumPixelSize,
                      const std::string& text, int width) {
  const int floor = std::clamp(minimumPixelSize, 1, std::max(1, pixelSize));
  // Sizes drop by a pixel at a time at most: labels are a few dozen pixels.
  for (int size = pixelSize; size >= floor; --size)
    if (fonts.LineWidth(font, size, text) <= width) return {text, size};
  // The longest start of the text that fits with its ellipsis; a text none
  // of which fits keeps just the ellipsis.
  const std::vector<size_t> ends = CharacterEnds(text);
  size_t fitting = 0, low = 0, high = ends.size();
  while (low < high) {
    const size_t middle = (low + high + 1) / 2;
    if (fonts.LineWidth(font, floor, Cut(text, ends[middle - 1])) <= width) {
      fitting = middle;
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return {fitting > 0 ? Cut(text, ends[fitting - 1]) : std::string(kEllipsis), floor};
}

const FittedLine& FittedLineCache::Get(FontLibrary& fonts, const std::string& font, int pixelSize,
                                       int minimumPixelSize, const std::string& text, int width) {
  if (font != font_ || pixelSize != size_ || minimumPixelSize != minimum_ || text != text_ || width != width_) {
    font_ = font;
    size_ = pixelSize;
    minimum_ = minimumPixelSize;
    text_ = text;
    width_ = width;
    fitted_ = FitOneLine(fonts, font, pixelSize, minimumPixelSize, text, width);
  }
  return fitted_;
}

}  // namespace engine
