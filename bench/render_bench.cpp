// Frame cost of drawing 2,000 sprites offscreen at 540 x 960: the engine's
// whole frame (update, sorting, batching through SDL_RenderGeometry) against
// a plain loop of SDL_RenderCopyEx calls drawing the same sprites with the
// same SDL software renderer. The ratio of the two is the engine's overhead.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/io/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_pass.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kSpriteSize = 48;  // pixels on screen

// A sprite's centre in pixels from the top-left with y downwards, and its angle in degrees,
// clockwise as SDL turns it.
struct Placement {
  float x, y, angle;
  bool flipX;
};

std::vector<Placement> Placements() {
  std::vector<Placement> out;
  // The fixed seed gives both benchmarks the same list, without which their times could not be
  // compared.
  engine::Random random(7);
  // Every third sprite is mirrored: 0, 3 and so on to 1998, which makes 667 of the 2,000.
  for (int i = 0; i < kSprites; ++i)
    out.push_back({random.Range(0.0f, static_cast<float>(kWidth)), random.Range(0.0f, static_cast<float>(kHeight)),
                   random.Range(0.0f, 360.0f), i % 3 == 0});
  return out;
}

// Builds a colour gradient with half-transparent diagonal stripes, where x + y is a multiple of 7,
// so that drawing it needs real blending.
std::shared_ptr<engine::Texture> SpriteTexture() {
  auto t = engine::Texture::Create(kSpriteSize, kSpriteSize, "bench");
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x)
      t->SetPixel(x, y, engine::Color{static_cast<float>(x) / kSpriteSize, static_cast<float>(y) / kSpriteSize, 0.6f,
                                      (x + y) % 7 == 0 ? 0.5f : 1.0f});
  t->Apply();
  return t;
}

void BM_EngineFrame2000Sprites(benchmark::State& state) {
  engine::PreferenceStore prefs;
  engine::Scene scene(prefs);
  engine::OffscreenTarget target(kWidth, kHeight);
  engine::Screen screen{kWidth, kHeight};
  scene.Provide<engine::Screen>(&screen);
  engine::RenderSystem render(scene, target, screen);
  engine::WorldPass world;
  render.AddPass(world);
  scene.AddSystem(render);
  engine::SceneObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  // The size is half the height of the view: 960 pixels over 10 units gives 96 pixels per unit.
  cam.AddComponent<engine::Camera>().orthographicSize = 5;
  // 96 pixels per unit at this size: a sprite of 48 pixels is half a unit.
  auto sprite = engine::Sprite::Whole(SpriteTexture(), 96);
  for (const Placement& p : Placements()) {
    engine::SceneObject& o = scene.CreateObject("sprite");
    // Moves the origin to the centre of the screen and turns y upwards: pixel (270, 480) becomes
    // (0, 0), and (540, 0) becomes (2.8125, 5).
    o.transform().SetPosition({(p.x - kWidth / 2.0f) / 96, (kHeight / 2.0f - p.y) / 96, 0});
    // Negated because a positive turn about z is anticlockwise with y upwards, while the
    // placement's angle is clockwise.
    o.transform().SetLocalEulerAngles({0, 0, -p.angle});
    // A negative x scale mirrors the sprite, the counterpart of SDL_FLIP_HORIZONTAL in the plain
    // loop.
    o.transform().SetLocalScale({p.flipX ? -1.0f : 1.0f, 1, 1});
    o.AddComponent<engine::SpriteRenderer>().sprite = sprite;
  }
  // One untimed frame, to keep first-frame work out of the measurement.
  scene.Step(1.0f / 60);
  for (auto _ : state) scene.Step(1.0f / 60);
  state.counters["drawCalls"] = render.drawCalls();
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineFrame2000Sprites)->Unit(benchmark::kMillisecond);

void BM_PlainRenderCopyEx2000Sprites(benchmark::State& state) {
  engine::OffscreenTarget target(kWidth, kHeight);
  SDL_Renderer* renderer = target.renderer();
  auto pixels = SpriteTexture();
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSpriteSize, kSpriteSize);
  // The last argument is the length of a row in bytes: 48 pixels of 4 bytes, 192.
  SDL_UpdateTexture(texture, nullptr, pixels->pixels(), kSpriteSize * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const std::vector<Placement> placements = Placements();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 25, 28, 38, 255);
    SDL_RenderClear(renderer);
    for (const Placement& p : placements) {
      // SDL places a rectangle by its top-left corner, so half the sprite, 24 pixels, is taken
      // off: a centre at (100, 200) gives (76, 176). The null centre in the call below makes SDL
      // rotate about the middle of the rectangle.
      const SDL_FRect rect{p.x - kSpriteSize / 2.0f, p.y - kSpriteSize / 2.0f, kSpriteSize, kSpriteSize};
      SDL_RenderCopyExF(renderer, texture, nullptr, &rect, p.angle, nullptr,
                        p.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    // SDL queues draw calls; without the flush the loop could time the queueing and not the
    // drawing.
    SDL_RenderFlush(renderer);
  }
  // Released while target, which supplied the renderer, is still alive.
  SDL_DestroyTexture(texture);
  state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_PlainRenderCopyEx2000Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
