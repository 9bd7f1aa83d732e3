/*
 * Checks the list of callbacks that engine objects register with and that Invoke calls in turn.
 * Listeners write their object's name and the method into one shared vector, so each test compares
 * the exact calls and their order. Covered are repeated registration, changes made during a
 * dispatch, destroyed and inactive receivers, registration by operation name, and copies.
 */
#include "engine/core/callback_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "tests/support/test_scene.h"

namespace {

// Shared by the tests in this file, so SetUp empties it before each one; tests that dispatch
// several times also clear it in between.
std::vector<std::string> calls;

class Listener : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  engine::CallbackList<>* list = nullptr;
  void A() { calls.push_back(gameObject().name() + ".A"); }
  void B() { calls.push_back(gameObject().name() + ".B"); }
  // Changes the list while it is being dispatched, as AddB does; each logs first and then edits.
  void RemoveSelf() {
    calls.push_back(gameObject().name() + ".RemoveSelf");
    list->RemoveListener(this, &Listener::RemoveSelf);
  }
  void AddB() {
    calls.push_back(gameObject().name() + ".AddB");
    list->AddListener(this, &Listener::B);
  }
  void Take(int v) { calls.push_back(gameObject().name() + ".Take" + std::to_string(v)); }
};

// Only A is registered as an operation, so it is the one method that can be added by name; the
// others need a member pointer.
const engine::TypeInfo& Listener::Type() {
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<Listener>("Listener").Base(engine::Behaviour::Type()).Operation("A", &Listener::A);
  return info;
}

struct CallbackListTest : ::testing::Test {
  testing_support::TestScene t;
  engine::CallbackList<> list;
  Listener& Make(const char* name) {
    auto& l = t.scene.CreateObject(name).AddComponent<Listener>();
    // A raw pointer to the fixture's list, needed by the methods that change the list from inside
    // a call.
    l.list = &list;
    return l;
  }
  void SetUp() override { calls.clear(); }
};

TEST_F(CallbackListTest, CallsInOrderOncePerRegistrationAndRemovesAllEqual) {
  Listener& x = Make("x");
  Listener& y = Make("y");
  list.AddListener(&x, &Listener::A);
  list.AddListener(&y, &Listener::A);
  list.AddListener(&x, &Listener::A);
  list.AddListener(&x, &Listener::B);
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "y.A", "x.A", "x.B"}));

  calls.clear();
  list.RemoveListener(&x, &Listener::A);  // both registrations of x.A; not y.A, not x.B
  list.RemoveListener(&y, &Listener::B);  // not in the list: nothing happens
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"y.A", "x.B"}));
}

TEST_F(CallbackListTest, DispatchWalksTheListAsItStoodWhenItBegan) {
  Listener& x = Make("x");
  Listener& y = Make("y");
  list.AddListener(&x, &Listener::RemoveSelf);
  list.AddListener(&y, &Listener::AddB);
  // The B that y adds here must wait for the next dispatch, and x's removal must not make the walk
  // skip y.
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"x.RemoveSelf", "y.AddB"}));
  calls.clear();
  list.Invoke();  // x removed itself; y's added B now runs
  EXPECT_EQ(calls, (std::vector<std::string>{"y.AddB", "y.B"}));
  calls.clear();
  list.Invoke();  // the list copied in this dispatch reuses the one the first dispatch let go
  // The second dispatch added another y.B, so it runs twice now; the one added in this dispatch
  // waits again.
  EXPECT_EQ(calls, (std::vector<std::string>{"y.AddB", "y.B", "y.B"}));
}

TEST_F(CallbackListTest, SkipsDestroyedReceiversButKeepsThem) {
  Listener& x = Make("x");
  Listener& y = Make("y");
  list.AddListener(&x, &Listener::A);
  list.AddListener(&y, &Listener::A);
  t.scene.Destroy(x.gameObject());
  // Lets the destruction take effect; x must not be used after this.
  t.Run(1);
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"y.A"}));
  // The dead receiver's entry still counts, so Count tells registrations, not how many calls
  // Invoke will make.
  EXPECT_EQ(list.Count(), 2u);
}

TEST_F(CallbackListTest, InactiveReceiversAreStillCalled) {
  Listener& x = Make("x");
  list.AddListener(&x, &Listener::A);
  x.gameObject().SetActive(false);
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"x.A"}));
}

TEST_F(CallbackListTest, ListenersByOperationNameAndWithArguments) {
  Listener& x = Make("x");
  EXPECT_TRUE(list.AddListener(&x, "A"));
  // An unknown operation name is refused with false, and nothing is added.
  EXPECT_FALSE(list.AddListener(&x, "Missing"));
  list.Invoke();
  list.RemoveListener(&x, "A");
  // Adds no call, because the removal by name took out the entry added by name; x.A is therefore
  // expected once.
  list.Invoke();

  engine::CallbackList<int> withArg;
  withArg.AddListener(&x, &Listener::Take);
  withArg.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "x.Take7"}));
}

}  // namespace

namespace {

TEST_F(CallbackListTest, CopiesOfAListStayIndependent) {
  Listener& x = Make("x");
  list.AddListener(&x, &Listener::A);
  engine::CallbackList<> copy = list;  // records holding callback lists are copied
  copy.AddListener(&x, &Listener::B);
  // Removing from the original must not reach the copy, which still holds A from before and B
  // added to it alone.
  list.RemoveListener(&x, &Listener::A);
  list.Invoke();
  copy.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "x.B"}));
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(copy.Count(), 2u);
}

}  // namespace
