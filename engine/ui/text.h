// A UI text (SDL2_ttf): font, size in canvas units, colour and alignment
// inside its rectangle; lines wrap at the rectangle's width and line up
// with each other as the alignment says (a centred text's lines are centred). The text is
// rasterised only when its text, font or pixel size changes; colour and
// alpha changes cost nothing. A text set to fit one line instead shrinks
// to fit its rectangle's width, down to its minimum size, and is cut with
// "…" below that (text_fit.h); `text` itself stays whole.
//
// A text is never drawn smaller than kMinimumTextPixels points where its canvas
// alone would make it so (a layout shrunk to fit a short or narrow screen):
// it is drawn at the minimum instead, with the lines it would have had,
// grown about its alignment point; a fitted line shrinks no further than
// that either. Scale animations of its objects still shrink and grow it
// from there.
#pragma once

#include <string>

#include "engine/render/font_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/text_fit.h"

namespace engine {

class Text : public Graphic {
  ENGINE_REFLECTED
 public:
  std::string text;
  std::string font = FontLibrary::kDefaultFont;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// One line fitted to the width, as above, instead of wrapped lines.
  bool fitOneLine = false;
  /// The smallest size, in canvas units like fontSize, a fitted line shrinks to.
  int minimumFontSize = 0;

  /// The size in screen pixels it was last drawn at (0 before its first drawing).
  int drawnPixelSize() const { return drawnPixelSize_; }
  /// Where on screen it was last drawn, in pixels from the top-left: its
  /// rectangle, or more where the minimum size grew it past that.
  const Rect& drawnRect() const { return drawnRect_; }

  /// Rasterisations so far.
  int renderCount() const { return rendered_.renderCount(); }
  void DrawGraphic(UiDrawContext& context) override;

 private:
  RenderedText rendered_;
  FittedLineCache fitted_;
  int drawnPixelSize_ = 0;
  Rect drawnRect_;
};

}  // namespace engine
