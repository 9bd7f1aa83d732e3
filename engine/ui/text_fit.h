// Fitting a text on one line of a given width: the largest pixel size from
// the text's own down to a floor at which it fits, and, when it does not fit
// even at the floor, the text cut at a character boundary with "…". Texts
// that come from outside (names from a backend) can be of any length; a
// row's labels stay inside the row.
#pragma once

#include <string>

namespace engine {

class FontLibrary;

struct FittedLine {
  std::string text;
  int pixelSize = 0;
};

/// `text` fitted into `width` pixels at most `pixelSize` and at least
/// `minimumPixelSize` (a minimum above the size is the size).
FittedLine FitOneLine(FontLibrary& fonts, const std::string& font, int pixelSize, int minimumPixelSize,
                      const std::string& text, int width);

/// FitOneLine, worked out again only when one of its inputs changed: texts
/// are drawn every frame and fitting measures the text several times.
class FittedLineCache {
 public:
  const FittedLine& Get(FontLibrary& fonts, const std::string& font, int pixelSize, int minimumPixelSize,
                        const std::string& text, int width);

 private:
  std::string font_, text_;
  int size_ = -1, minimum_ = -1, width_ = -1;
  FittedLine fitted_;
};

}  // namespace engine
