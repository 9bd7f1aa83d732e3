// The split effect of a slashed fruit: its halves, the splash with its
// crunch, the combo picture by fruits in the jump, and its lifetime.
#include "game/effects/fruit_crack.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/effects/combo_fruit.h"
#include "game/effects/particle_crush.h"
#include "game/flow/game_manager.h"
#include "game/pool/smart_pool.h"
#include "tests/support/test_scene.h"

namespace {

// One distinct colour given to the split, which the tests then expect to find on both the splash
// particles and the combo picture.
const engine::Color kJuice = engine::Color::Rgba8(250, 120, 20);

// Makes a template whose function builds the picture on a fresh root object each time it is run.
// The name is what the combo test later uses to tell which picture was spawned.
engine::ObjectTemplate ComboPicture(const char* name) {
  return {name, [](engine::SceneObject& root) {
            auto& renderer = root.AddComponent<engine::SpriteRenderer>();
            root.AddComponent<ComboFruit>().render = &renderer;
          }};
}

// Holds the templates a split needs, plus a running game for the fruit count. The template
// functions capture `this` and take the addresses of other members, so they must not outlive the
// fixture, and the split refers to templates declared above it.
struct FruitCrackTest : ::testing::Test {
  testing_support::TestScene t;
  GameManager* gm = nullptr;
  std::shared_ptr<engine::AudioClip> crunch0 = std::make_shared<engine::AudioClip>("crunch_0", 0.3, nullptr);
  std::shared_ptr<engine::AudioClip> crunch1 = std::make_shared<engine::AudioClip>("crunch_1", 0.3, nullptr);
  engine::ObjectTemplate great = ComboPicture("Great");
  engine::ObjectTemplate awesome = ComboPicture("Awesome");
  engine::ObjectTemplate splash{"Splash", [this](engine::SceneObject& root) {
                                  auto& particles = root.AddComponent<engine::ParticleSystem>();
                                  auto& sound = root.AddComponent<engine::AudioSource>();
                                  // Not playing by itself means that a sound heard in a test was
                                  // started by the splash.
                                  sound.playOnAwake = false;
                                  auto& crush = root.AddComponent<ParticleCrush>();
                                  crush.particle = {&particles};
                                  crush.clips = {crunch0, crunch1};
                                  crush.audioSource = &sound;
                                }};
  engine::ObjectTemplate split{"OrangeSplit", [this](engine::SceneObject& root) {
                                 auto half = [&](const char* name, float x) -> engine::Rigidbody2D& {
                                   auto& obj = root.scene().CreateObject(name, &root);
                                   // The halves sit 0.3 to either side of the root in local space,
                                   // so turning the root by 180 degrees swaps their sides in the
                                   // world.
                                   obj.transform().SetLocalPosition({x, 0, 0});
                                   return obj.AddComponent<engine::Rigidbody2D>();
                                 };
                                 auto& crack = root.AddComponent<FruitCrack>();
                                 crack.fruit1 = &half("half1", -0.3f);
                                 crack.fruit2 = &half("half2", 0.3f);
                                 crack.particleFruit = &splash;
                                 // Thresholds with their pictures: from 2 fruits "Great", from 4
                                 // none, from 6 "Awesome". The empty middle entry is there to
                                 // check that it hides the lower one.
                                 crack.effectCombos = {{2, &great}, {4, nullptr}, {6, &awesome}};
                                 crack.colorFruit = kJuice;
                                 // Ranges for the throw: sideways speed, upward speed and spin.
                                 // The halves test expects the sideways speed and spin with
                                 // opposite signs on the two halves, and the upward speed positive
                                 // on both.
                                 crack.velocityX = {2, 3};
                                 crack.velocityY = {1, 2};
                                 crack.velocityAngle = {90, 180};
                               }};

  void SetUp() override {
    gm = &t.scene.CreateObject("GameManager").AddComponent<GameManager>();
    gm->PlayGame();
  }
  FruitCrack& Show(float degrees = 0, engine::Vec3 at = {1, 1, 0}) {
    // Spawns through the pool, so a split that has gone back can be handed out again; the reuse
    // test depends on this.
    return *SmartPool::Spawn(&split, at, {0, 0, degrees}).GetComponent<FruitCrack>();
  }
  ParticleCrush* ActiveSplash() const { return t.scene.FindObjectOfType<ParticleCrush>(); }
};

// The parameter is the rotation of the split in degrees.
class HalvesTest : public FruitCrackTest, public ::testing::WithParamInterface<float> {};

TEST_P(HalvesTest, TheHalfOnTheRightIsThrownRightAndSpinsClockwise) {
  FruitCrack& crack = Show(GetParam());
  engine::Rigidbody2D* right = crack.fruit1.Get();
  engine::Rigidbody2D* left = crack.fruit2.Get();
  // Sides are decided by world position, not by which half is which. At 180 degrees half1, at
  // local x -0.3, ends up at world x 1.3 and becomes the right one.
  if (right->transform().position().x < left->transform().position().x) std::swap(right, left);
  EXPECT_EQ(right, GetParam() == 180 ? crack.fruit1.Get() : crack.fruit2.Get());  // turned: the halves swap sides

  EXPECT_GE(right->velocity().x, 2);
  EXPECT_LE(right->velocity().x, 3);
  EXPECT_LE(left->velocity().x, -2);
  EXPECT_GE(left->velocity().x, -3);
  // A negative angular velocity is clockwise in 2D physics, so the right half spins at -90 to -180
  // and the left one at 90 to 180.
  EXPECT_LE(right->angularVelocity(), -90);
  EXPECT_GE(left->angularVelocity(), 90);
  for (const engine::Rigidbody2D* half : {right, left}) {
    EXPECT_GE(half->velocity().y, 1);
    EXPECT_LE(half->velocity().y, 2);
  }
}

// The unturned split and the half turn put opposite halves on the right, so a throw tied to a
// fixed half would fail one of them.
INSTANTIATE_TEST_SUITE_P(Turned, HalvesTest, ::testing::Values(0.0f, 180.0f));

TEST_F(FruitCrackTest, SplashesInTheFruitsColourThenGivesEverythingBackAndStartsAfreshNextTime) {
  FruitCrack& crack = Show(90);
  ParticleCrush* crush = ActiveSplash();
  ASSERT_NE(crush, nullptr);
  EXPECT_EQ(crush->transform().position(), crack.transform().position());
  // The split was turned by 90 degrees, so a zero here shows that the splash takes its position
  // but not its rotation.
  EXPECT_EQ(crush->transform().eulerAngles().z, 0);  // unrotated
  EXPECT_EQ(crush->particle[0]->startColor, kJuice);
  EXPECT_TRUE(crush->particle[0]->isPlaying());
  EXPECT_TRUE(crush->audioSource->isPlaying());
  // Either crunch may be picked, so the test accepts both.
  EXPECT_TRUE(crush->audioSource->clip == crunch0 || crush->audioSource->clip == crunch1);

  // Samples at 1.9 s and 2.1 s, either side of a lifetime of 2 s. Splash and halves must be
  // inactive along with the split.
  t.RunSeconds(1.9f);
  EXPECT_TRUE(crack.gameObject().activeSelf());
  const engine::Vec3 fallen = crack.fruit1->transform().localPosition();
  EXPECT_NE(fallen, (engine::Vec3{-0.3f, 0, 0}));  // physics moved the halves
  t.RunSeconds(0.2f);
  EXPECT_FALSE(crack.gameObject().activeSelf());
  EXPECT_FALSE(crush->gameObject().activeSelf());
  EXPECT_FALSE(crack.fruit1->gameObject().activeSelf());
  EXPECT_FALSE(crack.fruit2->gameObject().activeSelf());

  FruitCrack& again = Show();
  // The pool must return the very same object, or the checks below would pass on a new one without
  // proving any reset.
  ASSERT_EQ(&again, &crack);
  EXPECT_TRUE(again.fruit1->gameObject().activeSelf());
  // The halves had been moved by physics in the first showing, so their local offsets have to be
  // restored on reuse; otherwise the fruit would appear already split apart.
  EXPECT_EQ(again.fruit1->transform().localPosition(), (engine::Vec3{-0.3f, 0, 0}));
  EXPECT_EQ(again.fruit2->transform().localPosition(), (engine::Vec3{0.3f, 0, 0}));
}

// One row of the combo test: the number of fruits slashed in the jump and the start of the
// expected picture's name.
struct ComboCase {
  int fruitsInJump;
  const char* picture;  // empty: none
};

class ComboPictureTest : public FruitCrackTest, public ::testing::WithParamInterface<ComboCase> {};

// The highest threshold reached decides alone. With 5 fruits that is 4, whose entry has no
// picture, and the one for 2 is not used in its place; with 3 fruits it is 2, giving "Great".
TEST_P(ComboPictureTest, ShowsTheHighestThresholdReachedIfItHasAPicture) {
  // Set directly and before the spawn, in place of real slashes, so that the split finds the count
  // when it appears.
  gm->jumpFruits = GetParam().fruitsInJump;
  FruitCrack& crack = Show(30);
  const auto shown = t.scene.FindObjectsOfType<ComboFruit>();
  if (std::string(GetParam().picture).empty()) {
    EXPECT_TRUE(shown.empty());
    return;
  }
  ASSERT_EQ(shown.size(), 1u);
  ComboFruit& picture = *shown[0];
  // A match at position 0 means "starts with", which tolerates a suffix on the names of spawned
  // objects.
  EXPECT_EQ(picture.gameObject().name().rfind(GetParam().picture, 0), 0u) << picture.gameObject().name();
  EXPECT_EQ(picture.render->color, kJuice);
  EXPECT_EQ(picture.transform().position(), crack.transform().position());
  // Unlike the splash, the picture takes over the rotation of the split.
  EXPECT_FLOAT_EQ(picture.transform().eulerAngles().z, 30);
  // Bounds the lifetime from both sides: still there 0.1 s before timeLife, gone 0.1 s after it.
  t.RunSeconds(picture.timeLife - 0.1f);
  EXPECT_TRUE(picture.gameObject().activeSelf());
  t.RunSeconds(0.2f);
  EXPECT_FALSE(picture.gameObject().activeSelf());
}

// The last argument names each case by its fruit count, such as "fruits5", so a failure shows
// which row it was.
INSTANTIATE_TEST_SUITE_P(FruitsInJump, ComboPictureTest,
                         ::testing::Values(ComboCase{1, ""}, ComboCase{2, "Great"}, ComboCase{3, "Great"},
                                           ComboCase{5, ""},  // its entry has no picture, the lower one has
                                           ComboCase{7, "Awesome"}),
                         [](const auto& info) { return "fruits" + std::to_string(info.param.fruitsInJump); });

}  // namespace
