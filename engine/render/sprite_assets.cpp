/*
 * Makes engine textures out of decoded pictures, picture files and encoded bytes, and registers
 * the loaders that turn a .png, .jpg or .jpeg path into a Texture or a Sprite. Loading a sprite
 * runs the texture loader first, then wraps the whole texture with the pivot and scale from a
 * table. That table is read from the manifest once, during registration, so a manifest changed
 * afterwards has no effect. Both loaders keep a reference to the texture source, which must
 * outlive them.
 */
#include "engine/render/sprite_assets.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/picture_decode_ahead.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "files/outside_file.h"

namespace engine {
namespace {

constexpr float kDefaultPixelsPerUnit = 100;

struct SpriteLayout {
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = kDefaultPixelsPerUnit;
};

/// Pivot and scale of every picture the art manifest lists, by path from the
/// resource root. A missing manifest is normal (tests, tools); a damaged one
/// is reported once.
std::map<std::string, SpriteLayout> ReadLayouts(const std::filesystem::path& root) {
  std::map<std::string, SpriteLayout> layouts;
  const std::filesystem::path file = root / "data" / "art_manifest.json";
  const files::FileRead read = files::ReadOutsideFile(file, files::kMaxDataFileBytes);
  if (read.status == files::FileRead::Status::Missing) return layouts;
  // Parsing without exceptions gives a discarded value for damaged text; that is not an object, so
  // the check below catches it too.
  const nlohmann::json manifest = nlohmann::json::parse(read.bytes, nullptr, false);
  if (!manifest.is_object() || !manifest.contains("sprites") || !manifest["sprites"].is_array()) {
    Log::Error("The art manifest '" + file.string() + "' cannot be read; sprites use default pivots and scales");
    return layouts;
  }
  for (const auto& entry : manifest["sprites"]) {
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) continue;
    SpriteLayout layout;
    // The type checks come first because get<float>() throws on a value that is not a number. A
    // bad pivot keeps the centre, and the entry's scale still counts.
    if (auto p = entry.find("pivot"); p != entry.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() &&
                                      (*p)[1].is_number())
      layout.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    // Sprite sizes are divided by this value, so zero or less keeps the default of 100.
    if (auto ppu = entry.find("pixelsPerUnit"); ppu != entry.end() && ppu->is_number() && ppu->get<float>() > 0)
      layout.pixelsPerUnit = ppu->get<float>();
    // A path listed twice keeps its last layout.
    layouts[entry["path"].get<std::string>()] = layout;
  }
  return layouts;
}

}  // namespace

std::shared_ptr<Texture> TextureFromPicture(const Picture& pixels, std::string name) {
  auto texture = Texture::Create(pixels.width, pixels.height, std::move(name));
  uint32_t* out = texture->pixels();
  const size_t count = static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height);
  // A buffer too short for its announced size ends the loop early; the remaining pixels keep the
  // transparent black the texture was created with.
  for (size_t i = 0; i < count && i * 4 + 3 < pixels.rgba.size(); ++i) {
    const uint8_t* p = &pixels.rgba[i * 4];
    // Bytes in the order R, G, B, A are packed as 0xAARRGGBB: 10 20 30 FF in hex becomes
    // 0xFF102030.
    out[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 |
             static_cast<uint32_t>(p[2]);
  }
  return texture;
}

std::shared_ptr<TextureAsset> PixelTextureSource::CreateTexture(Picture pixels, std::string name) {
  return TextureFromPicture(pixels, std::move(name));
}

std::shared_ptr<TextureAsset> PixelTextureSource::CreateDeferredTexture(const std::filesystem::path& file,
                                                                        ImageSize size, std::string name) {
  auto texture = std::make_shared<Texture>(file, size.width, size.height, std::move(name));
  if (ahead_) texture->DecodeFrom(ahead_);
  return texture;
}

std::shared_ptr<TextureAsset> PixelTextureSource::CreateEncodedTexture(std::string encoded, ImageSize size,
                                                                       std::string name) {
  return std::make_shared<Texture>(size, std::move(encoded), std::move(name));
}

void RegisterPictureLoaders(Resources& resources, TextureSource& source) {
  const std::vector<std::string> pictures{".png", ".jpg", ".jpeg"};
  auto loadTexture = [&source](const std::filesystem::path& file, const std::string& name,
                               std::string* error) -> std::shared_ptr<Texture> {
    // A source that makes another kind of texture yields null here, and the sprite loader then
    // returns null too.
    return std::dynamic_pointer_cast<Texture>(LoadTextureFile(file, name, source, error));
  };
  auto bytes = [](const Texture& t) { return t.ByteSize(); };
  resources.SetLoader<Texture>(pictures, loadTexture, bytes);

  auto layouts = std::make_shared<std::map<std::string, SpriteLayout>>(ReadLayouts(resources.root()));
  const std::filesystem::path root = resources.root();
  resources.SetLoader<Sprite>(
      pictures,
      [loadTexture, layouts, root](const std::filesystem::path& file, const std::string& name,
                                   std::string* error) -> std::shared_ptr<Sprite> {
        std::shared_ptr<Texture> texture = loadTexture(file, name, error);
        if (!texture) return nullptr;
        // Manifest keys are relative to the root with forward slashes: root /res and file
        // /res/art/ball.png look up art/ball.png.
        const auto it = layouts->find(file.lexically_relative(root).generic_string());
        const SpriteLayout layout = it == layouts->end() ? SpriteLayout{} : it->second;
        return Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                              layout.pivot, layout.pixelsPerUnit, name);
      },
      [](const Sprite& s) { return s.texture ? s.texture->ByteSize() : 0; });
}

}  // namespace engine
