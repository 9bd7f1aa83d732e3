// Scripted input and desktop keys on a headless runtime: commands reach the
// game as taps at their frame, clicks land on the named UI element's centre,
// keys tap where the mapping says.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "run/desktop_keys.h"
#include "run/game_session.h"
#include "app/input_script.h"
#include "app/script_player.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"

namespace {

// Records every touch that begins, with the frame it begins in.
class TouchLog : public engine::Behaviour {
  // Update() fills `began` from the input service and the buttons add to `clicks`, so a test can
  // tell a tap that reached the screen from one that also pressed a button.
  ENGINE_REFLECTED
 public:
  struct Entry {
    int frame;
    engine::Vec2 at;
  };
  std::vector<Entry> began;
  // One counter for both buttons: a test tells which was pressed from their active states or from
  // where the touch began.
  int clicks = 0;
  void Click() { ++clicks; }

 protected:
  void Update() override {
    // The service is dereferenced unchecked, so this behaviour needs a scene whose runtime
    // provides engine::Input.
    const auto& input = *scene().Service<engine::Input>();
    for (const engine::Touch& t : input.touches())
      if (t.phase == engine::TouchPhase::Began) began.push_back({static_cast<int>(scene().time().frameCount()), t.position});
  }
};

// The description is built once, on the first call, and each later call returns the same object.
const engine::TypeInfo& TouchLog::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<TouchLog>("TouchLog")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Click", &TouchLog::Click);
  return info;
}

// A 540 x 960 screen; buttons in canvas units of the 1080 x 1920 reference.
void BuildButtons(engine::Scene& scene) {
  // Created before the buttons, because each of them registers this object as its click listener.
  auto& log = scene.CreateObject("Log").AddComponent<TouchLog>();
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::UiRect(canvas);
  auto button = [&](const char* name, engine::Vec2 lowerLeft, bool active) {
    engine::SceneObject& o = scene.CreateObject(name, &canvas);
    auto& r = engine::UiRect(o);
    // With anchors and pivot all at the lower left corner, anchoredPosition is the button's own
    // lower left corner in the canvas.
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = lowerLeft;
    r.sizeDelta = {200, 100};
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>().onClick.AddListener(&log, &TouchLog::Click);
    o.SetActive(active);
  };
  // The canvas is drawn at half scale and screen y counts down from the top: the centre (880 +
  // 100, 1820 + 50) = (980, 1870) becomes (490, 935) from the bottom, and 960 - 935 = 25.
  button("PauseButton", {880, 1820}, true);  // top right: centre (490, 25) px
  button("ResumeButton", {440, 910}, false);  // middle: centre (270, 480) px
}

engine::RuntimeOptions Headless() {
  engine::RuntimeOptions options;
  options.headless = true;
  return options;
}

// The runtime is declared before the session that refers to it, so it is built first and destroyed
// last.
struct Harness {
  engine::Runtime runtime{Headless()};
  GameSession session{runtime, BuildButtons};
  TouchLog& log() { return *runtime.scene().FindObjectOfType<TouchLog>(); }
  /// Active or not.
  engine::SceneObject& Object(std::string_view name) {
    for (engine::SceneObject* o : runtime.scene().AllObjects())
      if (o->name() == name) return *o;
    // Throwing lets Object() return a plain reference; a mistyped name fails the test instead of
    // handing back null.
    throw std::runtime_error("no object " + std::string(name));
  }

  // Parses the script, makes a ScriptPlayer the session's driver and runs the frames. `frames`
  // must reach past the last command's frame. A script that does not parse fails the assertion,
  // which leaves only this function: the calling test goes on.
  void Play(const std::string& script, int frames) {
    auto parsed = ParseInputScript(script);
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed)) << std::get<std::string>(parsed);
    session.SetDriver(std::make_unique<ScriptPlayer>(std::get<std::vector<ScriptCommand>>(parsed),
                                                     runtime.scene(), runtime.screen(), session.taps()));
    session.RunHeadless(frames, 1.0f / 60);
  }
};

TEST(ScriptPlaybackTest, TapsBeginAtTheirFrameAndTapsOfOneFrameAllBegin) {
  Harness h;
  h.Play("3 tap 10 20\n3 tap 500 900\n6 tap 7.5 8\n", 8);
  const auto& began = h.log().began;
  ASSERT_EQ(began.size(), 3u);
  EXPECT_EQ(began[0].frame, 3);
  EXPECT_EQ(began[0].at, (engine::Vec2{10, 20}));
  EXPECT_EQ(began[1].frame, 3);
  EXPECT_EQ(began[1].at, (engine::Vec2{500, 900}));
  EXPECT_EQ(began[2].frame, 6);
  EXPECT_EQ(began[2].at, (engine::Vec2{7.5f, 8}));
}

TEST(ScriptPlaybackTest, ClickPressesTheActiveElementsCentreAndAMissingNameIsOneErrorLine) {
  Harness h;
  // In place before the script runs, so that the errors logged during playback are counted.
  engine::Log::Capture capture;
  h.Play("2 click PauseButton\n4 click ResumeButton\n5 click Nowhere\n7 click PauseButton\n", 10);
  // The clicks of frames 2 and 7 count. The two failed commands between them log one error each
  // and do not stop the script.
  EXPECT_EQ(h.log().clicks, 2);
  ASSERT_FALSE(h.log().began.empty());
  EXPECT_EQ(h.log().began[0].at, (engine::Vec2{490, 25}));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "'ResumeButton'"), 1u);  // inactive
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "'Nowhere'"), 1u);
}

TEST(ScriptPlaybackTest, KeysTapTheScreenHalvesAndEscapeThePauseOrResumeButton) {
  Harness h;
  engine::Scene& scene = h.runtime.scene();
  const engine::Screen& screen = h.runtime.screen();
  // On the 540 x 960 screen a key taps the middle of its half: x is 540 / 4 = 135 or 3 * 135 =
  // 405, y is 960 / 2 = 480. Escape gives the pause button's centre, as the resume button starts
  // inactive.
  const struct {
    engine::Key key;
    engine::Vec2 at;
  } halves[] = {{engine::Key::Left, {135, 480}},  {engine::Key::A, {135, 480}},
                {engine::Key::Right, {405, 480}}, {engine::Key::D, {405, 480}},
                {engine::Key::Space, {405, 480}}, {engine::Key::Escape, {490, 25}}};
  for (const auto& c : halves) {
    auto at = KeyTap(scene, screen, c.key);
    ASSERT_TRUE(at) << static_cast<int>(c.key);
    EXPECT_EQ(*at, c.at) << static_cast<int>(c.key);
  }
  // A key without a mapping gives an empty result, not a default position.
  EXPECT_FALSE(KeyTap(scene, screen, engine::Key::W));

  h.Object("ResumeButton").SetActive(true);  // paused, the pause button still up beneath
  EXPECT_EQ(KeyTap(scene, screen, engine::Key::Escape), (engine::Vec2{270, 480}));
  h.Object("PauseButton").SetActive(false);
  EXPECT_EQ(KeyTap(scene, screen, engine::Key::Escape), (engine::Vec2{270, 480}));
  // The same key through the whole path of script, tap and button. Only the resume button is
  // active, so the one click is its own.
  h.Play("2 key Escape\n", 4);
  EXPECT_EQ(h.log().clicks, 1);
  h.Object("ResumeButton").SetActive(false);
  EXPECT_FALSE(KeyTap(scene, screen, engine::Key::Escape));
}

TEST(ScriptPlaybackTest, AKeyFromTheWindowBecomesATapInTheNextFrame) {
  Harness h;
  // Pressed and released before any frame runs: the release must not swallow the press, and the
  // tap still begins in frame 2.
  h.runtime.input().KeyDown(engine::Key::Right);
  h.runtime.input().KeyUp(engine::Key::Right);
  h.session.RunHeadless(3, 1.0f / 60);
  ASSERT_EQ(h.log().began.size(), 1u);
  EXPECT_EQ(h.log().began[0].frame, 2);
  EXPECT_EQ(h.log().began[0].at, (engine::Vec2{405, 480}));
}

TEST(ScriptPlaybackTest, WhileATextFieldIsEditedKeysAndTypedTextAreTheFields) {
  Harness h;
  engine::SceneObject& canvas = h.Object("Canvas");
  engine::SceneObject& fieldObject = h.runtime.scene().CreateObject("NameField", &canvas);
  engine::UiRect(fieldObject);
  fieldObject.AddComponent<engine::Image>();
  auto& field = fieldObject.AddComponent<engine::InputField>();
  h.session.RunHeadless(1, 1.0f / 60);
  field.ActivateInputField();
  // The text after "type" keeps its leading space, giving " Ann e". The Space key adds no
  // character of its own, Backspace takes the "e", Right changes nothing and "x" makes " Ann x".
  h.Play("2 type  Ann e\n3 key Space\n3 key Backspace\n5 key Right\n6 type x\n7 key Enter\n", 9);
  EXPECT_EQ(field.text(), " Ann x");
  EXPECT_TRUE(h.log().began.empty()) << "Space and Right tapped the screen while typing";
  EXPECT_FALSE(field.isEditing()) << "Enter ends the edit";
}

TEST(ScriptPlaybackTest, LosingTheFocusTapsPauseOnceAndOnlyWhilePlaying) {
  Harness h;
  engine::Application& app = h.runtime.application();
  // Three frames without focus, so that a tap repeated in each frame would show in the counts,
  // then one frame with it back.
  const auto loseFocus = [&] {
    app.SetFocused(false);
    h.session.RunHeadless(3, 1.0f / 60);
    app.SetFocused(true);
    h.session.RunHeadless(1, 1.0f / 60);
  };
  loseFocus();
  // Stops the test here if nothing was pressed, before the first touch is read.
  ASSERT_EQ(h.log().clicks, 1);
  EXPECT_EQ(h.log().began.at(0).at, (engine::Vec2{490, 25}));  // the pause button, tapped once

  h.Object("ResumeButton").SetActive(true);  // paused already: nothing resumes
  loseFocus();
  h.Object("ResumeButton").SetActive(false);
  h.Object("PauseButton").SetActive(false);  // off play
  loseFocus();
  // Both counts are unchanged since the first loss: the later two made no touch at all, not merely
  // one that missed the buttons.
  EXPECT_EQ(h.log().clicks, 1);
  EXPECT_EQ(h.log().began.size(), 1u);

  // A page hidden and shown again while no frame ran still pauses.
  h.Object("PauseButton").SetActive(true);
  // Focus is already back when the next frame runs, so the loss has to be remembered until then,
  // not read from the current state.
  app.SetFocused(false);
  app.SetFocused(true);
  h.session.RunHeadless(3, 1.0f / 60);
  EXPECT_EQ(h.log().clicks, 2);
}

}  // namespace
