// The frame's drawing, as a frame system: at Render it clears the target to
// the main camera's background and runs its passes in order (the world
// through the camera, then the UI canvases); the immediate-mode GUI labels
// of the OnGui pass come next, drawn through this system as the scene's
// ImmediateGui service; at Present the frame is shown.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/render/font_library.h"
#include "engine/render/geometry_batch.h"
#include "engine/render/render_target.h"
#include "engine/render/sdl_textures.h"
#include "engine/scene/frame_system.h"
#include "engine/ui/immediate_gui.h"

namespace engine {

class Scene;

/// What a pass draws with.
struct RenderFrame {
  Scene& scene;
  Screen screen;
  GeometryBatch& batch;
  FontLibrary& fonts;
};

class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual void Draw(RenderFrame& frame) = 0;
};

class RenderSystem : public FrameSystem, public ImmediateGui {
 public:
  /// Keeps `screen` equal to the target's drawable size.
  RenderSystem(Scene& scene, RenderTarget& target, Screen& screen);

  /// Passes run in the order added; the system does not own them.
  void AddPass(RenderPass& pass) { passes_.push_back(&pass); }

  void Render() override;
  void Present() override;
  void Label(Rect pixels, std::string_view text, const GuiStyle& style) override;

  /// Whether the frames to come are drawn (on by default). A run that keeps
  /// only some of its pictures (a screenshot of its last frame) skips the
  /// drawing of the others; the screen still follows the target's size.
  void SetDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  /// Draws and shows the scene as it stands, between frames.
  void DrawNow();

  FontLibrary& fonts() { return fonts_; }
  /// SDL_RenderGeometry calls of the last frame.
  int drawCalls() const { return drawCalls_; }

 private:
  struct LabelCache {
    RenderedText text;
    bool used = false;
  };

  Scene& scene_;
  RenderTarget& target_;
  Screen& screen_;
  SdlTextures textures_;
  GeometryBatch batch_;
  FontLibrary fonts_;
  std::vector<RenderPass*> passes_;
  std::map<std::string, LabelCache> labels_;
  int drawCalls_ = 0;
  bool drawing_ = true;
};

}  // namespace engine
