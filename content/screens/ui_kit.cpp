/*
 * Makes the elements of a screen by creating a scene object under a parent, placing its rectangle
 * by anchors and adding components to it. The placement functions return the new object, which the
 * caller hands on to the functions that add an image, label, panel or button. Panel, button and
 * sky are built from the same small functions, so the pieces they consist of are ordinary children
 * of the object passed in. No state is kept between calls; everything made lives in the parent's
 * scene.
 */
#include "content/screens/ui_kit.h"

#include "content/art_library.h"
#include "content/world_kit.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/load_sprite_active.h"

namespace content {

engine::SceneObject& UiChild(engine::SceneObject& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
  engine::SceneObject& child = parent.scene().CreateObject(std::move(name), &parent);
  engine::RectTransform& rect = engine::UiRect(child);
  // With both anchors on one point the size below is the element's full size, whatever the parent
  // measures.
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return child;
}

engine::SceneObject& UiSpan(engine::SceneObject& parent, std::string name, float anchorY, float y, float height,
                            float left, float right) {
  engine::SceneObject& child = parent.scene().CreateObject(std::move(name), &parent);
  engine::RectTransform& rect = engine::UiRect(child);
  rect.anchorMin = {0, anchorY};
  rect.anchorMax = {1, anchorY};
  // The anchors span the parent, so the size is a difference from the parent's width and the
  // centre shifts by half the difference of the margins. With left 40 and right 100 in a parent
  // 1080 wide, the width is 1080 - 140 = 940 and the centre moves by -30 to 510, so the element
  // runs from 40 to 980.
  rect.anchoredPosition = {(left - right) / 2, y};
  rect.sizeDelta = {-(left + right), height};
  return child;
}

engine::SceneObject& UiFill(engine::SceneObject& parent, std::string name) {
  engine::SceneObject& child = parent.scene().CreateObject(std::move(name), &parent);
  engine::UiRect(child).Stretch();
  return child;
}

engine::Image& AddImage(engine::SceneObject& object, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                        bool raycast) {
  auto& image = object.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  image.raycastTarget = raycast;
  return image;
}

engine::Text& AddLabel(engine::SceneObject& object, std::string text, int fontSize, engine::Color color,
                       engine::TextAnchor alignment, bool bold) {
  auto& label = object.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = alignment;
  // A label never catches the pointer, so a press on a caption reaches the button face behind it.
  label.raycastTarget = false;
  if (bold) label.font = "DejaVuSans-Bold";
  return label;
}

void AddPanel(const ArtLibrary& art, engine::SceneObject& object, engine::Color color) {
  const std::shared_ptr<engine::Sprite> whole = art.Sprite("ui/panel.png");
  // Without the picture the element simply gets no slices, and nothing is reported from here.
  if (!whole || !whole->texture) return;
  const float b = 48;  // the picture's border, in reference pixels as drawn
  // The picture must be larger than two borders (96) each way, or nothing is left for the middle
  // slices. At 128 wide the columns start at 0, 48 and 80 and are 48, 32 and 48 wide.
  const float w = whole->rect.width, h = whole->rect.height;
  // Per column (left to right) and row (top to bottom): where the slice is in
  // the picture, its anchors in the element and the offsets from them.
  const float srcX[] = {0, b, w - b}, srcW[] = {b, w - 2 * b, b};
  const float srcY[] = {0, b, h - b}, srcH[] = {b, h - 2 * b, b};
  // Outer columns have both anchors on one edge, so they stay 48 wide; the middle one is anchored
  // to both edges and takes the rest. In an element 600 wide they cover 0 to 48, 48 to 552 and 552
  // to 600.
  const float anchorX[3][2] = {{0, 0}, {0, 1}, {1, 1}}, offsetX[3][2] = {{0, b}, {b, -b}, {-b, 0}};
  // Rows count down from the top of the picture while anchors count up from the bottom of the
  // element, hence the top row's anchors at 1.
  const float anchorY[3][2] = {{1, 1}, {0, 1}, {0, 0}}, offsetY[3][2] = {{-b, 0}, {b, -b}, {0, b}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      engine::SceneObject& part = object.scene().CreateObject("slice" + std::to_string(row * 3 + col), &object);
      engine::RectTransform& rect = engine::UiRect(part);
      rect.anchorMin = {anchorX[col][0], anchorY[row][0]};
      rect.anchorMax = {anchorX[col][1], anchorY[row][1]};
      rect.SetOffsetMin({offsetX[col][0], offsetY[row][0]});
      rect.SetOffsetMax({offsetX[col][1], offsetY[row][1]});
      AddImage(part, engine::Sprite::Create(whole->texture, {srcX[col], srcY[row], srcW[col], srcH[row]}, {0.5f, 0.5f}, 1),
               color);
    }
}

engine::Button& AddButton(engine::SceneObject& object, std::shared_ptr<engine::Sprite> face, const std::string& caption,
                          int fontSize) {
  // The face is the only graphic of the button that takes the pointer, and it is also the one the
  // button is given as its target.
  engine::Image& image = AddImage(object, std::move(face), engine::Color::White(), true);
  auto& button = object.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  if (!caption.empty()) {
    engine::SceneObject& text = UiFill(object, "Caption");
    AddLabel(text, caption, fontSize, engine::Color::White());
  }
  return button;
}

void AddPlaceSky(engine::SceneObject& root, const ArtLibrary& art) {
  if (art.places().empty()) return;
  const PlaceArt& place = art.places().front();
  engine::SceneObject& sky = UiFill(root, "background");
  auto& loader = root.AddComponent<LoadSpriteActive>();
  loader.path = place.folder;
  // The sky starts with no sprite; the loader on the root is given its image to fill.
  loader.images = {&AddImage(sky, nullptr)};
  // Made after the sky, so as to lie over it. Alpha 70 of 255 darkens it by a little over a
  // quarter.
  AddImage(UiFill(root, "Shade"), nullptr, engine::Color::Rgba8(20, 12, 34, 70));
}

void AddPopupAnimator(engine::SceneObject& popup, const std::string& window) {
  auto open = MakeClip("Open", 0.25f, false);
  // The window overshoots to 1.04 at 0.16 s and settles at 1. ScaleX and ScaleY have the same
  // keys, so it keeps its proportions.
  open->Curve(window, engine::AnimatedProperty::ScaleX, {{0, 0.8f}, {0.16f, 1.04f}, {0.25f, 1}});
  open->Curve(window, engine::AnimatedProperty::ScaleY, {{0, 0.8f}, {0.16f, 1.04f}, {0.25f, 1}});
  auto close = MakeClip("Close", 0.2f, false);
  // This clip leaves the window at 0.7 and only scales it, with no key or event that switches the
  // popup off. The next opening starts from its own key at 0.8.
  close->Curve(window, engine::AnimatedProperty::ScaleX, {{0, 1}, {0.2f, 0.7f}});
  close->Curve(window, engine::AnimatedProperty::ScaleY, {{0, 1}, {0.2f, 0.7f}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->State("Open", open).State("Close", close);
  auto& animator = popup.AddComponent<engine::Animator>();
  animator.runtimeAnimatorController = controller;
  animator.updateMode = engine::Animator::UpdateMode::UnscaledTime;
}

}  // namespace content
