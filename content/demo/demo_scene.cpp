/*
 * Builds a complete scene in code: first the world with its camera, sprites, title and particles,
 * then a canvas with a button and a counter. Small behaviours defined here drive what moves or
 * reacts, and their type descriptions let a listener reach an operation by its name. One drawn
 * picture serves several objects, which differ by tint, scale and rotation. The two halves share
 * only the scene and do not refer to each other's objects.
 */
#include "content/demo/demo_scene.h"

#include <cmath>
#include <string>

#include "content/demo/demo_art.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace demo {
namespace {

using namespace engine;

/// Turns its object at a steady rate.
class Spinner : public Behaviour {
  ENGINE_REFLECTED
 public:
  float degreesPerSecond = 45;

 protected:
  void Update() override {
    Vec3 e = transform().localEulerAngles();
    // Scaling by the frame time keeps the rate the same at any frame rate: at 60 frames a second,
    // 45 degrees a second is a step of 0.75 degrees.
    e.z += degreesPerSecond * scene().time().deltaTime();
    transform().SetLocalEulerAngles(e);
  }
};

/// Moves its object round a circle.
class Orbit : public Behaviour {
  ENGINE_REFLECTED
 public:
  Vec2 centre;
  float radius = 1;
  float turnsPerSecond = 0.3f;

 protected:
  void Update() override {
    // The angle comes from the scene's total time, not from a running sum, so uneven frames add no
    // drift. The position is absolute and replaces whatever was set before. At 0.3 turns a second
    // a round takes about 3.3 seconds.
    const float a = static_cast<float>(scene().time().time()) * turnsPerSecond * 2 * kPi;
    transform().SetPosition({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0});
  }
};

/// Counts the button's taps into a text, and shows the frame number as an
/// immediate-mode label.
class TapCounter : public Behaviour {
  ENGINE_REFLECTED
 public:
  Ref<Text> label;
  int taps = 0;
  void Tap() {
    // The count goes up even when there is no label; only the text is then left alone.
    ++taps;
    if (Text* t = label.Get()) t->text = "Taps: " + std::to_string(taps);
  }

 protected:
  void OnGui() override {
    GuiStyle style;
    style.fontSize = 14;
    style.color = Color::Rgba8(200, 210, 230);
    GuiLabel({8, 6, 200, 20}, "frame " + std::to_string(scene().time().frameCount()), style);
  }
};

// The description is made on the first call and kept for the rest of the program, so the returned
// reference stays valid. The other two types follow the same pattern.
const TypeInfo& Spinner::Type() {
  static const TypeInfo info = TypeInfo::Describe<Spinner>("demo.Spinner").Base(Behaviour::Type());
  return info;
}
const TypeInfo& Orbit::Type() {
  static const TypeInfo info = TypeInfo::Describe<Orbit>("demo.Orbit").Base(Behaviour::Type());
  return info;
}
const TypeInfo& TapCounter::Type() {
  // `Tap` has to be registered here because the button's listener names it by string; the two
  // spellings must stay the same.
  static const TypeInfo info =
      TypeInfo::Describe<TapCounter>("demo.TapCounter").Base(Behaviour::Type()).Operation("Tap", &TapCounter::Tap);
  return info;
}

// Returns the renderer, so that a caller can set its sorting or reach the object to add more
// components. The rotation is about z only, and a negative scale mirrors the sprite.
SpriteRenderer& AddSprite(Scene& scene, const std::string& name, const std::shared_ptr<Sprite>& sprite, Vec3 position,
                          float degrees = 0, Vec2 scale = {1, 1}, Color color = Color::White()) {
  SceneObject& o = scene.CreateObject(name);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles({0, 0, degrees});
  o.transform().SetLocalScale({scale.x, scale.y, 1});
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sprite = sprite;
  r.color = color;
  return r;
}

ParticleSystem& AddFountain(Scene& scene, Vec3 position, Color from, Color to) {
  SceneObject& o = scene.CreateObject("Fountain");
  o.transform().SetLocalPosition(position);
  auto& p = o.AddComponent<ParticleSystem>();
  p.simulationSpace = ParticleSystem::SimulationSpace::World;
  // At 60 a second with lives of 1.2 to 1.8 seconds, the steady stream settles at some 72 to 108
  // particles. The burst of 40 at the start keeps the fountain from beginning thin.
  p.rateOverTime = 60;
  p.bursts = {{0, 40}};
  p.startLifetime = {1.2f, 1.8f};
  p.startSpeed = {3.0f, 4.2f};
  p.startSize = {0.12f, 0.26f};
  p.shapeAngle = 14;
  p.gravityModifier = 0.35f;
  p.startColor = from;
  // Goes from white to `to` by 60 % of the life, then only the alpha changes, so the particle
  // fades out without shifting its hue.
  p.colorOverLifetime.keys = {{0, Color::White()}, {0.6f, to}, {1, to.WithAlpha(0)}};
  p.endSizeFactor = 0.4f;
  p.sortingOrder = 5;
  return p;
}

void BuildWorld(Scene& scene) {
  SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 5;
  camera.backgroundColor = Color::Rgba8(18, 20, 32);

  // 256 pixels at 25.6 to the unit make 10 units, just the height of the view, which is twice the
  // orthographic size. The four-pixel width is only 0.16 units, so it is stretched 40 times to
  // 6.25.
  auto sky = Sprite::Whole(DrawGradient(256, Color::Rgba8(34, 44, 86), Color::Rgba8(14, 16, 28)), 25.6f);
  AddSprite(scene, "Sky", sky, {0, 0, 0}, 0, {40, 1}).sortingLayerName = "Background";

  auto orb = Sprite::Whole(DrawOrb(128), 128, "orb");
  AddSprite(scene, "Red orb", orb, {-1.8f, 2.2f, 0}, 0, {1.2f, 1.2f}, Color::Rgba8(235, 70, 70));
  AddSprite(scene, "Amber orb", orb, {0, 2.2f, 0}, 0, {1.2f, 1.2f}, Color::Rgba8(250, 180, 50));
  AddSprite(scene, "Blue orb", orb, {1.8f, 2.2f, 0}, 0, {1.2f, 1.2f}, Color::Rgba8(70, 140, 250));
  // Overlaps the red and amber orbs, and the higher sorting order draws it over them, so that its
  // half transparency can be seen.
  AddSprite(scene, "Ghost orb", orb, {-0.9f, 1.6f, 0}, 0, {1.0f, 1.0f}, Color::Rgba8(80, 230, 120, 128)).sortingOrder = 1;

  auto tile = Sprite::Whole(DrawTile(128, Color::Rgba8(120, 220, 200), Color::Rgba8(30, 120, 130)), 128, "tile");
  AddSprite(scene, "Spinning tile", tile, {-1.7f, 0.4f, 0}, 30).gameObject().AddComponent<Spinner>();
  AddSprite(scene, "Tile", tile, {0, 0.4f, 0});
  AddSprite(scene, "Tinted tile", tile, {1.7f, 0.4f, 0}, -15, {1, 1}, Color::Rgba8(200, 140, 255));

  auto arrow = Sprite::Whole(DrawArrow(160, 96, Color::Rgba8(255, 210, 90)), 128, "arrow");
  AddSprite(scene, "Arrow", arrow, {-1.7f, -1.1f, 0});
  AddSprite(scene, "Arrow flipped x", arrow, {0, -1.1f, 0}, 0, {-1, 1});
  AddSprite(scene, "Arrow flipped x and y", arrow, {1.7f, -1.1f, 0}, 0, {-1, -1}, Color::Rgba8(255, 140, 90));

  SceneObject& title = scene.CreateObject("Title");
  title.transform().SetLocalPosition({0, 3.9f, 0});
  auto& text = title.AddComponent<TextMesh>();
  text.text = "Lanecutter";
  text.font = "DejaVuSans-Bold";
  text.fontSize = 64;
  text.characterSize = 0.11f;
  text.color = Color::Rgba8(255, 240, 200);
  // The title's sorting layer is set on the mesh renderer, not on the text mesh that holds the
  // lettering.
  title.AddComponent<MeshRenderer>().sortingLayerName = "UI";

  // A ball going round with a trail: world-space particles left behind it.
  auto& ball = AddSprite(scene, "Orbiting ball", orb, {0, -2.4f, 0}, 0, {0.45f, 0.45f}, Color::Rgba8(255, 120, 200));
  // One above the trail's order of 5, so the ball covers the particles it has just left.
  ball.sortingOrder = 6;
  auto& orbit = ball.gameObject().AddComponent<Orbit>();
  orbit.centre = {0, -2.4f};
  orbit.radius = 0.9f;
  auto& trail = ball.gameObject().AddComponent<ParticleSystem>();
  trail.simulationSpace = ParticleSystem::SimulationSpace::World;
  // Particles come from movement alone. The ball covers about 1.7 units a second (2 pi x 0.9 x
  // 0.3), which at 40 a unit makes some 68 particles a second, with about 34 alive at once.
  trail.rateOverTime = 0;
  trail.rateOverDistance = 40;
  trail.startSpeed = 0;
  trail.startLifetime = 0.5f;
  trail.startSize = 0.3f;
  trail.startColor = Color::Rgba8(255, 120, 200);
  trail.colorOverLifetime.keys = {{0, Color::White().WithAlpha(0.8f)}, {1, Color::White().WithAlpha(0)}};
  trail.endSizeFactor = 0.2f;
  trail.sortingOrder = 5;

  AddFountain(scene, {-2.0f, -3.4f, 0}, Color::Rgba8(255, 230, 120), Color::Rgba8(255, 80, 40));
  AddFountain(scene, {2.0f, -3.4f, 0}, Color::Rgba8(140, 230, 255), Color::Rgba8(90, 60, 255));
}

void BuildUi(Scene& scene) {
  SceneObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  UiRect(canvasObject);

  SceneObject& counter = scene.CreateObject("Tap count", &canvasObject);
  auto& counterRect = UiRect(counter);
  // With both anchors on one point, `sizeDelta` is the full size and the position is an offset
  // from that point. The button below uses the same anchor, so the two keep their spacing when the
  // canvas changes size.
  counterRect.anchorMin = counterRect.anchorMax = {0.5f, 0};
  counterRect.anchoredPosition = {0, 390};
  counterRect.sizeDelta = {600, 70};
  auto& counterText = counter.AddComponent<Text>();
  counterText.text = "Taps: 0";
  counterText.fontSize = 44;
  counterText.alignment = TextAnchor::MiddleCenter;
  counterText.color = Color::Rgba8(220, 225, 240);
  counterText.raycastTarget = false;

  SceneObject& buttonObject = scene.CreateObject("Button", &canvasObject);
  auto& buttonRect = UiRect(buttonObject);
  buttonRect.anchorMin = buttonRect.anchorMax = {0.5f, 0};
  buttonRect.anchoredPosition = {0, 230};
  buttonRect.sizeDelta = {520, 150};
  auto& image = buttonObject.AddComponent<Image>();
  // Drawn at half the size of the 520 by 150 rectangle, in the same proportions, so the rounded
  // corners are enlarged but not distorted.
  image.sprite = Sprite::Whole(DrawButton(260, 75, Color::Rgba8(230, 90, 60)), 100, "button");
  auto& button = buttonObject.AddComponent<Button>();

  SceneObject& caption = scene.CreateObject("Caption", &buttonObject);
  UiRect(caption).Stretch();
  auto& captionText = caption.AddComponent<Text>();
  captionText.text = "Tap me";
  captionText.font = "DejaVuSans-Bold";
  captionText.fontSize = 56;
  captionText.alignment = TextAnchor::MiddleCenter;
  // The caption is stretched over the whole button, so it is kept out of hit tests and the tap
  // lands on the image beneath.
  captionText.raycastTarget = false;

  auto& tapCounter = canvasObject.AddComponent<TapCounter>();
  // The counter sits on the canvas object rather than on the button, so both the label and the
  // listener have to be connected by hand, after the text and the button exist.
  tapCounter.label = &counterText;
  button.onClick.AddListener(&tapCounter, "Tap");
}

}  // namespace

void BuildDemoScene(Scene& scene) {
  BuildWorld(scene);
  BuildUi(scene);
}

}  // namespace demo
