// Draws the UI canvases over the world: every graphic in draw order.
#pragma once

#include "engine/ui/canvas.h"

#include <memory>

#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace engine {

class CanvasPass : public RenderPass {
 public:
  CanvasPass();
  void Draw(RenderFrame& frame) override;

 private:
  std::shared_ptr<Texture> white_;
  GraphicsScratch scratch_;
};

}  // namespace engine
