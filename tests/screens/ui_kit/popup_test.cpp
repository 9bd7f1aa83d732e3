/*
 * Drives popups through opening, closing and opening again, and checks the dimming backdrop that
 * each brings along. The fixture builds one canvas, a screen image on it and an animator
 * controller that the popups share. A test makes its popups switched off, opens them with
 * SetActive(true) and moves the scene on with Run or RunSeconds. Results are read from the
 * backdrop's image, the animator's current state and the child order under the screen. Several
 * tests change the time scale, because the backdrop's fade and the final switching off run on
 * different clocks.
 */
#include "screens/ui_kit/popup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "tests/support/ui_scene.h"

namespace {

using Kivo::UI::Popup;

struct Popups : ::testing::Test {
  // Must stay the first member: members initialise in declaration order, and canvas and screen are
  // made from it.
  testing_support::UiScene t;
  engine::SceneObject& canvas = t.MakeCanvas();
  engine::SceneObject& screen = t.MakeImage("Screen", canvas, {0, 0, 1080, 1920});
  std::shared_ptr<engine::AnimatorController> controller = std::make_shared<engine::AnimatorController>();

  Popups() {
    for (const char* state : {"Open", "Close", "Shake"}) {
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->length = 1;
      controller->State(state, clip);
    }
  }
  /// A popup under the screen, switched off, with an animator starting in "Open".
  Popup& MakePopup(const char* name) {
    engine::SceneObject& o = t.MakeImage(name, screen, {200, 600, 680, 700});
    // Switched off before Popup is added, so that the test's own SetActive(true) is what opens it.
    o.SetActive(false);
    o.AddComponent<engine::Animator>().runtimeAnimatorController = controller;
    return o.AddComponent<Popup>();
  }
  std::vector<std::string> ChildNames() const {
    std::vector<std::string> names;
    for (const engine::SceneObject* c : screen.children()) names.push_back(c->name());
    return names;
  }
  // Searches the whole scene and not just the screen's children, so a spare backdrop left under
  // another parent is counted too.
  size_t CountNamed(const std::string& name) const {
    auto all = t.scene.AllObjects();
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](auto* o) { return o->name() == name; }));
  }
  // Dereferences without a null check, so the popup needs to have its backdrop by now; the tests
  // open it first.
  static engine::Image& Backdrop(Popup& p) { return *p.backdrop()->GetComponent<engine::Image>(); }
  static std::string State(Popup& p) {
    return p.gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
  }
};

TEST_F(Popups, BackdropSitsBehindThePopupAndFadesInOverRealTime) {
  Popup& popup = MakePopup("Popup");
  popup.gameObject().SetActive(true);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Panel_Popup", "Popup"}));
  engine::Image& backdrop = Backdrop(popup);
  EXPECT_EQ(backdrop.renderedAlpha(), 0);
  EXPECT_EQ(backdrop.color, engine::Color::White());
  const engine::Texture& pixel = *backdrop.material.mainTexture;
  EXPECT_EQ(pixel.width() * pixel.height(), 1);
  // The dimming strength sits in the pixel's alpha while the image's colour stays white. The fade
  // is a separate factor from 0 to 1, so at 1 the screen is dimmed by exactly panelColor.a.
  EXPECT_EQ(pixel.GetPixel(0, 0).a, popup.panelColor.a);
  EXPECT_EQ(backdrop.sprite->texture.get(), &pixel);
  EXPECT_EQ(backdrop.rectTransform().size().y, engine::UiRect(canvas).size().y);

  t.scene.time().SetTimeScale(0);  // a paused game is dimmed all the same
  // Half the fade is done after 0.25 s, and at 0.55 s it has ended at exactly 1.
  t.RunSeconds(0.25f);
  EXPECT_NEAR(backdrop.renderedAlpha(), 0.5f, 0.05f);
  t.RunSeconds(0.3f);
  EXPECT_EQ(backdrop.renderedAlpha(), 1);
}

TEST_F(Popups, CloseFromOpenPlaysCloseAndSwitchesBothOffAfterTheDelay) {
  Popup& popup = MakePopup("Popup");
  popup.gameObject().SetActive(true);
  // Longer than the fade in, so closing starts from a full backdrop.
  t.RunSeconds(0.6f);
  popup.Close();
  EXPECT_EQ(State(popup), "Close");
  // The two waits bracket the delay: at 0.15 s the popup is still on, at 0.25 s both objects are
  // off.
  t.RunSeconds(0.15f);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  EXPECT_LT(Backdrop(popup).renderedAlpha(), 0.5f);
  t.RunSeconds(0.1f);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_FALSE(popup.backdrop()->activeSelf());
}

TEST_F(Popups, CloseOutsideOpenStillHidesAndWaitsForTimeToRun) {
  Popup& popup = MakePopup("Popup");
  popup.gameObject().SetActive(true);
  t.Run(1);
  // Close leaves the animator alone unless it is in "Open", so the state stays "Shake" below.
  popup.gameObject().GetComponent<engine::Animator>()->Play("Shake");
  t.scene.time().SetTimeScale(0);
  popup.Close();
  EXPECT_EQ(State(popup), "Shake");
  // The backdrop fades out in real time even at scale 0, but the switching off counts scaled time
  // and has not happened after a whole second.
  t.RunSeconds(1);
  EXPECT_EQ(Backdrop(popup).renderedAlpha(), 0);
  EXPECT_TRUE(popup.gameObject().activeSelf());
  t.scene.time().SetTimeScale(1);
  t.RunSeconds(0.25f);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  EXPECT_FALSE(popup.backdrop()->activeSelf());
}

TEST_F(Popups, OpeningAgainReusesTheBackdropInItsPlaceAndPlaysOpenFromItsStart) {
  Popup& popup = MakePopup("Popup");
  popup.gameObject().SetActive(true);
  engine::SceneObject* first = popup.backdrop();
  popup.Close();
  t.RunSeconds(0.3f);
  popup.gameObject().SetActive(true);
  EXPECT_EQ(State(popup), "Open");
  EXPECT_EQ(popup.gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_EQ(popup.backdrop(), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(Backdrop(popup).renderedAlpha(), 0);
  EXPECT_EQ(CountNamed("Panel_Popup"), 1u);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Panel_Popup", "Popup"}));
}

TEST_F(Popups, StackedPopupsEachKeepTheirBackdropDirectlyBehindInChildOrder) {
  Popup& a = MakePopup("A");
  Popup& b = MakePopup("B");
  // Opening B gives A, Panel_B, B. Opening A then has to insert Panel_A in front of A; a backdrop
  // added at the end would cover B.
  b.gameObject().SetActive(true);  // opened first, later in child order
  a.gameObject().SetActive(true);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Panel_A", "A", "Panel_B", "B"}));
  engine::GraphicsScratch scratch;
  const auto& order = engine::GraphicsInDrawOrder(t.scene, scratch);
  auto at = [&](engine::SceneObject& o) {
    return std::find(order.begin(), order.end(), o.GetComponent<engine::Image>()) - order.begin();
  };
  EXPECT_LT(at(a.gameObject()), at(*b.backdrop()));
  EXPECT_LT(at(*b.backdrop()), at(b.gameObject()));
}

}  // namespace
