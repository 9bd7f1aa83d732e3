#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/reflection_json.h"
#include "engine/render/text_alignment.h"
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
  const float scale = (canvas ? canvas->scaleFactor() : 1) * std::fabs(transform().lossyScale().y);
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  const int width = std::max(1, static_cast<int>(r.width));
  const FittedLine* line =
      fitOneLine ? &fitted_.Get(*context.fonts, font, pixelSize,
                                static_cast<int>(std::lround(static_cast<float>(minimumFontSize) * scale)), text, width)
                 : nullptr;
  const auto& texture = line ? rendered_.Get(*context.fonts, font, line->pixelSize, line->text)
                             : rendered_.Get(*context.fonts, font, pixelSize, text, width, LinesOf(alignment));
  if (!texture) return;
  const Rect placed =
      AlignInRect(r, {static_cast<float>(texture->width()), static_cast<float>(texture->height())}, alignment);
  context.sink.Draw(*texture, MapRect(Affine2D{}, placed.x, placed.y + placed.height, placed.x + placed.width, placed.y),
                    {0, 0, 1, 1}, drawColor());
}

}  // namespace engine
