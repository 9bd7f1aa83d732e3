// Full-screen tints (popup backdrops, fade overlays) are a single pixel of
// their colour stretched over the rectangle: the colour lives in the
// texture, so the image's own colour stays white and only its rendered
// alpha is faded.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Image;
}

namespace Kivo::UI {

/// Gives `image` a 1 x 1 texture of `color` as its main texture and sprite
/// (pivot at the centre, 1 pixel per unit).
void FillWithSolidColor(engine::Image& image, engine::Color color);

}  // namespace Kivo::UI
