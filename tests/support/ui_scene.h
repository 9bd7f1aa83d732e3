// A test scene with a screen, input and the UI event system (no drawing),
// and helpers to make UI elements and tap them.
#pragma once

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_scene.h"

namespace testing_support {

struct UiScene : TestScene {
  engine::Screen screen{1080, 1920};
  engine::Input input;
  engine::EventSystem events{scene, input};

  UiScene() {
    scene.Provide<engine::Screen>(&screen);
    scene.Provide<engine::Input>(&input);
    scene.Provide<engine::EventSystem>(&events);
    scene.AddSystem(input);
    scene.AddSystem(events);
  }

  engine::SceneObject& MakeCanvas() {
    engine::SceneObject& o = scene.CreateObject("Canvas");
    o.AddComponent<engine::Canvas>();
    engine::UiRect(o);
    return o;
  }
  /// An element with an image, at `rect` (canvas units: x, y of the lower-left corner).
  engine::SceneObject& MakeImage(const char* name, engine::SceneObject& parent, engine::Rect rect) {
    engine::SceneObject& o = scene.CreateObject(name, &parent);
    auto& r = engine::UiRect(o);
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.anchoredPosition = {rect.x, rect.y};
    r.sizeDelta = {rect.width, rect.height};
    o.AddComponent<engine::Image>();
    return o;
  }
  /// Presses at a point in pixels for one frame and releases in the next.
  void Tap(engine::Vec2 pixels) {
    input.PointerDown(1, pixels);
    input.PointerUp(1, pixels);
    Run(2);
  }
};

}  // namespace testing_support
