// The demo's pictures, drawn in code into textures: shaded shapes with
// outlines, so the demo looks finished without any image file.
#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace demo {

/// A ball with a soft highlight and a dark rim, white so that tints colour it.
std::shared_ptr<engine::Texture> DrawOrb(int size);
/// A rounded square with a top-lit gradient and an outline.
std::shared_ptr<engine::Texture> DrawTile(int size, engine::Color top, engine::Color bottom);
/// An arrow pointing right (so flips are visible).
std::shared_ptr<engine::Texture> DrawArrow(int width, int height, engine::Color color);
/// A vertical gradient, top to bottom.
std::shared_ptr<engine::Texture> DrawGradient(int height, engine::Color top, engine::Color bottom);
/// A rounded rectangle for buttons: fill with a lighter top edge and an outline.
std::shared_ptr<engine::Texture> DrawButton(int width, int height, engine::Color fill);

}  // namespace demo
