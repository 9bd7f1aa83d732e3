// The lifecycle contract and the order of one frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/test_scene.h"

namespace {

// Shared by the behaviours in this file, which append to it as their hooks run. It is global, so
// entries would carry over from one test to the next if the fixture did not clear it in SetUp.
std::vector<std::string> journal;

class Probe : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  std::string id;
  explicit Probe(std::string name) : id(std::move(name)) {}
  void Awake() override { journal.push_back(id + ".Awake"); }
  void OnEnable() override { journal.push_back(id + ".OnEnable"); }
  void Start() override { journal.push_back(id + ".Start"); }
  void Update() override { journal.push_back(id + ".Update"); }
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(id + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
  void Tick() { journal.push_back(id + ".Tick"); }
};

const engine::TypeInfo& Probe::Type() {
  // Built once, on the first call, so Behaviour::Type() is asked for then and not during static
  // initialization, where the order between source files is not fixed.
  static const engine::TypeInfo info =
      engine::TypeInfo::Describe<Probe>("Probe").Base(engine::Behaviour::Type()).Operation("Tick", &Probe::Tick);
  return info;
}

struct LifecycleTest : ::testing::Test {
  testing_support::TestScene t;
  void SetUp() override { journal.clear(); }
  // Hands over the entries and leaves the journal empty, so an expectation on Take() covers just
  // what happened since the previous Take(). Calling it without using the result throws away
  // entries a test does not care about.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceThenStartBeforeFirstUpdate) {
  auto& obj = t.scene.CreateObject("o");
  obj.AddComponent<Probe>("a");
  // Both hooks have run inside AddComponent, before any frame.
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
  t.Run(2);
  // Start comes in the first of the two frames, ahead of its Update, and is not repeated in the
  // second.
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsUntilActivated) {
  auto& obj = t.scene.CreateObject("o");
  // Must come before AddComponent: on an active object the probe would wake inside that call.
  obj.SetActive(false);
  auto& probe = obj.AddComponent<Probe>("a");
  probe.SetEnabled(false);
  t.Run(1);
  EXPECT_TRUE(Take().empty());
  obj.SetActive(true);  // awake even though disabled; no OnEnable, no Start
  t.Run(1);
  EXPECT_EQ(Take(), (Journal{"a.Awake"}));
  // Start was still owed, because the probe had not yet been enabled on an active object. It now
  // runs in the next frame, before that frame's Update.
  probe.SetEnabled(true);
  t.Run(1);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SubtreeActivationFollowsParentThenChildOrder) {
  auto& root = t.scene.CreateObject("root");
  root.SetActive(false);
  auto& first = t.scene.CreateObject("first", &root);
  auto& second = t.scene.CreateObject("second", &root);
  auto& grandchild = t.scene.CreateObject("grandchild", &first);
  auto& offChild = t.scene.CreateObject("off", &root);
  offChild.SetActive(false);
  // The probes are added in an order that differs from the tree (second before grandchild before
  // first), so the expected journal can come from the hierarchy and not from the order of adding.
  root.AddComponent<Probe>("root");
  second.AddComponent<Probe>("second");
  grandchild.AddComponent<Probe>("grandchild");
  first.AddComponent<Probe>("first");
  offChild.AddComponent<Probe>("off");
  EXPECT_TRUE(Take().empty());

  root.SetActive(true);
  // Each object finishes Awake and OnEnable before the next one begins, and a child's own subtree
  // comes before its next sibling: first, grandchild, then second.
  EXPECT_EQ(Take(), (Journal{"root.Awake", "root.OnEnable", "first.Awake", "first.OnEnable", "grandchild.Awake",
                             "grandchild.OnEnable", "second.Awake", "second.OnEnable"}));
  // Its own switch is still off, so activating the root does not wake it, and "off" is missing
  // from the journal above.
  EXPECT_FALSE(offChild.activeInHierarchy());

  root.SetActive(false);
  // Switching off walks the tree in the same order as switching on, parent first, not in reverse.
  EXPECT_EQ(Take(), (Journal{"root.OnDisable", "first.OnDisable", "grandchild.OnDisable", "second.OnDisable"}));
  EXPECT_FALSE(grandchild.activeInHierarchy());
  // The object's own flag is untouched by an ancestor going inactive, which is what lets it come
  // back with the root.
  EXPECT_TRUE(grandchild.activeSelf());
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndSkipInactiveOrDisabled) {
  auto& a = t.scene.CreateObject("a").AddComponent<Probe>("a");
  auto& b = t.scene.CreateObject("b").AddComponent<Probe>("b");
  auto& c = t.scene.CreateObject("c").AddComponent<Probe>("c");
  // Gets the Start calls out of the way, so that the frame measured below holds updates alone.
  t.Run(1);
  Take();
  b.SetEnabled(false);
  c.gameObject().SetActive(false);
  // Drops the OnDisable entries that the two switches have just written.
  Take();
  t.Run(1);
  // One behaviour is disabled itself and the other sits on an inactive object; either is enough to
  // be left out of both passes.
  EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
  (void)a;
}

TEST_F(LifecycleTest, TemplateTreeWakesAfterItIsBuiltAndPlaced) {
  engine::ObjectTemplate tmpl{"Apple", [](engine::SceneObject& root) {
                                root.AddComponent<Probe>("root");
                                auto& child = root.scene().CreateObject("child", &root);
                                child.AddComponent<Probe>("child");
                                EXPECT_TRUE(journal.empty());  // nothing wakes mid-build
                              }};
  // The build function runs inside this call. Its check for an empty journal works because SetUp
  // cleared it and nothing has been added to the scene before.
  auto& made = t.scene.Instantiate(tmpl, {3, 4, 0}, {0, 0, 90});
  EXPECT_EQ(Take(), (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(made.name(), "Apple");
  EXPECT_EQ(made.transform().position(), (engine::Vec3{3, 4, 0}));
  // The child is given no rotation of its own, so its world angle of 90 comes from the root's
  // placement.
  EXPECT_FLOAT_EQ(made.FindChild("child")->transform().eulerAngles().z, 90);
}

TEST_F(LifecycleTest, DeferredDestructionEndsTheFrameAndEmptiesRefs) {
  auto& obj = t.scene.CreateObject("doomed");
  auto& child = t.scene.CreateObject("child", &obj);
  auto& probe = obj.AddComponent<Probe>("p");
  child.AddComponent<Probe>("c");
  // These refs can be tested after the objects are gone. The plain references obj, child and probe
  // must not be used once the frame that carries out the destruction has run.
  engine::Ref<engine::SceneObject> objRef(&obj);
  engine::Ref<Probe> probeRef(&probe);
  engine::Ref<engine::SceneObject> childRef(&child);
  t.Run(1);
  Take();

  t.scene.Destroy(obj);
  EXPECT_TRUE(objRef);  // still there until the frame ends
  t.Run(1);
  // Just the last four entries are compared. Whatever the frame journals before them is left open,
  // while the tail proves that destruction closes the frame.
  const Journal j = Take();
  // The whole subtree is switched off first, then destroyed parent first.
  EXPECT_EQ(Journal(j.end() - 4, j.end()), (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(t.scene.Find("doomed"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionCountsScaledTime) {
  auto& obj = t.scene.CreateObject("o");
  engine::Ref<engine::SceneObject> ref(&obj);
  // The 0.5 s run on scaled time: the 2 s at scale 0 count for nothing, then 0.45 s is still short
  // of the delay and 0.45 + 0.1 = 0.55 s is past it. The margin of 0.05 s on either side keeps
  // frame rounding from deciding the result.
  t.scene.Destroy(obj, 0.5f);
  t.scene.time().SetTimeScale(0);
  t.RunSeconds(2);
  EXPECT_TRUE(ref);
  t.scene.time().SetTimeScale(1);
  t.RunSeconds(0.45f);
  EXPECT_TRUE(ref);
  t.RunSeconds(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindingSeesActiveObjectsInCreationOrder) {
  auto& a = t.scene.CreateObject("same");
  auto& b = t.scene.CreateObject("same");
  a.SetTag("Fruit");
  b.SetTag("Fruit");
  a.AddComponent<Probe>("a");
  b.AddComponent<Probe>("b");
  // Two objects share the name and the tag, so the answer depends on creation order: the first one
  // made wins.
  EXPECT_EQ(t.scene.Find("same"), &a);
  EXPECT_EQ(t.scene.FindObjectOfType<Probe>()->id, "a");
  // An inactive object drops out of the searches by name, tag and type alike, and the next match
  // takes its place.
  a.SetActive(false);
  EXPECT_EQ(t.scene.Find("same"), &b);
  EXPECT_EQ(t.scene.FindWithTag("Fruit"), &b);
  EXPECT_EQ(t.scene.FindObjectsOfType<Probe>().size(), 1u);
}

// Searches walk a registry per type, kept up as components come and go.
TEST_F(LifecycleTest, FindingByTypeKeepsCreationOrderAsComponentsComeAndGo) {
  auto& older = t.scene.CreateObject("older");
  auto& newer = t.scene.CreateObject("newer");
  newer.AddComponent<Probe>("n");
  EXPECT_EQ(t.scene.FindObjectOfType<Probe>()->id, "n");  // the registry of Probe is made here
  older.AddComponent<Probe>("o1");                         // an older object's component goes first
  newer.AddComponent<Probe>("n2");
  older.AddComponent<Probe>("o2");
  auto ids = [&] {
    std::vector<std::string> out;
    for (Probe* p : t.scene.FindObjectsOfType<Probe>()) out.push_back(p->id);
    return out;
  };
  // The order is by creation of the object first, then by adding within the object. So o1 and o2
  // precede n, although n was the first component added.
  EXPECT_EQ(ids(), (Journal{"o1", "o2", "n", "n2"}));
  // GetComponent gives the first of the two probes on the object, o1, as the list checked next
  // shows.
  t.scene.Destroy(*older.GetComponent<Probe>());
  EXPECT_EQ(ids(), (Journal{"o2", "n", "n2"}));  // pending destruction is not found
  t.Run(1);
  // Destroying the object takes both of its probes, n and n2, out of the registry.
  t.scene.Destroy(newer);
  t.Run(1);
  EXPECT_EQ(ids(), (Journal{"o2"}));
  EXPECT_EQ(t.scene.FindObjectOfType<engine::Behaviour>(), older.GetComponent<Probe>());  // by base type too
}

// Behaviours that leave a per-frame hook as it is drop out of that hook's
// pass only; the others keep their order.
class UpdateOnly : public engine::Behaviour {
 public:
  std::string id;
  explicit UpdateOnly(std::string name) : id(std::move(name)) {}
  void Update() override { journal.push_back(id + ".Update"); }
};
// Counterpart of UpdateOnly: together they show that missing one hook does not cost a behaviour
// its place in the other pass.
class LateOnly : public engine::Behaviour {
 public:
  std::string id;
  explicit LateOnly(std::string name) : id(std::move(name)) {}
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
};

TEST_F(LifecycleTest, EachHookReachesTheBehavioursThatHaveIt) {
  auto& obj = t.scene.CreateObject("o");
  obj.AddComponent<UpdateOnly>("u");
  obj.AddComponent<LateOnly>("l");
  obj.AddComponent<Probe>("p");
  t.Run(1);
  Take();
  t.Run(2);
  // The whole Update pass ends before LateUpdate begins, so p.Update comes before l.LateUpdate
  // although l was added before p.
  EXPECT_EQ(Take(), (Journal{"u.Update", "p.Update", "l.LateUpdate", "p.LateUpdate", "u.Update", "p.Update",
                             "l.LateUpdate", "p.LateUpdate"}));
  // Switching off and on takes the behaviours out of the passes and puts them back. Their order
  // must survive that, and Probe must not start a second time.
  obj.SetActive(false);
  obj.SetActive(true);
  Take();
  t.Run(1);
  EXPECT_EQ(Take(), (Journal{"u.Update", "p.Update", "l.LateUpdate", "p.LateUpdate"}));
}

// A behaviour that switches others on or off from its Start or Update.
class Switcher : public engine::Behaviour {
 public:
  std::string id;
  // Empty until a test sets them, hence the checks before the calls. They run after the journal
  // entry, so a switcher's own entry comes before the effects of what it switches.
  std::function<void()> onStart, onUpdate;
  explicit Switcher(std::string name) : id(std::move(name)) {}
  void Start() override {
    journal.push_back(id + ".Start");
    if (onStart) onStart();
  }
  void Update() override {
    journal.push_back(id + ".Update");
    if (onUpdate) onUpdate();
  }
};

// Changes made in the middle of a pass: one switched on further along is
// reached in the same pass, one switched off is not, one switched on before
// the current one waits for the next pass. Switched-off spares never start.
TEST_F(LifecycleTest, SwitchingDuringAPassReachesOnlyThoseAhead) {
  auto make = [&](const char* name) -> Switcher& { return t.scene.CreateObject(name).AddComponent<Switcher>(name); };
  Switcher& early = make("early");
  Switcher& a = make("a");
  Switcher& b = make("b");
  Switcher& c = make("c");
  Switcher& spare = make("spare");
  // Done before the first frame, so its Start is never reached.
  spare.gameObject().SetActive(false);
  t.Run(1);
  EXPECT_EQ(Take(), (Journal{"early.Start", "a.Start", "b.Start", "c.Start", "early.Update", "a.Update", "b.Update",
                             "c.Update"}));

  early.SetEnabled(false);
  b.SetEnabled(false);
  // The pass order is early, a, b, c. From a, both b and c lie ahead: b is switched on and still
  // reached, c is switched off and skipped. From b, early lies behind and has to wait for the next
  // frame.
  a.onUpdate = [&] {
    b.SetEnabled(true);
    c.gameObject().SetActive(false);
  };
  b.onUpdate = [&] { early.SetEnabled(true); };
  t.Run(1);
  EXPECT_EQ(Take(), (Journal{"a.Update", "b.Update"}));
  // Cleared so that the next frame shows the settled state without switching anything again.
  a.onUpdate = b.onUpdate = nullptr;
  t.Run(1);
  // The behaviour early returns to its old place at the front, not to the end of the order, and c
  // is still off.
  EXPECT_EQ(Take(), (Journal{"early.Update", "a.Update", "b.Update"}));

  // Starts: one that switches on a later spare starts it in the same pass.
  Switcher& starter = make("starter");
  Switcher& late = make("late");
  late.gameObject().SetActive(false);
  starter.onStart = [&] { late.gameObject().SetActive(true); };
  t.Run(1);
  // The whole Start pass, including the one added to it while it ran, comes before the first
  // Update.
  EXPECT_EQ(Take(), (Journal{"starter.Start", "late.Start", "early.Update", "a.Update", "b.Update", "starter.Update",
                             "late.Update"}));
  EXPECT_FALSE(spare.gameObject().activeSelf());
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndRebuildsTheRest) {
  auto build = [](engine::Scene& s) { s.CreateObject("level").AddComponent<Probe>("level"); };
  // Load builds the level at once: it can be found by name below before any frame has run.
  t.scene.Load(build);
  auto& keeper = t.scene.CreateObject("keeper");
  keeper.AddComponent<Probe>("keeper");
  t.scene.DontDestroyOnLoad(keeper);
  engine::Ref<engine::SceneObject> level(t.scene.Find("level"));
  t.Run(1);
  Take();

  // Unlike Load, this waits for the frame to carry it out.
  t.scene.RequestLoad(build);
  t.Run(1);
  const Journal j = Take();
  // The old level is torn down completely before the new one is built, and this is the last thing
  // the frame does. The keeper has no entry among these four.
  EXPECT_EQ(Journal(j.end() - 4, j.end()), (Journal{"level.OnDisable", "level.OnDestroy", "level.Awake", "level.OnEnable"}));
  // The ref stays with the object it was made for and does not pass to the new one of the same
  // name.
  EXPECT_FALSE(level);
  EXPECT_NE(t.scene.Find("level"), nullptr);
  EXPECT_EQ(t.scene.Find("keeper"), &keeper);
  EXPECT_NEAR(t.scene.time().timeSinceLevelLoad(), 0, 1e-6);
}

}  // namespace
