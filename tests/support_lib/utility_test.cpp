/*
 * Exercises the Utility helpers in three groups: saving records as JSON text in the preferences,
 * copying and listing members through reflection, and small tools for shuffling, camera width and
 * file writing. The record and component types declared first describe themselves to the
 * reflection system, and their defaults and member order are chosen so that a wrong result shows.
 * Persistence tests look at both the returned value and the stored text, because a failed load
 * must return a default without replacing what was saved. Tests with assets run against a
 * temporary asset root.
 */
#include "support/utility.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/core/reflection_json.h"
#include "engine/io/asset_root.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "tests/support/test_scene.h"

namespace {

using Kivo::Utility;

// Its defaults, level 1 and name "none", are what the tests take as the sign that a load fell back
// to a default.
struct Progress {
  ENGINE_RECORD
  int level = 1;
  std::string name = "none";
  std::vector<int> stars;
};

const engine::TypeInfo& Progress::Type() {
  // The names given here are the keys of the saved JSON, so renaming one orphans entries stored
  // under the old name.
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Progress>("Progress")
                                           .Field("level", &Progress::level)
                                           .Field("name", &Progress::name)
                                           .Field("stars", &Progress::stars);
  return info;
}

// Mixes plain fields with properties that go through accessors, and lets one setter fail on
// demand, so the copy tests can see the order of copying and the handling of errors.
class Sample : public engine::Behaviour {
  ENGINE_REFLECTED
 public:
  int count = 0;
  bool locked = false;
  std::string label;
  int guarded() const { return guarded_; }
  void SetGuarded(int v) {
    // Throws before assigning, so a refused copy leaves the old value in place.
    if (locked) throw std::logic_error("locked");
    guarded_ = v;
  }
  float speed() const { return speed_; }
  void SetSpeed(float v) { speed_ = v; }
  void Fire() {}
  void Reset() {}

 private:
  int guarded_ = 0;
  float speed_ = 1;
};

const engine::TypeInfo& Sample::Type() {
  // Registration order matters to the tests: the operations are expected back as Fire, then Reset.
  // The locked field is registered ahead of the guarded property, yet properties are copied first.
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Sample>("Sample")
                                           .Base(engine::Behaviour::Type())
                                           .Operation("Fire", &Sample::Fire)
                                           .Operation("Reset", &Sample::Reset)
                                           .Field("count", &Sample::count)
                                           .Field("locked", &Sample::locked)
                                           .Property("guarded", &Sample::guarded, &Sample::SetGuarded)
                                           .Field("label", &Sample::label)
                                           .Property("speed", &Sample::speed, &Sample::SetSpeed);
  return info;
}

// Adds one field and one operation to Sample, to tell a type's own declarations from inherited
// ones.
class DerivedSample : public Sample {
  ENGINE_REFLECTED
 public:
  int extra = 0;
  void Boost() {}
};

const engine::TypeInfo& DerivedSample::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<DerivedSample>("DerivedSample")
                                           .Base(Sample::Type())
                                           .Operation("Boost", &DerivedSample::Boost)
                                           .Field("extra", &DerivedSample::extra);
  return info;
}

// Declared out of numeric order, and listed in yet another order in the table below, so only
// sorting by value gives A, B, C.
enum class Letter { B = 1, A = 0, C = 7 };

}  // namespace

// An explicit specialization must stand in a namespace that encloses the template, so the unnamed
// namespace is closed before it and reopened after it.
template <>
struct engine::EnumTable<Letter> {
  static constexpr std::pair<Letter, const char*> entries[] = {{Letter::C, "C"}, {Letter::B, "B"}, {Letter::A, "A"}};
};

namespace {

struct UtilityTest : ::testing::Test {
  testing_support::TestScene t;
};

// ------------------------------------------------------------ persistence

TEST_F(UtilityTest, LoadDataOnANewKeyStoresAndReturnsADefault) {
  // A first load also writes: the default's JSON is in the preferences afterwards, as the last
  // check shows.
  const Progress loaded = Utility::LoadData<Progress>("progress");
  EXPECT_EQ(loaded.level, 1);
  EXPECT_EQ(loaded.name, "none");
  EXPECT_EQ(t.prefs.GetString("progress"), engine::ToJsonText(Progress{}));
}

TEST_F(UtilityTest, SavedDataLoadsBack) {
  Progress p;
  p.level = 7;
  p.name = "Ana";
  p.stars = {3, 1, 2};
  Utility::SaveData(p, "progress");
  const Progress loaded = Utility::LoadData<Progress>("progress");
  EXPECT_EQ(loaded.level, 7);
  EXPECT_EQ(loaded.name, "Ana");
  EXPECT_EQ(loaded.stars, (std::vector<int>{3, 1, 2}));
}

TEST_F(UtilityTest, UnreadableSavedDataGivesADefaultAndOneErrorLineAndIsKept) {
  // Covers text that does not parse, a top-level array where an object is needed, and a wrong type
  // for a number and for a list.
  for (const char* stored : {"not json", "[1, 2]", "{\"level\": \"high\"}", "{\"stars\": 3}"}) {
    t.prefs.SetString("progress", stored);
    // Made anew for each stored text, so the count of one applies to that load alone.
    engine::Log::Capture log;
    const Progress loaded = Utility::LoadData<Progress>("progress");
    EXPECT_EQ(loaded.level, 1) << stored;
    EXPECT_EQ(t.prefs.GetString("progress"), stored) << stored;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"progress\""), 1u) << stored;
  }
}

// Points the global asset root at a temporary folder holding one seed asset, and puts the old root
// back when the test ends. The seed's values differ from the record's defaults, so a test can tell
// which source a load used.
struct ScriptableObjTest : UtilityTest {
  ScriptableObjTest() {
    // Must be read before SetAssetRoot replaces it, or the destructor would restore the wrong
    // folder.
    previousRoot = engine::AssetRoot();
    char folder[] = "/tmp/lanecutter-assets-XXXXXX";
    root = mkdtemp(folder);
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "data" / "progress.json") << R"({"level": 4, "name": "seed", "stars": [9]})";
    engine::SetAssetRoot(root);
  }
  ~ScriptableObjTest() override {
    engine::SetAssetRoot(previousRoot);
    std::filesystem::remove_all(root);
  }
  std::string AssetText() const {
    std::ifstream in(root / "data" / "progress.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path previousRoot, root;
};

TEST_F(ScriptableObjTest, SeedsFromTheAssetAndThenFollowsTheSavedState) {
  // Kept for the comparison at the end, which shows that saving changes the preferences and not
  // the asset file.
  const std::string asset = AssetText();
  Progress copy = Utility::LoadDataScriptableObj<Progress>("progress", "data/progress");
  EXPECT_EQ(copy.level, 4);
  EXPECT_EQ(copy.name, "seed");
  EXPECT_EQ(copy.stars, std::vector<int>{9});
  EXPECT_EQ(t.prefs.GetString("progress"), engine::ToJsonText(copy));

  copy.level = 5;
  Utility::SaveData(copy, "progress");
  // The saved level 5 wins over the 4 that is still in the asset.
  EXPECT_EQ(Utility::LoadDataScriptableObj<Progress>("progress", "data/progress").level, 5);
  EXPECT_EQ(AssetText(), asset);
}

TEST_F(ScriptableObjTest, ASavedEntryOverwritesOnlyTheFieldsItNames) {
  t.prefs.SetString("progress", R"({"name": "kept"})");
  const Progress loaded = Utility::LoadDataScriptableObj<Progress>("progress", "data/progress");
  EXPECT_EQ(loaded.name, "kept");
  EXPECT_EQ(loaded.level, 1);  // the default, not the asset's
}

TEST_F(ScriptableObjTest, FailuresGiveADefaultAndAnErrorLine) {
  {
    engine::Log::Capture log;
    const Progress loaded = Utility::LoadDataScriptableObj<Progress>("progress", "data/missing");
    EXPECT_EQ(loaded.level, 1);
    // Nothing is stored when the asset is missing, so a later load is still treated as the first.
    EXPECT_FALSE(t.prefs.HasKey("progress"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "data/missing"), 1u);
  }
  {
    // A broken entry yields the plain default, level 1, and not the asset's 4; the entry itself
    // stays as it was.
    t.prefs.SetString("progress", "{broken");
    engine::Log::Capture log;
    const Progress loaded = Utility::LoadDataScriptableObj<Progress>("progress", "data/progress");
    EXPECT_EQ(loaded.level, 1);
    EXPECT_EQ(t.prefs.GetString("progress"), "{broken");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"progress\""), 1u);
  }
}

// ------------------------------------------------------------ reflection

TEST_F(UtilityTest, CopiesDeclaredFieldsAndPropertiesOfTheSameType) {
  auto& a = t.scene.CreateObject("a").AddComponent<Sample>();
  auto& b = t.scene.CreateObject("b").AddComponent<Sample>();
  a.count = 3;
  a.label = "copied";
  a.SetGuarded(5);
  a.SetSpeed(2.5f);
  // Success is reported by returning the address of the target, which is the first argument.
  EXPECT_EQ(Utility::GetCopyOf(b, a), &b);
  EXPECT_EQ(b.count, 3);
  EXPECT_EQ(b.label, "copied");
  EXPECT_EQ(b.guarded(), 5);
  EXPECT_EQ(b.speed(), 2.5f);
}

TEST_F(UtilityTest, APropertyThatFailsIsSkippedAndTheRestCopied) {
  auto& a = t.scene.CreateObject("a").AddComponent<Sample>();
  auto& b = t.scene.CreateObject("b").AddComponent<Sample>();
  a.SetGuarded(5);
  a.SetSpeed(4);
  a.count = 2;
  b.locked = true;  // b's guarded setter refuses while locked; fields come after properties
  engine::Log::Capture log;
  EXPECT_EQ(Utility::GetCopyOf(b, a), &b);
  EXPECT_EQ(b.guarded(), 0);
  EXPECT_EQ(b.speed(), 4);
  EXPECT_EQ(b.count, 2);
  // The false from a arrives with the fields, after guarded was refused. Had fields been copied
  // first, the lock would have been lifted and guarded would be 5.
  EXPECT_FALSE(b.locked);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sample.guarded"), 1u);
}

TEST_F(UtilityTest, DifferentExactTypesCopyNothing) {
  auto& sample = t.scene.CreateObject("a").AddComponent<Sample>();
  auto& derived = t.scene.CreateObject("b").AddComponent<DerivedSample>();
  derived.count = 9;
  derived.extra = 9;
  // The template argument makes both parameters Sample, so the refusal must come from comparing
  // the objects' actual types at run time.
  EXPECT_EQ(Utility::GetCopyOf<Sample>(sample, derived), nullptr);
  EXPECT_EQ(sample.count, 0);

  engine::SceneObject& target = t.scene.CreateObject("c");
  // The component is added before the copy is tried, so a null result does not mean that the
  // target is unchanged.
  EXPECT_EQ(Utility::AddComponent<Sample>(target, derived), nullptr);
  ASSERT_NE(target.GetComponent<Sample>(), nullptr);  // the new, uncopied component stays
  EXPECT_EQ(target.GetComponent<Sample>()->count, 0);
}

TEST_F(UtilityTest, OnlyTheExactTypesOwnDeclarationsAreCopied) {
  auto& a = t.scene.CreateObject("a").AddComponent<DerivedSample>();
  a.extra = 4;
  a.count = 4;  // declared by the base type
  engine::SceneObject& target = t.scene.CreateObject("b");
  DerivedSample* added = Utility::AddComponent(target, a);
  ASSERT_EQ(added, target.GetComponent<DerivedSample>());
  EXPECT_EQ(added->extra, 4);
  // The count of 4 is declared by Sample, so copying a DerivedSample leaves it at its default.
  EXPECT_EQ(added->count, 0);
}

TEST_F(UtilityTest, ListsEnumNamesByValueAndDeclaredOperations) {
  EXPECT_EQ(Utility::GetStringOfType<Letter>(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Utility::GetStringMethodsOfClass<Sample>(), (std::vector<std::string>{"Fire", "Reset"}));
  EXPECT_EQ(Utility::GetStringMethodsOfClass<DerivedSample>(), std::vector<std::string>{"Boost"});
}

// ------------------------------------------------------------ small utilities

TEST_F(UtilityTest, RandomIntsKeepsTheMultisetAndShufflesEvenly) {
  EXPECT_TRUE(Utility::RandomInts({}).empty());
  // Repeated values catch a shuffle that drops or duplicates elements, once both lists are sorted.
  std::vector<int> repeated = {4, 1, 4, 4, 2, 1};
  std::vector<int> shuffled = Utility::RandomInts(repeated);
  std::sort(repeated.begin(), repeated.end());
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, repeated);

  // Counts how often each of the 3! = 6 orders appears. Each is expected 1000 times with a
  // standard deviation of about 29, so the tolerance of 120 is roughly four deviations: a fair
  // shuffle rarely fails, a clearly biased one does.
  std::map<std::vector<int>, int> seen;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) ++seen[Utility::RandomInts({1, 2, 3})];
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, n] : seen) EXPECT_NEAR(n, kDraws / 6, 120) << order[0] << order[1] << order[2];
}

TEST_F(UtilityTest, CameraWidthFollowsTheScreen) {
  engine::Screen screen{540, 960};
  t.scene.Provide<engine::Screen>(&screen);
  auto& camera = t.scene.CreateObject("camera").AddComponent<engine::Camera>();
  camera.orthographicSize = 5;
  // The size times width over height: 5 * 540 / 960 = 2.8125.
  EXPECT_FLOAT_EQ(Utility::GetWidthOrthographicCamera(camera), 2.8125f);
  // Changes the object whose address the scene was given, so the new size is seen without
  // providing it again.
  screen = {1920, 1080};
  EXPECT_FLOAT_EQ(Utility::GetWidthOrthographicCamera(camera), 5 * 1920.0f / 1080.0f);
}

TEST_F(UtilityTest, WriteDataCreatesOrReplacesTheFile) {
  char folder[] = "/tmp/lanecutter-write-XXXXXX";
  const std::filesystem::path dir = mkdtemp(folder);
  const std::string file = (dir / "out.txt").string();
  auto read = [&] {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  Utility::WriteData(file, "a longer first text");
  EXPECT_EQ(read(), "a longer first text");
  // Shorter than the first text, so leftover characters would show if the file were not emptied
  // first.
  Utility::WriteData(file, "short");
  EXPECT_EQ(read(), "short");

  engine::Log::Capture log;
  // Missing parent folders are not created; the failure ends in one error line and does not throw.
  Utility::WriteData((dir / "no" / "such" / "folder.txt").string(), "x");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "folder.txt"), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
