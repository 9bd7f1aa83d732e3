// The hero: the ray fan, landing, the rest after it, the horizontal limit,
// the end of a game, and the trail of each jump.
#include "game/player/player_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "engine/render/particle_system.h"
#include "game/player/slash.h"
#include "game/pool/smart_pool.h"
#include "tests/game/player/hero_fixture.h"

namespace {

using testing_support::HeroFixture;
using State = PlayerControl::StatePlayer;

TEST_F(HeroFixture, RayFanStartsHalfAUnitEitherSideAndMissesWhatFallsBetween) {
  struct Case {
    float x;
    bool slashed;
  };
  const std::vector<Case> cases = {{-0.5f, true}, {-0.25f, false}, {0, true}, {0.25f, false}, {0.5f, true},
                                   {0.6f, false}};
  std::vector<Fruit*> pieces;
  for (const Case& c : cases) pieces.push_back(&Piece("Fruit", {c.x, 0}));

  StartGame();
  ASSERT_TRUE(RunUntilState(State::sit));
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(Slashed(*pieces[i]), cases[i].slashed) << "piece at x = " << cases[i].x;
  EXPECT_EQ(gm->fruit, 3);
  EXPECT_EQ(gm->Score(), 3);
}

TEST_F(HeroFixture, AJumpThatOvershootsLandsOnTheLaneAndItsLastRaysReachIt) {
  hero->speedJump = 100;  // 1.67 units a frame: -2, -0.33, 1.33, then past the lane
  Fruit& belowLane = Piece("Fruit", {0, 1.95f});
  Fruit& aboveLane = Piece("Fruit", {0, 2.3f});
  StartGame();
  t.Run(2, kFrame);
  EXPECT_EQ(hero->state, State::jump);
  EXPECT_FALSE(Slashed(belowLane));

  t.Run(1, kFrame);
  EXPECT_EQ(hero->state, State::sit);
  EXPECT_EQ(HeroY(), kUp);  // exactly on the lane
  EXPECT_TRUE(Slashed(belowLane));
  EXPECT_FALSE(Slashed(aboveLane));
  EXPECT_EQ(gm->fruit, 1);   // scores at once...
  EXPECT_EQ(gm->jumpFruits, 1);  // ...but counts towards the next jump: the landing was evaluated first
  EXPECT_TRUE(platform->upPlatform->GetBool("run"));
  EXPECT_FALSE(platform->downPlatform->GetBool("run"));
}

TEST_F(HeroFixture, BombAndFruitMetInOneFrame) {
  Fruit& bomb = Piece("Boom", {0, kDown}, 0.6f);  // under all three rays
  Fruit& fruit = Piece("Fruit", {0.5f, kDown}, 0.1f);
  StartGame();
  t.Run(1, kFrame);
  EXPECT_TRUE(Slashed(fruit));
  EXPECT_EQ(gm->fruit, 1);
  EXPECT_EQ(gm->Score(), 1);
  EXPECT_TRUE(bomb.gameObject().activeSelf());  // exploding where it was hit
  EXPECT_EQ(t.scene.time().timeScale(), 0);
  EXPECT_EQ(clock->currentTimeValue(), 170);  // one penalty, though three rays met it
}

TEST_F(HeroFixture, LandingHandsTheJumpsFruitsToCheckComboThenRestsAndRunsOn) {
  gm->comboTiers.push_back(ComboTier{4, nullptr, {}});
  gm->chainTiers.push_back(ChainTier{1, 1, nullptr, {}});
  for (engine::Vec2 at : {engine::Vec2{-0.5f, -1}, {0, -0.5f}, {0.5f, 0}, {0, 0.5f}}) Piece("Fruit", at);
  StartGame();
  ASSERT_TRUE(RunUntilState(State::sit));
  EXPECT_EQ(gm->coinLevel, 4);  // jumpFruits = 4 fruits times the multiplier 1
  EXPECT_EQ(gm->combo, 1);
  EXPECT_EQ(gm->jumpFruits, 0);

  const float x = HeroX();
  t.RunSeconds(hero->timeIdle - 0.05f, kFrame);
  EXPECT_EQ(hero->state, State::sit);
  EXPECT_EQ(HeroX(), x);
  t.RunSeconds(0.1f, kFrame);
  EXPECT_EQ(hero->state, State::run);
  EXPECT_FALSE(hero->isRight);  // on in the direction it faced
  EXPECT_LT(HeroX(), x);
}

TEST_F(HeroFixture, RunningIntoTheLimitSnapsToItAndTurnsInTheSameFrame) {
  const float limit = 1080.0f / 1920.0f * 5 - hero->deltaSpriteX;
  StartGame();
  ASSERT_TRUE(RunUntilState(State::run));
  // Frame by frame: the frame that brings the hero to a limit has turned it.
  const auto at = [&](float x) { return [&, x] { return std::fabs(HeroX() - x) < 1e-4f; }; };
  ASSERT_TRUE(RunUntil(at(-limit)));
  EXPECT_TRUE(hero->isRight);
  EXPECT_EQ(hero->state, State::run);
  ASSERT_TRUE(RunUntil(at(limit)));
  EXPECT_FALSE(hero->isRight);
}

struct GameOverCase {
  const char* name;
  State at;
};

class HeroGameOverTest : public HeroFixture, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(HeroGameOverTest, SitsAndStaysUntilTheNextPlayJumpsToTheOtherLane) {
  StartGame();
  ASSERT_TRUE(RunUntilState(GetParam().at));
  gm->GameOver();
  if (GetParam().at == State::jump) {
    EXPECT_EQ(hero->state, State::jump);  // finishes the jump first
    ASSERT_TRUE(RunUntilState(State::sit));
    EXPECT_EQ(HeroY(), kUp);
  } else {
    EXPECT_EQ(hero->state, State::sit);
  }
  const engine::Vec3 seat = hero->transform().position();
  t.RunSeconds(2, kFrame);
  EXPECT_EQ(hero->state, State::sit);
  EXPECT_EQ(hero->transform().position(), seat);
  EXPECT_FALSE(platform->upPlatform->GetBool("run") || platform->downPlatform->GetBool("run"));

  const bool wasUp = hero->isUp;
  StartGame();
  EXPECT_EQ(hero->state, State::jump);
  EXPECT_NE(hero->isUp, wasUp);
  ASSERT_TRUE(RunUntilState(State::sit));
  EXPECT_EQ(HeroY(), wasUp ? kDown : kUp);
  ASSERT_TRUE(RunUntilState(State::run));  // runs again after its rest
}

INSTANTIATE_TEST_SUITE_P(Hero, HeroGameOverTest,
                         ::testing::Values(GameOverCase{"running", State::run}, GameOverCase{"resting", State::sit},
                                           GameOverCase{"jumping", State::jump}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroFixture, PlayStartsOnlyTheEnabledHeroInPlay) {
  auto& otherBody = t.scene.CreateObject("Other hero");
  PlayerControl& other = otherBody.AddComponent<PlayerControl>();  // awake: it listens from now on
  other.pointUp = hero->pointUp;
  other.pointDown = hero->pointDown;
  otherBody.SetActive(false);  // a character played before, not chosen for this game

  StartGame();
  EXPECT_EQ(gm->player.Get(), hero);
  EXPECT_EQ(hero->state, State::jump);
  EXPECT_FALSE(other.isUp);  // neither jumped nor moved the shared lanes

  otherBody.SetActive(true);
  hero->SetEnabled(false);
  const bool heroUp = hero->isUp;
  StartGame();
  EXPECT_EQ(gm->player.Get(), &other);
  EXPECT_EQ(hero->isUp, heroUp);  // the disabled component stayed out
}

TEST_F(HeroFixture, TheTrailLastsThroughALongJumpAndTheNextJumpReusesIt) {
  engine::ObjectTemplate trail{"Trail", [](engine::SceneObject& root) {
                                 auto& p = root.AddComponent<engine::ParticleSystem>();
                                 p.startLifetime = 0.1f;
                                 p.rateOverTime = 0;
                                 p.rateOverDistance = 10;
                                 root.AddComponent<Slash>();
                               }};
  hero->slashPrefab = &trail;
  hero->slashColor = engine::Color::Rgba8(0, 200, 255);
  hero->speedJump = 2;  // a two-second jump
  StartGame();
  t.Run(1, kFrame);
  ASSERT_EQ(hero->gameObject().childCount(), 1u);
  engine::SceneObject* first = hero->gameObject().GetChild(0);
  Slash* slash = first->GetComponent<Slash>();
  ASSERT_NE(slash, nullptr);
  EXPECT_EQ(slash->particle()->startColor, hero->slashColor);

  t.RunSeconds(1.5f, kFrame);
  EXPECT_EQ(hero->state, State::jump);
  EXPECT_EQ(first->parent(), &hero->gameObject());  // still following late in the jump
  EXPECT_GT(slash->particle()->particleCount(), 0u);
  ASSERT_TRUE(RunUntilState(State::sit));
  EXPECT_EQ(first->parent(), nullptr);  // left where the jump ended, to fade
  EXPECT_TRUE(first->activeSelf());
  ASSERT_TRUE(RunUntilState(State::run));
  EXPECT_FALSE(first->activeSelf());  // back in the pool once faded

  hero->StartJump();
  ASSERT_EQ(hero->gameObject().childCount(), 1u);
  EXPECT_EQ(hero->gameObject().GetChild(0), first);  // the same trail, not a new one
}

TEST_F(HeroFixture, TheHeroStaysUprightInBothJumps) {
  StartGame();
  EXPECT_TRUE(hero->isUp);
  EXPECT_GT(hero->transform().localScale().y, 0);
  t.Run(1, kFrame);
  EXPECT_GE(HeroY(), kDown);  // rises from its lane, no dip under it
  ASSERT_TRUE(RunUntilState(State::run));
  hero->StartJump();
  EXPECT_FALSE(hero->isUp);
  EXPECT_GT(hero->transform().localScale().y, 0);
}

}  // namespace
