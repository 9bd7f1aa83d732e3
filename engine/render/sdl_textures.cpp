#include "engine/render/sdl_textures.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture_shrink.h"

namespace engine {
namespace {

class SdlGpuTexture : public GpuTexture {
 public:
  SdlGpuTexture(SDL_Texture* texture, const void* owner, std::weak_ptr<const SdlTextures::Shared> alive,
                std::ptrdiff_t bytes, bool opaque, int shrink)
      : texture(texture), owner(owner), alive(std::move(alive)), bytes(bytes), opaque(opaque), shrink(shrink) {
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
  bool opaque;
  int shrink;  // the upload is the picture shrunk by this factor
  uint64_t version = 0;
};

}  // namespace

SDL_Texture* SdlTextures::Get(const Texture& texture, int shrink) {
  // Only a large picture is shrunk: it decodes again at full size should it
  // be drawn larger. Pixels made in code are uploaded as they are.
  if (texture.madeInCode() || static_cast<int64_t>(texture.width()) * texture.height() < kShrinkMinPixels) shrink = 1;
  auto* gpu = dynamic_cast<SdlGpuTexture*>(texture.gpu());
  const bool current = gpu && gpu->owner == this && !gpu->alive.expired();
  // An upload with as much detail as this draw needs, or more, serves it.
  if (current && gpu->version == texture.version() && gpu->shrink <= shrink) return gpu->texture;
  if (current) shrink = std::min(shrink, gpu->shrink);
  // Decoding a picture file tells whether it is opaque, so it comes first.
  ImageSize size;
  std::vector<uint32_t> shrunk;
  const uint32_t* pixels = texture.ShrunkPixels(shrink, &size, shrunk);
  if (!current || gpu->opaque != texture.opaque() || gpu->shrink != shrink) {
    // Opaque pictures are uploaded without alpha: in the window's own pixel
    // format, the software renderer copies them straight to the screen
    // instead of blending them through a scratch picture.
    const bool opaque = texture.opaque();
    SDL_Texture* made =
        SDL_CreateTexture(renderer_, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_STATIC, size.width, size.height);
    if (!made) {
      Log::Error("Cannot upload the texture '" + texture.name() + "': " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    auto owned = std::make_unique<SdlGpuTexture>(
        made, this, shared_, static_cast<std::ptrdiff_t>(size.width) * size.height * 4, opaque, shrink);
    gpu = owned.get();
    texture.SetGpu(std::move(owned));
  }
  shared_->Notify(gpu->texture);
  SDL_UpdateTexture(gpu->texture, nullptr, pixels, size.width * 4);
  gpu->version = texture.version();
  texture.ReleasePixels();  // a picture file's pixels live on in the upload
  return gpu->texture;
}

}  // namespace engine
