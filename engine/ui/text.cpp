/*
 * Draws a text as a rasterised texture placed in its screen rectangle. The pixel size comes first,
 * from font size, canvas scale, readable minimum and animation scale. The text is then either
 * fitted to one line or wrapped, through caches that persist between draws, and the size and place
 * used are recorded for the accessors.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/reflection_json.h"
#include "engine/platform/screen.h"
#include "engine/render/text_alignment.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& Text::Type() {
  static const TypeInfo info = TypeInfo::Describe<Text>("engine.Text")
                                   .Base(Graphic::Type())
                                   .Field("text", &Text::text)
                                   .Field("fontSize", &Text::fontSize);
  return info;
}

namespace {

/// Lines line up as the block sits in its rectangle: left, centred or right.
LineAlignment LinesOf(TextAnchor alignment) {
  // Relies on the anchors being numbered left, centre, right within each row: 4 % 3 is 1, so
  // centred.
  switch (static_cast<int>(alignment) % 3) {
    case 1: return LineAlignment::Center;
    case 2: return LineAlignment::Right;
    default: return LineAlignment::Left;
  }
}

}  // namespace

void Text::DrawGraphic(UiDrawContext& context) {
  if (!context.fonts || text.empty()) return;
  RectTransform& rt = rectTransform();
  const Rect r = rt.screenRect();
  const Canvas* canvas = rt.rootCanvas();
  const float canvasScale = canvas ? canvas->scaleFactor() : 1;
  const float atRest = static_cast<float>(fontSize) * canvasScale;
  const Screen* screen = scene().Service<Screen>();
  const float minimum = kMinimumTextPixels * (screen ? screen->pixelsPerPoint : 1);
  // With atRest 8 and a minimum of 12, this is 1.5 and the text is drawn at 12. The animation
  // scale is multiplied in afterwards, so at 0.5 it still shrinks to 6.
  const float grown = atRest > 0 ? std::max(1.0f, minimum / atRest) : 1;
  const float animated = std::fabs(transform().lossyScale().y);
  const int pixelSize = std::max(1, static_cast<int>(std::lround(atRest * grown * animated)));
  // A fitted line shrinks to its box, but neither below its own minimum nor below the readable one.
  const FittedLine* line =
      fitOneLine
          ? &fitted_.Get(*context.fonts, font, pixelSize,
                         static_cast<int>(std::lround(
                             std::max(static_cast<float>(minimumFontSize) * canvasScale, minimum) * animated)),
                         text, std::max(1, static_cast<int>(r.width)))
          : nullptr;
  // Widened by the same factor as the glyphs, so the lines break about where they would have at
  // the ungrown size.
  const int wrapWidth = std::max(1, static_cast<int>(r.width * grown));
  const auto& texture = line ? rendered_.Get(*context.fonts, font, line->pixelSize, line->text)
                             : rendered_.Get(*context.fonts, font, pixelSize, text, wrapWidth, LinesOf(alignment));
  // Recorded even when no texture results, while drawnRect_ then keeps its previous value.
  drawnPixelSize_ = line ? line->pixelSize : pixelSize;
  if (!texture) return;
  const Rect placed =
      AlignInRect(r, {static_cast<float>(texture->width()), static_cast<float>(texture->height())}, alignment);
  drawnRect_ = placed;
  context.sink.Draw(*texture, MapRect(Affine2D{}, placed.x, placed.y + placed.height, placed.x + placed.width, placed.y),
                    {0, 0, 1, 1}, drawColor());
}

}  // namespace engine
