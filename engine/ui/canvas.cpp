/*
 * Works out how large a canvas is drawn on the current screen, and builds the list of graphics in
 * draw order. The list is made by picking the enabled root canvases, sorting them and walking each
 * one's tree. The caller's scratch holds the result together with the canvases, tree versions and
 * sorting orders it was built from, and a later call returns it unchanged while those still match.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection_json.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& Canvas::Type() {
  static const TypeInfo info = TypeInfo::Describe<Canvas>("engine.Canvas")
                                   .Base(Behaviour::Type())
                                   .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
                                   .Field("sortingOrder", &Canvas::sortingOrder);
  return info;
}

void Canvas::Awake() { UiRect(gameObject()); }

float CanvasScale(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // Blending logarithms makes doubling and halving cancel out: a 2160 x 960 screen against 1080 x
  // 1920 has ratios 2 and 0.5, and match 0.5 gives scale 1, where a plain average would give 1.25.
  const float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
  return std::exp2(Lerp(logW, logH, Clamp(match, 0.0f, 1.0f)));
}

float CanvasScaleExpand(Vec2 screen, Vec2 reference) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // A 1080 x 1440 screen against 1080 x 1920 gives min(1, 0.75) = 0.75, so the canvas measures
  // 1440 x 1920 units: the spare room goes to the width.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

namespace {

Vec2 ScreenSize(const Scene& scene) {
  const Screen* s = scene.Service<Screen>();
  const Screen screen = s ? *s : Screen{};
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void CollectGraphics(const SceneObject& object, std::vector<Graphic*>& out) {
  // An inactive object hides its whole subtree, while a disabled graphic below drops only itself
  // and its children are still walked.
  if (!object.activeInHierarchy()) return;
  object.ForEachComponent<Graphic>([&out](Graphic* g) {
    if (g->enabled()) out.push_back(g);
  });
  for (const SceneObject* child : object.children()) CollectGraphics(*child, out);
}

bool IsRootCanvas(const Canvas& canvas) {
  // A canvas higher up counts even when it is disabled. A nested canvas is drawn as part of its
  // root's tree, so its own sorting order has no effect.
  for (const SceneObject* o = canvas.gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

}  // namespace

float Canvas::scaleFactor() const {
  const Vec2 screen = ScreenSize(scene());
  return screenMatchMode == ScreenMatchMode::Expand ? CanvasScaleExpand(screen, referenceResolution)
                                                    : CanvasScale(screen, referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const {
  const float k = scaleFactor();
  const Vec2 s = ScreenSize(scene());
  return {s.x / k, s.y / k};
}

namespace {

bool StillValid(const Scene& scene, const GraphicsScratch& scratch) {
  const std::vector<Component*>& canvases = scene.ComponentsOfType<Canvas>();
  // The canvases are compared before any root is read, because the pointers in the scratch may
  // outlive their canvases.
  if (scratch.scene != &scene || scratch.trees.size() != canvases.size()) return false;
  for (size_t i = 0; i < canvases.size(); ++i)
    if (scratch.trees[i].canvas != canvases[i] || scratch.trees[i].version != canvases[i]->gameObject().root().treeVersion())
      return false;
  // The sorting order is a plain public field, so writing it moves no tree version and it has to
  // be compared by value.
  for (size_t i = 0; i < scratch.roots.size(); ++i)
    if (scratch.roots[i]->sortingOrder != scratch.sortingOrders[i]) return false;
  return true;
}

}  // namespace

const std::vector<Graphic*>& GraphicsInDrawOrder(const Scene& scene, GraphicsScratch& scratch) {
  if (StillValid(scene, scratch)) return scratch.graphics;
  std::vector<Canvas*>& roots = scratch.roots;
  roots.clear();
  scene.ForEachObjectOfType<Canvas>([&roots](Canvas* c) {
    if (c->enabled() && IsRootCanvas(*c)) roots.push_back(c);
  });
  // Insertion sort: stable like std::stable_sort, without its temporary buffer,
  // and a scene has only a handful of root canvases.
  for (size_t i = 1; i < roots.size(); ++i)
    for (size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j) std::swap(roots[j], roots[j - 1]);
  scratch.graphics.clear();
  for (Canvas* c : roots) CollectGraphics(c->gameObject(), scratch.graphics);
  // Taken after the sort, so that each entry lines up with the root at the same index.
  scratch.sortingOrders.clear();
  for (const Canvas* c : roots) scratch.sortingOrders.push_back(c->sortingOrder);
  scratch.trees.clear();
  for (const Component* c : scene.ComponentsOfType<Canvas>())
    scratch.trees.push_back({c, c->gameObject().root().treeVersion()});
  scratch.scene = &scene;
  ++scratch.stamp;
  return scratch.graphics;
}

}  // namespace engine
