// Uploads of textures to one SDL renderer: made on first use, refreshed when
// the texture's pixels were applied again, freed with the texture (or with
// the renderer, whichever goes first). A large picture drawn at half its
// size or less (a background made for the largest screens, in a small
// window) is uploaded at half its size, and made again whole once it is
// drawn larger. Whoever queues draws of an upload (the geometry batch) hears
// of a change before it happens, so queued quads never reach a freed or
// rewritten SDL texture.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextures {
 public:
  explicit SdlTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  /// The renderer's copy of `texture`, or null when it cannot be made;
  /// `shrink` (ShrinkFactor) is how much smaller than the texture it may be
  /// for the draw it serves.
  SDL_Texture* Get(const Texture& texture, int shrink = 1);
  /// Called with an upload just before its pixels are replaced or it is freed.
  void SetBeforeChange(std::function<void(SDL_Texture*)> hook) { shared_->beforeChange = std::move(hook); }

  /// What uploads reach after they were made; expires with this object, so
  /// uploads outliving the renderer are not freed twice.
  struct Shared {
    std::function<void(SDL_Texture*)> beforeChange;
    void Notify(SDL_Texture* texture) const {
      if (beforeChange) beforeChange(texture);
    }
  };

 private:
  SDL_Renderer* renderer_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace engine
