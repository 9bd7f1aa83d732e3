/*
 * Draws the UI by letting each graphic, in draw order, draw itself with the frame's batch, its
 * fonts and one shared white texture.
 */
#include "engine/ui/canvas_pass.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

CanvasPass::CanvasPass() : white_(Texture::Create(1, 1, "white")) {
  white_->Fill(Color::White());
  white_->Apply();
}

void CanvasPass::Draw(RenderFrame& frame) {
  UiDrawContext context{frame.batch, &frame.fonts, *white_};
  for (Graphic* g : GraphicsInDrawOrder(frame.scene, scratch_)) g->DrawGraphic(context);
}

}  // namespace engine
