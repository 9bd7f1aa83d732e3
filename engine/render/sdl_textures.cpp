#include "engine/render/sdl_textures.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {
namespace {

class SdlGpuTexture : public GpuTexture {
 public:
  SdlGpuTexture(SDL_Texture* texture, const void* owner, std::weak_ptr<const SdlTextures::Shared> alive,
                std::ptrdiff_t bytes)
      : texture(texture), owner(owner), alive(std::move(alive)), bytes(bytes) {
    Texture::CountUploadedBytes(bytes);
  }
  ~SdlGpuTexture() override {
    Texture::CountUploadedBytes(-bytes);
    if (auto shared = alive.lock()) {
      shared->Notify(texture);
      SDL_DestroyTexture(texture);
    }
  }
  SDL_Texture* texture;
  const void* owner;
  std::weak_ptr<const SdlTextures::Shared> alive;
  std::ptrdiff_t bytes;
  uint64_t version = 0;
};

}  // namespace

SDL_Texture* SdlTextures::Get(const Texture& texture) {
  auto* gpu = dynamic_cast<SdlGpuTexture*>(texture.gpu());
  if (!gpu || gpu->owner != this || gpu->alive.expired()) {
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          texture.width(), texture.height());
    if (!made) {
      Log::Error("Cannot upload the texture '" + texture.name() + "': " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    auto owned = std::make_unique<SdlGpuTexture>(made, this, shared_,
                                                 static_cast<std::ptrdiff_t>(texture.width()) * texture.height() * 4);
    gpu = owned.get();
    texture.SetGpu(std::move(owned));
  }
  if (gpu->version != texture.version()) {
    shared_->Notify(gpu->texture);
    SDL_UpdateTexture(gpu->texture, nullptr, texture.pixels(), texture.width() * 4);
    gpu->version = texture.version();
    texture.ReleasePixels();  // a picture file's pixels live on in the upload
  }
  return gpu->texture;
}

}  // namespace engine
