// Uploads of textures to one SDL renderer: made on first use, refreshed when
// the texture's pixels were applied again, freed with the texture (or with
// the renderer, whichever goes first).
#pragma once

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

  /// The renderer's copy of `texture`, or null when it cannot be made.
  SDL_Texture* Get(const Texture& texture);

 private:
  SDL_Renderer* renderer_;
  // Expires with this object, so uploads outliving the renderer are not freed twice.
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

}  // namespace engine
