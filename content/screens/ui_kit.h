// Building blocks of the game's screens, in the 1080 x 1920 reference
// canvas: placed elements, images, labels, nine-slice panels and buttons
// whose click calls an operation by name.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/immediate_gui.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace content {

class ArtLibrary;

/// The game's palette.
namespace palette {
inline constexpr engine::Color kInk = engine::Color::Rgba8(44, 30, 64);        // text on light panels
inline constexpr engine::Color kCream = engine::Color::Rgba8(255, 246, 228);   // text on dark
inline constexpr engine::Color kGold = engine::Color::Rgba8(255, 206, 84);     // highlights, coins
inline constexpr engine::Color kPanel = engine::Color::Rgba8(255, 250, 240);   // panel tint
inline constexpr engine::Color kShade = engine::Color::Rgba8(20, 12, 34, 150); // dimmers
/// The HUD's plates: nearly opaque, so that play passing under them stays under.
inline constexpr engine::Color kPlate = engine::Color::Rgba8(24, 14, 40, 225);
}  // namespace palette

/// A UI child anchored at `anchor` (0..1 of the parent), its centre at
/// `position` from there, of `size` reference pixels.
engine::SceneObject& UiChild(engine::SceneObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size);
/// A UI child across its parent's width less `left` and `right` reference
/// pixels, at height `anchorY` (0..1 of the parent) with its centre `y` from
/// there: it widens and narrows with its parent.
engine::SceneObject& UiSpan(engine::SceneObject& parent, std::string name, float anchorY, float y, float height,
                            float left, float right);
/// A UI child stretched over its whole parent.
engine::SceneObject& UiFill(engine::SceneObject& parent, std::string name);

engine::Image& AddImage(engine::SceneObject& object, std::shared_ptr<engine::Sprite> sprite,
                        engine::Color color = engine::Color::White(), bool raycast = false);

engine::Text& AddLabel(engine::SceneObject& object, std::string text, int fontSize, engine::Color color,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true);

/// A panel drawn from the nine-slice picture: corners kept, edges and
/// centre stretched to the element's size.
void AddPanel(const ArtLibrary& art, engine::SceneObject& object, engine::Color color = palette::kPanel);

/// A pill button with a caption, or a round icon button when `caption` is empty.
engine::Button& AddButton(engine::SceneObject& object, std::shared_ptr<engine::Sprite> face, const std::string& caption,
                          int fontSize = 64);

/// The first place's sky stretched over `root` under a light shade, its
/// picture loaded only while `root` is on: the game's own backdrop.
void AddPlaceSky(engine::SceneObject& root, const ArtLibrary& art);

/// A popup's animator: "Open" pops the window (the child at path `window`;
/// "" for the popup itself) in when it is switched on, "Close" shrinks it
/// away; both on real time, as popups also show over a stopped game.
void AddPopupAnimator(engine::SceneObject& popup, const std::string& window);

}  // namespace content
