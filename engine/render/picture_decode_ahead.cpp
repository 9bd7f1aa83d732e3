/*
 * Run publishes its results under one mutex in two stages: first the whole set of names, then one
 * result per name. Lists waits for the first stage, Take for its own file's result as well. Paths
 * are matched as normalised text without asking the disk, so a caller must spell the root as the
 * constructor got it.
 */
#include "engine/render/picture_decode_ahead.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

std::optional<PictureDecodeAhead::Decoded> DecodeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PictureDecodeAhead::Decoded decoded;
  const auto size =
      DecodeImageArgb(bytes.data(), bytes.size(), kMaxPackedPictureSide, decoded.pixels, nullptr, &decoded.opaque);
  if (!size) return std::nullopt;
  decoded.size = *size;
  return decoded;
}

}  // namespace

PictureDecodeAhead::PictureDecodeAhead(std::filesystem::path root, FileList files) {
  try {
    // The thread may start using the mutex and tables at once; worker_ is declared last, so they
    // are already constructed.
    worker_ = std::thread([this, root, files] { Run(root, files); });
  } catch (const std::system_error&) {
    // No thread to be had (the browser's page has none): decoded at once,
    // which costs the first frame nothing either.
    Run(root, files);
  }
}

PictureDecodeAhead::~PictureDecodeAhead() {
  // The worker uses this object's members, so destruction waits until the remaining list is
  // decoded.
  if (worker_.joinable()) worker_.join();
}

void PictureDecodeAhead::Run(const std::filesystem::path& root, const FileList& files) {
  std::vector<std::filesystem::path> list;
  if (files)
    for (const auto& file : files()) list.push_back((root / file).lexically_normal());
  {
    std::lock_guard lock(mutex_);
    files_.insert(list.begin(), list.end());
    listed_ = true;
  }
  changed_.notify_all();
  for (const auto& file : list) {
    auto decoded = DecodeFile(file);
    {
      std::lock_guard lock(mutex_);
      // A failed decode is stored too, as an empty optional; without an entry Take would wait
      // forever.
      done_[file] = std::move(decoded);
    }
    changed_.notify_all();
  }
}

bool PictureDecodeAhead::Lists(const std::filesystem::path& file) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return listed_; });
  return files_.count(file.lexically_normal()) > 0;
}

std::optional<PictureDecodeAhead::Decoded> PictureDecodeAhead::Take(const std::filesystem::path& file) {
  const std::filesystem::path key = file.lexically_normal();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return listed_; });
  // Erasing the name claims the file before the wait. A second Take then returns at once instead
  // of waiting for a result that the first has extracted.
  if (!files_.erase(key)) return std::nullopt;
  changed_.wait(lock, [&] { return done_.count(key) > 0; });
  auto node = done_.extract(key);
  return std::move(node.mapped());
}

}  // namespace engine
