/*
 * Turns encoded picture bytes or a picture file into a texture made by a TextureSource. Loading a
 * file looks at its head first, so that a source able to defer decoding gets just the path and
 * size; for other sources the whole file is read and decoded here. Failures come back as nullptr
 * with a reason, logged or handed to the caller.
 */
#include "engine/io/texture_source.h"

#include "engine/core/log.h"
#include "files/outside_file.h"

namespace engine {

namespace {

// Enough of a file for the size in its header (PNG's is in its first 24 bytes).
constexpr size_t kHeaderBytes = 4096;

}  // namespace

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
  const files::FileRead head = files::ReadOutsideFileHead(file, kHeaderBytes);
  if (!head.ok()) {
    if (error) *error = "the file " + head.reason;
    return nullptr;
  }
  // The name is copied here because the path below still needs it when the source returns nullptr.
  // A head that yields no acceptable size is no failure yet: the full decode decides and supplies
  // the reason.
  if (const auto size = PeekImageSize(reinterpret_cast<const uint8_t*>(head.bytes.data()), head.bytes.size());
      size && AcceptablePictureSize(*size, kMaxPackedPictureSide, nullptr))
    if (auto texture = source.CreateDeferredTexture(file, *size, name)) return texture;
  const files::FileRead whole = files::ReadOutsideFile(file, kMaxPackedPictureBytes);
  if (!whole.ok()) {
    if (error) *error = "the file " + whole.reason;
    return nullptr;
  }
  auto image = DecodeImage(reinterpret_cast<const uint8_t*>(whole.bytes.data()), whole.bytes.size(),
                           kMaxPackedPictureSide, error);
  if (!image) return nullptr;
  auto texture = source.CreateTexture(std::move(*image), std::move(name));
  if (!texture && error) *error = "the renderer could not make a texture of it";
  return texture;
}

}  // namespace engine
