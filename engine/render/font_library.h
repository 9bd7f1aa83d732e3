// Fonts by name and pixel size (SDL2_ttf), from the asset root's fonts/
// folder ("DejaVuSans" is fonts/DejaVuSans.ttf), and text rasterised into
// textures of white glyphs whose alpha is the coverage, so that one
// rendering serves every colour (drawing tints it).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/texture.h"
#include "files/outside_file.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// How the lines of a wrapped text line up with each other.
enum class LineAlignment { Left, Center, Right };

/// The smallest size, in the window's points (screen pixels on a display
/// of ordinary density), that texts are drawn at on any screen: below it
/// they are hard to read.
inline constexpr int kMinimumTextPixels = 12;

class FontLibrary {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans";

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The font, or null (with one error line per name) when it cannot be opened.
  TTF_Font* Get(const std::string& name, int pixelSize);
  /// The text as a texture; `wrapWidth` > 0 breaks lines at that many pixels
  /// (and at line breaks), lined up by `lines`. Null for an empty text or a
  /// missing font.
  std::shared_ptr<Texture> Render(const std::string& fontName, int pixelSize, std::string_view text,
                                  int wrapWidth = 0, LineAlignment lines = LineAlignment::Left);
  /// Height in pixels of one line, for placing text without rendering it.
  int LineHeight(const std::string& fontName, int pixelSize);
  /// Width in pixels of the text on one line, without rendering it (0 for a
  /// missing font).
  int LineWidth(const std::string& fontName, int pixelSize, const std::string& text);

 private:
  bool ready_ = false;
  /// Each font's file, read once: every size of it opened reads its face from these bytes.
  std::map<std::string, files::FileRead> files_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::string, bool> reported_;
};

/// A text rasterised once per change of text or style: the cache that texts
/// and 3D texts keep, so that a steady label costs no rasterising per frame.
class RenderedText {
 public:
  /// The texture for these inputs, rasterised only when one of them changed.
  const std::shared_ptr<Texture>& Get(FontLibrary& fonts, const std::string& fontName, int pixelSize,
                                      const std::string& text, int wrapWidth = 0,
                                      LineAlignment lines = LineAlignment::Left);
  /// How many times it has rasterised (for checking the cache).
  int renderCount() const { return renderCount_; }

 private:
  std::string font_, text_;
  int size_ = -1, wrap_ = -1;
  LineAlignment lines_ = LineAlignment::Left;
  std::shared_ptr<Texture> texture_;
  int renderCount_ = 0;
};

}  // namespace engine
