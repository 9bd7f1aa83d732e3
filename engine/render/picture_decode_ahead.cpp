/*
 * Each path moves from queue_ through decoding_ to done_, unless Take pulls it out first. One
 * mutex guards all of that state and is released while a file decodes, so callers are never held
 * up by a decode they did not ask for. changed_ announces that the first list is known, that a
 * decode ended, that a path was added or that the worker must stop. Paths are compared in
 * lexically normal form, so a/./b finds a/b.
 */
#include "engine/render/picture_decode_ahead.h"

#include <algorithm>
#include <system_error>

#include "engine/render/texture_shrink.h"
#include "files/outside_file.h"

namespace engine {
namespace {

std::optional<PictureDecodeAhead::Decoded> DecodeFile(const std::filesystem::path& file) {
  // A file that cannot be read or decoded here is tried again, and
  // reported, where it is first drawn.
  const files::FileRead read = files::ReadOutsideFile(file, kMaxPackedPictureBytes);
  if (!read.ok()) return std::nullopt;
  PictureDecodeAhead::Decoded decoded;
  const auto size = DecodeImageArgb(reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size(),
                                    kMaxPackedPictureSide, decoded.pixels, nullptr, &decoded.opaque);
  if (!size) return std::nullopt;
  decoded.size = *size;
  if (static_cast<int64_t>(size->width) * size->height >= kShrinkMinPixels)
    decoded.half = ShrinkPixels(decoded.pixels.data(), *size, 2, &decoded.halfSize);
  return decoded;
}

}  // namespace

PictureDecodeAhead::PictureDecodeAhead(std::filesystem::path root, FileList files) {
  try {
    // worker_ is declared last, so the mutex, queue and flags exist before the thread uses them.
    // The parameters end with the constructor, hence the captures by copy.
    worker_ = std::thread([this, root, files] { Run(root, files); });
    threaded_ = true;
  } catch (const std::system_error&) {
    // No thread to be had (the browser's page has none): the first pictures
    // are decoded at once, which costs the first frame nothing either.
    std::vector<std::filesystem::path> list;
    if (files) list = files();
    std::unique_lock lock(mutex_);
    for (const auto& file : list) queue_.push_back((root / file).lexically_normal());
    listed_ = true;
    DecodeQueue(lock);
  }
}

PictureDecodeAhead::~PictureDecodeAhead() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, or the worker could test its wait condition, miss the notification and
    // sleep on. With the queue emptied, the join waits for one running decode at most.
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void PictureDecodeAhead::Run(const std::filesystem::path& root, const FileList& files) {
  std::vector<std::filesystem::path> list;
  if (files)
    for (const auto& file : files()) list.push_back((root / file).lexically_normal());
  std::unique_lock lock(mutex_);
  // Add may have queued some of these while files() was still running.
  for (const auto& file : list)
    if (std::find(queue_.begin(), queue_.end(), file) == queue_.end()) queue_.push_back(file);
  listed_ = true;
  changed_.notify_all();
  while (!stopping_) {
    DecodeQueue(lock);
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
  }
}

// Expects `lock` held and returns with it held.
void PictureDecodeAhead::DecodeQueue(std::unique_lock<std::mutex>& lock) {
  while (!queue_.empty()) {
    decoding_ = queue_.front();
    queue_.pop_front();
    lock.unlock();
    auto decoded = DecodeFile(*decoding_);
    lock.lock();
    // A failure is stored as an empty optional, and the entry is in place before decoding_ is
    // cleared, so a waiting Take finds the outcome as soon as it wakes.
    done_[*decoding_] = std::move(decoded);
    decoding_.reset();
    changed_.notify_all();
  }
}

bool PictureDecodeAhead::Add(const std::filesystem::path& file) {
  const std::filesystem::path key = file.lexically_normal();
  {
    std::lock_guard lock(mutex_);
    if (!threaded_ || stopping_ || taken_.count(key)) return false;
    if (done_.count(key) || decoding_ == key || std::find(queue_.begin(), queue_.end(), key) != queue_.end())
      return true;
    queue_.push_back(key);
  }
  changed_.notify_all();
  return true;
}

bool PictureDecodeAhead::Lists(const std::filesystem::path& file) {
  const std::filesystem::path key = file.lexically_normal();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return listed_; });
  return done_.count(key) || decoding_ == key || std::find(queue_.begin(), queue_.end(), key) != queue_.end();
}

bool PictureDecodeAhead::Ready(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  return done_.count(file.lexically_normal()) > 0;
}

// With A decoding and B and C queued, Take(C) unqueues C and returns nothing at once, while
// Take(A) blocks until A is done. Either way the path enters taken_, so a later Add refuses it.
std::optional<PictureDecodeAhead::Decoded> PictureDecodeAhead::Take(const std::filesystem::path& file) {
  const std::filesystem::path key = file.lexically_normal();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return listed_; });
  taken_.insert(key);
  if (const auto queued = std::find(queue_.begin(), queue_.end(), key); queued != queue_.end()) {
    queue_.erase(queued);
    return std::nullopt;
  }
  changed_.wait(lock, [&] { return decoding_ != key; });
  if (!done_.count(key)) return std::nullopt;
  auto node = done_.extract(key);
  return std::move(node.mapped());
}

}  // namespace engine
