/*
 * Turns image files into textures and sprites and shares them through two maps keyed by normalised
 * path. LoadAllSprites goes through LoadSprite, and that through LoadTexture, so they fill the
 * same caches; ReadImageFile itself caches nothing. The maps have no lock, so calls on one object
 * must not overlap between threads.
 */
#include "engine/render/resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/io/asset_root.h"

namespace engine {

std::shared_ptr<Texture> ReadImageFile(const std::filesystem::path& path, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return nullptr;
  }
  // One fixed format of four bytes per pixel lets the copy below ignore how the file stored its
  // colours.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  auto texture = Texture::Create(argb->w, argb->h, path.stem().string());
  SDL_LockSurface(argb);
  // Rows are copied one by one because a surface's pitch may exceed w * 4 bytes, while the
  // texture's rows are packed: at w = 3, row 2 goes to pixel 6 but is read from byte 2 * pitch.
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(texture->pixels() + static_cast<size_t>(y) * static_cast<size_t>(argb->w),
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(argb->pitch),
                static_cast<size_t>(argb->w) * 4);
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return texture;
}

std::filesystem::path Resources::Resolve(const std::filesystem::path& path) const {
  return path.is_absolute() ? path : AssetRoot() / path;
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::filesystem::path& path) {
  const std::filesystem::path full = Resolve(path);
  const std::string key = full.lexically_normal().string();
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  std::string error;
  auto texture = ReadImageFile(full, &error);
  // A failure is not cached, so the next load tries the file again and logs again.
  if (!texture) {
    Log::Error("Cannot load the picture '" + key + "': " + error);
    return nullptr;
  }
  textures_[key] = texture;
  return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::filesystem::path& path, float pixelsPerUnit) {
  // The scale is part of the key: one picture loaded at 100 and at 50 gives two sprites over one
  // cached texture.
  const std::string key = Resolve(path).lexically_normal().string() + "@" + std::to_string(pixelsPerUnit);
  if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
  auto texture = LoadTexture(path);
  if (!texture) return nullptr;
  auto sprite = Sprite::Whole(texture, pixelsPerUnit, texture->name());
  sprites_[key] = sprite;
  return sprite;
}

std::vector<std::shared_ptr<Sprite>> Resources::LoadAllSprites(const std::filesystem::path& folder,
                                                               float pixelsPerUnit) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With an error code a missing folder yields no entries instead of throwing. The extension must
  // match exactly, so "A.PNG" is passed over.
  for (const auto& entry : std::filesystem::directory_iterator(Resolve(folder), ec))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  // Directory iteration has no defined order.
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<Sprite>> out;
  for (const auto& f : files)
    if (auto s = LoadSprite(f, pixelsPerUnit)) out.push_back(std::move(s));
  return out;
}

size_t Resources::UnloadUnusedAssets() {
  size_t dropped = 0;
  // Sprites first: a dropped sprite may leave its texture unreferenced.
  dropped += std::erase_if(sprites_, [](const auto& e) { return e.second.use_count() == 1; });
  dropped += std::erase_if(textures_, [](const auto& e) { return e.second.use_count() == 1; });
  return dropped;
}

}  // namespace engine
