/*
 * A frame runs Render, then any Label calls, then Present, all feeding one batch. The label cache
 * is swept along the way: Render clears every used mark, Label sets the mark of the entry it
 * draws, and Present erases those still unmarked. With drawing off all three return early, so
 * cached labels survive skipped frames.
 */
#include "engine/render/render_system.h"

#include <SDL.h>

#include <utility>

#include "engine/render/camera.h"
#include "engine/render/text_alignment.h"
#include "engine/scene/scene.h"

namespace engine {

// batch_ is handed textures_, so textures_ must stay declared before it.
RenderSystem::RenderSystem(Scene& scene, RenderTarget& target, Screen& screen)
    : scene_(scene), target_(target), screen_(screen), textures_(target.renderer()),
      batch_(target.renderer(), textures_) {}

void RenderSystem::Render() {
  screen_ = target_.drawableSize();
  if (!drawing_) return;
  const Camera* camera = Camera::main();
  const Color bg = camera ? camera->backgroundColor : Color::Black();
  // The cast truncates: a component of 0.5 gives 127.
  batch_.Clear({static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255), static_cast<Uint8>(bg.b * 255), 255});
  batch_.ResetStats();
  RenderFrame frame{scene_, screen_, batch_, fonts_};
  for (RenderPass* pass : passes_) pass->Draw(frame);
  for (auto& [key, label] : labels_) label.used = false;
}

void RenderSystem::Label(Rect pixels, std::string_view text, const GuiStyle& style) {
  // One cache per place and size, so a label whose text changes now and then
  // (a frame counter) is rasterised only when it changes.
  if (!drawing_) return;
  const std::string key = std::to_string(pixels.x) + "," + std::to_string(pixels.y) + "," +
                          std::to_string(style.fontSize);
  LabelCache& cache = labels_[key];
  cache.used = true;
  const auto& texture = cache.text.Get(fonts_, FontLibrary::kDefaultFont, style.fontSize, std::string(text));
  if (!texture) return;
  // Text overflows its rectangle rather than being cut, as a GUI label does.
  const Rect placed = AlignInRect(pixels, {static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                                  style.alignment);
  // Pixel y grows downwards, so the rectangle's y goes in as the top and y plus height as the
  // bottom.
  batch_.Draw(*texture, MapRect(Affine2D{}, placed.x, placed.y + placed.height, placed.x + placed.width, placed.y),
              {0, 0, 1, 1}, style.color);
}

void RenderSystem::Present() {
  if (!drawing_) return;
  batch_.EndFrame();
  drawCalls_ = batch_.drawCalls();
  std::erase_if(labels_, [](const auto& e) { return !e.second.used; });
  target_.ShowFrame();
}

void RenderSystem::DrawNow() {
  // Forces drawing on for this one frame, then restores the caller's setting.
  const bool drawing = std::exchange(drawing_, true);
  Render();
  Present();
  drawing_ = drawing;
}

}  // namespace engine
