#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "tests/support/test_scene.h"

namespace {

using namespace engine;

TEST(ParticleSystem, RateBurstsStopClearAndSimulationSpace) {
  testing_support::TestScene t;
  SceneObject& o = t.scene.CreateObject("fx");
  auto& p = o.AddComponent<ParticleSystem>();
  p.rateOverTime = 60;
  p.bursts = {{0, 10}, {0.5f, 5}};
  p.startLifetime = 10;
  p.startSpeed = 0;
  p.duration = 1;
  p.loop = false;
  t.Run(1);
  EXPECT_EQ(p.particleCount(), 11u);  // the burst at 0 and one frame of rate
  t.Run(30);
  EXPECT_EQ(p.particleCount(), 10u + 31u + 5u);
  t.Run(40);  // past the duration: no more emission
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.IsAlive());
  const size_t count = p.particleCount();
  EXPECT_NEAR(static_cast<float>(count), 10 + 60 + 5, 1.0f);
  p.Clear();
  EXPECT_FALSE(p.IsAlive());

  // Local particles move with their object; world particles stay behind.
  p.Play();
  p.Stop();
  p.Emit(1);
  p.simulationSpace = ParticleSystem::SimulationSpace::World;
  p.Emit(1);
  o.transform().SetPosition({5, 0, 0});
  EXPECT_EQ(p.particles()[0].position, (Vec2{0, 0}));  // local: drawn through the transform
  EXPECT_EQ(p.particles()[1].position, (Vec2{0, 0}));  // world: emitted at the old place
  p.Emit(1);
  EXPECT_EQ(p.particles()[2].position, (Vec2{5, 0}));

  // Gravity and the end of life.
  p.Clear();
  p.gravityModifier = 1;
  p.startLifetime = 0.5f;
  p.Emit(1);
  p.Simulate(0.25f);
  EXPECT_NEAR(p.particles()[0].velocity.y, -9.81f * 0.25f, 1e-4);
  p.Simulate(0.3f);
  EXPECT_EQ(p.particleCount(), 0u);
}

TEST(ParticleSystem, ATrailSpreadsEachFramesParticlesAlongTheStretchCovered) {
  testing_support::TestScene t;
  SceneObject& o = t.scene.CreateObject("trail");
  auto& p = o.AddComponent<ParticleSystem>();
  p.rateOverTime = 0;
  p.rateOverDistance = 4;
  p.startSpeed = 0;
  p.startLifetime = 10;
  p.simulationSpace = ParticleSystem::SimulationSpace::World;
  t.Run(1);
  o.transform().SetPosition({0, 2, 0});
  t.Run(1);
  ASSERT_EQ(p.particleCount(), 8u);  // 2 units at 4 a unit
  for (size_t i = 0; i < 8; ++i)
    EXPECT_NEAR(p.particles()[i].position.y, 0.25f * static_cast<float>(i + 1), 1e-4) << "particle " << i;
}

}  // namespace
