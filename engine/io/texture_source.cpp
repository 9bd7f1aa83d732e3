/*
 * Turns encoded pictures into textures, from memory or from a file. A file's header is read first,
 * so that a source that defers decoding can take the file without its pixels; otherwise the whole
 * file is decoded and passed to CreateTexture.
 */
#include "engine/io/texture_source.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

// Enough of a file for the size in its header (PNG's is in its first 24 bytes).
constexpr std::streamsize kHeaderBytes = 4096;

}  // namespace

// The size goes unused because decoding finds it again.
std::shared_ptr<TextureAsset> TextureSource::CreateEncodedTexture(std::string encoded, ImageSize /*size*/,
                                                                  std::string name) {
  std::string error;
  auto image = DecodeImage(reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size(), kMaxPackedPictureSide,
                           &error);
  if (image) return CreateTexture(std::move(*image), std::move(name));
  Log::Error("The picture '" + name + "' cannot be decoded (" + error + ")");
  return nullptr;
}

std::shared_ptr<TextureAsset> LoadTextureFile(const std::filesystem::path& file, std::string name,
                                              TextureSource& source, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "the file cannot be read";
    return nullptr;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(kHeaderBytes));
  in.read(reinterpret_cast<char*>(bytes.data()), kHeaderBytes);
  // A file shorter than the buffer is normal: 300 bytes read leave a vector of 300.
  bytes.resize(static_cast<size_t>(in.gcount()));
  // An unknown or unacceptable size is no error yet; DecodeImage below gives the reason. The name
  // is not moved here, since a null texture means it is needed again.
  if (const auto size = PeekImageSize(bytes.data(), bytes.size());
      size && AcceptablePictureSize(*size, kMaxPackedPictureSide, nullptr))
    if (auto texture = source.CreateDeferredTexture(file, *size, name)) return texture;
  // Continues where the header read stopped: a file of 10000 bytes adds 5904 to the first 4096,
  // and a short one adds nothing.
  bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto image = DecodeImage(bytes.data(), bytes.size(), kMaxPackedPictureSide, error);
  if (!image) return nullptr;
  auto texture = source.CreateTexture(std::move(*image), std::move(name));
  if (!texture && error) *error = "the renderer could not make a texture of it";
  return texture;
}

}  // namespace engine
