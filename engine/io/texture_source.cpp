#include "engine/io/texture_source.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

std::shared_ptr<TextureAsset> LoadTextureFile(const std::filesystem::path& file, std::string name,
                                              TextureSource& source, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "the file cannot be read";
    return nullptr;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto image = DecodeImage(bytes.data(), bytes.size(), kMaxPackedPictureSide, error);
  if (!image) return nullptr;
  auto texture = source.CreateTexture(std::move(*image), std::move(name));
  if (!texture && error) *error = "the renderer could not make a texture of it";
  return texture;
}

}  // namespace engine
