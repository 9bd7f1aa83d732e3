// Cost of the hero's slash: a fan of ray casts through a playfield of thrown
// pieces, each moved by code every frame (so every cast first brings the
// moved shapes up to date). The game casts up to a dozen rays a frame; at
// 60 frames a second that must stay well under a millisecond.
#include <benchmark/benchmark.h>

#include "engine/io/preference_store.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace {

void BM_RayFanThroughMovingPieces(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  engine::PreferenceStore prefs;
  engine::PhysicsWorld physics;
  engine::Scene scene(prefs, 1);
  scene.Provide(&physics);
  std::vector<engine::SceneObject*> objects;
  for (int i = 0; i < pieces; ++i) {
    engine::SceneObject& o = scene.CreateObject("piece");
    o.SetLayer(8);
    o.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
    objects.push_back(&o);
  }
  float t = 0;
  size_t hits = 0;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    for (int i = 0; i < pieces; ++i)
      objects[i]->transform().SetPosition({(i % 10) - 5.0f + t, (i / 10) * 1.0f - 3.0f, 0});
    for (int ray = 0; ray < 12; ++ray)
      hits += physics.RaycastAll({-0.6f + ray * 0.1f, 4.0f}, {0, -1}, 8.0f, 1u << 8).size();
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RayFanThroughMovingPieces)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
