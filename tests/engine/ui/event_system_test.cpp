/*
 * Drives the UI event system through a simulated scene and checks which objects hear of pointer,
 * key and text input, and in what order. A test queues raw input on ui.input and then runs frames;
 * the events reach components that append to a shared log, bump a counter or change the selection,
 * which the test then reads. Queued input acts only when a frame runs, so the order of queuing and
 * running decides what an expectation sees. The last test uses the same scene helper to compare
 * fades on scaled and real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/press_guard.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/support/ui_scene.h"

namespace {

using namespace engine;

/// Writes every pointer event it gets into a shared log, with its name.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
  ENGINE_REFLECTED
 public:
  // Not owned, and dereferenced by the handlers without a check, so it must be set before an event
  // can arrive; Events::Record does so right after adding the component.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void OnPointerDown(PointerEventData&) override { log->push_back(tag + ":down"); }
  void OnPointerUp(PointerEventData&) override { log->push_back(tag + ":up"); }
  void OnPointerClick(PointerEventData&) override { log->push_back(tag + ":click"); }
  void OnPointerEnter(PointerEventData&) override { log->push_back(tag + ":enter"); }
  void OnPointerExit(PointerEventData&) override { log->push_back(tag + ":exit"); }
};

const TypeInfo& Recorder::Type() {
  static const TypeInfo info = TypeInfo::Describe<Recorder>("Recorder").Base(Behaviour::Type());
  return info;
}

/// Reads the selected element in its Update, as the game's input does.
class SelectionWatcher : public Behaviour {
  ENGINE_REFLECTED
 public:
  std::vector<SceneObject*> seen;

 protected:
  // Null is stored as well, so seen gains one entry per Update and its index tells the frame in
  // which the selection was read.
  void Update() override { seen.push_back(EventSystem::current()->currentSelectedGameObject()); }
};

const TypeInfo& SelectionWatcher::Type() {
  static const TypeInfo info = TypeInfo::Describe<SelectionWatcher>("SelectionWatcher").Base(Behaviour::Type());
  return info;
}

class ClickCounter : public Behaviour {
  ENGINE_REFLECTED
 public:
  int clicks = 0;
  void Count() { ++clicks; }
};

const TypeInfo& ClickCounter::Type() {
  // Count is registered under a string, and the button test binds its listener by that same
  // string, so the two have to change together.
  static const TypeInfo info =
      TypeInfo::Describe<ClickCounter>("ClickCounter").Base(Behaviour::Type()).Operation("Count", &ClickCounter::Count);
  return info;
}

struct Events : ::testing::Test {
  testing_support::UiScene ui;
  SceneObject& canvas = ui.MakeCanvas();
  std::vector<std::string> log;

  Recorder& Record(SceneObject& o, std::string tag) {
    auto& r = o.AddComponent<Recorder>();
    r.log = &log;
    r.tag = std::move(tag);
    return r;
  }
};

TEST_F(Events, SelectionIsSetOnSelectablesAndClearedByADownElsewhere) {
  SceneObject& buttonObject = ui.MakeImage("button", canvas, {100, 100, 200, 100});
  auto& button = buttonObject.AddComponent<Button>();
  SceneObject& label = ui.MakeImage("label", buttonObject, {10, 10, 50, 50});  // a child: bubbles to the button
  SceneObject& plain = ui.MakeImage("plain", canvas, {600, 100, 200, 100});
  ui.Run(1);

  // Screen y counts from the top: canvas y 100..200 is pixels 1720..1820.
  ui.Tap({150, 1750});
  // Pixel y 1750 is canvas y 1920 - 1750 = 170, above the label's 110..160, so this tap hit the
  // button's own image.
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &buttonObject);
  ui.Tap({700, 1750});
  EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr);
  ui.Tap({130, 1790});  // on the child image
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &buttonObject);
  ui.Tap({10, 10});  // on nothing at all
  EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr);
  button.SetInteractable(false);
  ui.Tap({150, 1750});
  EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr);
  (void)label;
  (void)plain;
}

TEST_F(Events, TheSelectionIsVisibleToUpdatesInTheFrameOfTheTap) {
  SceneObject& buttonObject = ui.MakeImage("button", canvas, {100, 100, 200, 100});
  buttonObject.AddComponent<Button>();
  auto& watcher = ui.scene.CreateObject("watcher").AddComponent<SelectionWatcher>();
  ui.Run(1);
  ui.input.PointerDown(1, {150, 1750});
  // The press is queued between the two frames, so the second Update can see the button only if
  // events are dispatched before updates within a frame.
  ui.Run(1);
  ASSERT_EQ(watcher.seen.size(), 2u);
  EXPECT_EQ(watcher.seen[0], nullptr);
  EXPECT_EQ(watcher.seen[1], &buttonObject);
}

TEST_F(Events, HandlersGetDownUpClickInOrderOnTheTopMostTargetAndBubble) {
  SceneObject& back = ui.MakeImage("back", canvas, {0, 0, 500, 500});
  SceneObject& front = ui.MakeImage("front", canvas, {100, 100, 100, 100});  // later sibling: on top
  SceneObject& inner = ui.MakeImage("inner", front, {0, 0, 50, 50});          // no handler: bubbles to front
  Record(back, "back");
  Record(front, "front");
  Record(front, "front2");
  ui.Run(1);

  ui.input.PointerDown(1, {120, 1800});  // inside inner, inside front
  ui.Run(1);
  ui.input.PointerUp(1, {120, 1800});
  ui.Run(1);
  // Both recorders on front hear one kind of event, in the order they were added, before the next
  // kind is sent. Bubbling goes from inner to its parent and stops there; back also lies under the
  // point but is no ancestor, so it hears nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"front:enter", "front2:enter", "front:down", "front2:down", "front:up",
                                           "front2:up", "front:click", "front2:click"}));

  // Released over another target: up goes to the pressed one, no click; the exit comes with the move.
  log.clear();
  ui.input.PointerDown(1, {120, 1800});
  ui.Run(1);
  // Move and up are handled after one another in the coming frame. x 400 is outside front
  // (100..200) but inside back (0..500): the hover changes first, then the up still goes to front,
  // which took the down. No enter opens this log because the pointer was already over front.
  ui.input.PointerMove(1, {400, 1800});
  ui.input.PointerUp(1, {400, 1800});
  ui.Run(2);
  EXPECT_EQ(log, (std::vector<std::string>{"front:down", "front2:down", "front:exit", "front2:exit", "back:enter",
                                           "front:up", "front2:up"}));

  // A disabled handler is passed over; a non-raycast graphic is not hit.
  log.clear();
  front.GetComponents<Recorder>()[0]->SetEnabled(false);
  inner.GetComponent<Image>()->raycastTarget = false;
  front.GetComponent<Image>()->raycastTarget = false;
  // The hit now falls through to back. No back:enter is logged, because the release at x 400 had
  // already left the pointer hovering over back.
  ui.Tap({120, 1800});
  EXPECT_EQ(log, (std::vector<std::string>{"back:down", "back:up", "back:click"}));
}

// The hover hit test is kept while nothing it depends on moves; what a
// player can see change under a still mouse is tested again.
TEST_F(Events, HoverFollowsTheUiChangingUnderAStillPointer) {
  SceneObject& back = ui.MakeImage("back", canvas, {0, 0, 500, 500});
  SceneObject& front = ui.MakeImage("front", canvas, {100, 100, 100, 100});
  Record(back, "back");
  Record(front, "front");
  front.SetActive(false);
  ui.input.PointerHover({120, 1800});
  ui.Run(2);
  EXPECT_EQ(log, (std::vector<std::string>{"back:enter"}));

  log.clear();
  front.SetActive(true);  // appears under the pointer
  ui.Run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"back:exit", "front:enter"}));

  log.clear();
  // The position is a field written directly, with no call that could announce the change, so a
  // kept hit result has to be compared with the current values. front now covers x 400..500.
  UiRect(front).anchoredPosition.x += 300;  // slides away from it
  ui.Run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"front:exit", "back:enter"}));

  log.clear();
  front.GetComponent<Image>()->SetEnabled(false);
  // Moving under the pointer with its image off must change nothing: back keeps the hover until
  // the image is enabled again.
  UiRect(front).anchoredPosition.x -= 300;  // back, but drawing nothing
  ui.Run(1);
  EXPECT_TRUE(log.empty());
  front.GetComponent<Image>()->SetEnabled(true);
  ui.Run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"back:exit", "front:enter"}));
}

// The graphics in draw order are kept between frames; every kind of change
// to the UI's structure shows in the next list.
TEST_F(Events, GraphicsInDrawOrderFollowStructureAndSortingChanges) {
  SceneObject& a = ui.MakeImage("a", canvas, {0, 0, 10, 10});
  SceneObject& b = ui.MakeImage("b", canvas, {0, 0, 10, 10});
  SceneObject& second = ui.MakeCanvas();
  SceneObject& c = ui.MakeImage("c", second, {0, 0, 10, 10});
  GraphicsScratch scratch;
  auto names = [&] {
    std::string out;
    for (Graphic* g : GraphicsInDrawOrder(ui.scene, scratch)) out += g->gameObject().name();
    return out;
  };
  EXPECT_EQ(names(), "abc");
  b.SetAsFirstSibling();
  EXPECT_EQ(names(), "bac");
  // Lower sorting orders are drawn first, so c moves ahead of b and a although its canvas was made
  // later.
  second.GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(names(), "cba");
  a.SetActive(false);
  EXPECT_EQ(names(), "cb");
  c.GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(names(), "b");
  ui.MakeImage("d", canvas, {0, 0, 10, 10});
  EXPECT_EQ(names(), "bd");
  ui.scene.Destroy(b);
  ui.Run(1);
  EXPECT_EQ(names(), "d");
}

TEST_F(Events, ButtonClickInvokesItsListOnlyWhileInteractableAndTintsWhilePressed) {
  SceneObject& o = ui.MakeImage("button", canvas, {100, 100, 200, 100});
  auto& button = o.AddComponent<Button>();
  auto& counter = ui.scene.CreateObject("c").AddComponent<ClickCounter>();
  ASSERT_TRUE(button.onClick.AddListener(&counter, "Count"));
  ui.Run(1);
  auto& image = *o.GetComponent<Image>();
  ui.input.PointerDown(1, {150, 1750});
  ui.Run(1);
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(image.tint(), button.colors.pressedColor);
  ui.input.PointerUp(1, {150, 1750});
  ui.Run(1);
  EXPECT_EQ(counter.clicks, 1);
  // The pointer still rests on the button after the release, so the tint goes to the highlighted
  // colour.
  EXPECT_EQ(image.tint(), button.colors.highlightedColor);
  button.SetInteractable(false);
  EXPECT_EQ(image.tint(), button.colors.disabledColor);
  ui.Tap({150, 1750});
  EXPECT_EQ(counter.clicks, 1);
}

TEST_F(Events, ScrollAreaDragsItsContentWithinTheViewportAndCancelsTheClick) {
  SceneObject& view = ui.MakeImage("view", canvas, {0, 0, 400, 400});
  auto& scroll = view.AddComponent<ScrollRect>();
  SceneObject& contentObject = ui.scene.CreateObject("content", &view);
  auto& content = UiRect(contentObject);
  // The content hangs from the view's top edge with its pivot there, so anchoredPosition.y is the
  // distance scrolled up. Its width follows the view; its height of 1000 against the view's 400
  // leaves 1000 - 400 = 600 to scroll.
  content.anchorMin = {0, 1};
  content.anchorMax = {1, 1};
  content.pivot = {0.5f, 1};
  content.sizeDelta = {0, 1000};
  scroll.content = &content;
  SceneObject& row = ui.MakeImage("row", contentObject, {0, 900, 400, 100});
  row.AddComponent<Button>();
  auto& counter = ui.scene.CreateObject("c").AddComponent<ClickCounter>();
  row.GetComponent<Button>()->onClick.AddListener(&counter, "Count");
  ui.Run(1);

  // Drag up by 250 pixels: the content follows.
  ui.input.PointerDown(1, {200, 1600});
  ui.Run(1);
  ui.input.PointerMove(1, {200, 1350});
  ui.Run(1);
  ui.input.PointerUp(1, {200, 1350});
  ui.Run(1);
  EXPECT_NEAR(content.anchoredPosition.y, 250, 1e-3);
  // The row has followed the finger to pixels 1270..1370, so the release at 1350 is still within
  // its rectangle; the drag is what suppresses the click.
  EXPECT_EQ(counter.clicks, 0);
  // Further than the content reaches: it stops with its bottom on the viewport's.
  ui.input.PointerDown(1, {200, 1600});
  ui.Run(1);
  // 1500 pixels further up from 250 would give 1750, which is held at the limit of 600.
  ui.input.PointerMove(1, {200, 100});
  ui.input.PointerUp(1, {200, 100});
  ui.Run(2);
  EXPECT_NEAR(content.anchoredPosition.y, 600, 1e-3);
  // And back down past the top.
  scroll.ScrollBy({0, 5000});
  EXPECT_NEAR(content.anchoredPosition.y, 0, 1e-3);
}

TEST_F(Events, TextFieldTakesTypingWhileSelected) {
  SceneObject& o = ui.MakeImage("field", canvas, {0, 0, 400, 100});
  auto& field = o.AddComponent<InputField>();
  auto& text = ui.scene.CreateObject("text", &o).AddComponent<Text>();
  field.textComponent = &text;
  // The limit counts characters, not bytes: of the five characters typed below, one of them two
  // bytes long, four are kept in five bytes.
  field.characterLimit = 4;
  ui.Run(1);
  ui.input.TextInput("ignored");
  ui.Run(1);
  EXPECT_EQ(field.text(), "");
  ui.Tap({50, 1870});
  ui.input.TextInput("h\xC3\xa9llo");
  ui.Run(1);
  EXPECT_EQ(field.text(), "h\xC3\xa9ll");
  ui.input.KeyDown(Key::Backspace);
  ui.input.KeyUp(Key::Backspace);
  ui.Run(1);
  EXPECT_EQ(text.text, "h\xC3\xa9l|") << "the caret shows while editing";
  ui.input.KeyDown(Key::Backspace);
  // Both keys arrive in one frame: the backspace still edits the text, and Return then ends the
  // editing and clears the selection.
  ui.input.KeyDown(Key::Return);
  ui.Run(1);
  EXPECT_EQ(field.text(), "h\xC3\xa9");
  EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr);
}

// A panel's last-moment taps: only a press begun once the panel has been up
// for its settling time reaches the elements under it.
TEST_F(Events, APressGuardLetsThroughOnlyPressesBegunAfterThePanelSettled) {
  SceneObject& panel = ui.MakeImage("panel", canvas, {0, 0, 600, 600});
  panel.AddComponent<PressGuard>().settleSeconds = 0.5f;
  SceneObject& buttonObject = ui.MakeImage("button", panel, {100, 100, 200, 100});
  buttonObject.AddComponent<Button>();
  Record(buttonObject, "button");
  const auto clicks = [&] { return std::count(log.begin(), log.end(), "button:click"); };
  ui.Run(1);

  ui.Tap({150, 1750});
  EXPECT_EQ(log, (std::vector<std::string>{"button:enter"})) << "a refused press still hovers, and does nothing else";
  EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr);
  ui.input.PointerDown(1, {150, 1750});  // begun while settling, released after
  // The settling time has run out by the release, but the press began before that, and its
  // beginning is what decides.
  ui.RunSeconds(0.5f);
  ui.input.PointerUp(1, {150, 1750});
  ui.Run(1);
  EXPECT_EQ(clicks(), 0);

  ui.Tap({150, 1750});
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &buttonObject);

  // A finger held while the panel goes and comes back presses nothing of its new showing.
  ui.input.PointerDown(1, {150, 1750});
  ui.Run(1);
  panel.SetActive(false);
  ui.Run(1);
  panel.SetActive(true);
  // Longer than the 0.5 second settling time, so a new press would be accepted by now; the count
  // stays at 1 because this press began in the earlier showing.
  ui.RunSeconds(0.6f);
  ui.input.PointerUp(1, {150, 1750});
  ui.Run(1);
  EXPECT_EQ(clicks(), 1);
}

TEST(CrossFade, RealTimeFadesRunWhileTheTimeScaleIsZero) {
  testing_support::UiScene ui;
  SceneObject& canvas = ui.MakeCanvas();
  auto& real = *ui.MakeImage("real", canvas, {0, 0, 10, 10}).GetComponent<Image>();
  auto& scaled = *ui.MakeImage("scaled", canvas, {0, 0, 10, 10}).GetComponent<Image>();
  ui.Run(1);
  ui.scene.time().SetTimeScale(0);
  real.SetRenderedAlpha(0);
  // The last argument picks the clock: true fades in real time, false in scaled time, which stands
  // still here. Starting real at 0 gives its fade to 1 something to show.
  real.CrossFadeAlpha(1, 0.5f, true);
  scaled.CrossFadeAlpha(0, 0.5f, false);
  ui.RunSeconds(0.25f);
  EXPECT_NEAR(real.renderedAlpha(), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(scaled.renderedAlpha(), 1);
  ui.RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(real.renderedAlpha(), 1);
  EXPECT_FALSE(real.isFading());
  EXPECT_NEAR(real.drawColor().a, 1, 1e-6);
  ui.scene.time().SetTimeScale(1);
  // The zero time scale only held the scaled fade back; once time runs again it completes its full
  // 0.5 seconds.
  ui.RunSeconds(0.5f);
  EXPECT_NEAR(scaled.renderedAlpha(), 0, 1e-4);
  EXPECT_NEAR(scaled.drawColor().a, 0, 1e-4);
}

}  // namespace
