// A canvas: the root of a tree of UI elements drawn over the world in
// screen-space overlay, scaled from a reference resolution (1080 x 1920 by
// default): the scale matches the screen's width (match 0), its height
// (match 1) or a blend, on a logarithmic scale; or, expanding, the largest
// scale at which the whole reference rectangle fits on the screen, so a
// layout made for one shape is never cut on another. Canvases draw in the order
// of their sorting order, then creation order; inside a canvas the elements
// draw depth first in child order, so later siblings are on top.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Graphic;
class Scene;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Behaviour {
  ENGINE_REFLECTED
 public:
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  int sortingOrder = 0;

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// The canvas's size in canvas units (the screen divided by the scale).
  Vec2 size() const;

 protected:
  void Awake() override;
};

/// Canvas scale for a screen and reference resolution (match 0 = width, 1 = height).
float CanvasScale(Vec2 screen, Vec2 reference, float match);
/// The largest scale at which the whole reference rectangle fits the screen.
float CanvasScaleExpand(Vec2 screen, Vec2 reference);

/// Storage reused from frame to frame by those who walk the graphics, so the
/// walk allocates nothing once it has grown; it also keeps the last list,
/// which stands while every canvas is where it was, the structure of their
/// trees has not changed and their sorting orders are as they were.
struct GraphicsScratch {
  std::vector<Canvas*> roots;
  std::vector<int> sortingOrders;  // of `roots` when the list was made
  std::vector<Graphic*> graphics;
  struct Tree {
    const Component* canvas;  // every canvas, on or off
    uint64_t version;         // its tree's, when the list was made
  };
  std::vector<Tree> trees;
  const Scene* scene = nullptr;
  /// Moves each time the list is made anew.
  uint64_t stamp = 0;
};

/// Every graphic that draws this frame, in draw order (back to front), kept
/// in `scratch` until its next use (and made anew only when the UI changed).
const std::vector<Graphic*>& GraphicsInDrawOrder(const Scene& scene, GraphicsScratch& scratch);

}  // namespace engine
