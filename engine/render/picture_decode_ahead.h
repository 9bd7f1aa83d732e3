// Decodes pictures on a worker thread before a frame draws them, so that the
// frame finds their pixels ready (and, for a large picture, the half-size
// copy a small window uploads) instead of making them itself: the
// pictures of the first frames while the main thread opens the window and
// loads the scene (which they are is asked on the worker too: the game reads
// its art list there), and later those a screen will show next, asked for
// while the screen before it is up. Each decoded picture is taken once, by
// the texture of its file; a texture that needs a picture the worker has not
// started on decodes it itself rather than waiting behind the others.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/io/image.h"
#include "engine/io/texture_source.h"

namespace engine {

class PictureDecodeAhead {
 public:
  using FileList = std::function<std::vector<std::filesystem::path>()>;

  struct Decoded {
    ImageSize size;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows from the top
    bool opaque = false;
    /// For a picture large enough to be uploaded shrunk (kShrinkMinPixels),
    /// its half-size copy (ShrinkPixels by 2), made here rather than by the
    /// frame that uploads it.
    std::vector<uint32_t> half;
    ImageSize halfSize;
  };

  /// Starts the worker: `files` names the first pictures (paths under `root`).
  PictureDecodeAhead(std::filesystem::path root, FileList files);
  ~PictureDecodeAhead();
  PictureDecodeAhead(const PictureDecodeAhead&) = delete;
  PictureDecodeAhead& operator=(const PictureDecodeAhead&) = delete;

  /// Queues `file` (a full path) behind the others, unless it is queued,
  /// decoded or taken already; whether it is (or was already) on its way.
  /// Without a worker thread (the browser's page) nothing is queued: the
  /// frame decodes the picture as before.
  bool Add(const std::filesystem::path& file);
  /// Whether `file` is queued or decoded and not yet taken (once the first
  /// list is known).
  bool Lists(const std::filesystem::path& file);
  /// Whether the pixels of `file` are decoded and waiting to be taken.
  bool Ready(const std::filesystem::path& file);
  /// The pixels of `file`, waiting for them while the worker decodes them;
  /// nothing when it is not listed, was taken already, did not decode, or
  /// the worker has not started on it (it is then no longer queued).
  std::optional<Decoded> Take(const std::filesystem::path& file);

 private:
  void Run(const std::filesystem::path& root, const FileList& files);
  void DecodeQueue(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  bool listed_ = false;                                 // the first list is known
  bool threaded_ = false;                               // a worker thread runs
  bool stopping_ = false;                               // the worker is to end
  std::deque<std::filesystem::path> queue_;             // not yet started
  std::optional<std::filesystem::path> decoding_;       // the worker's picture now
  std::map<std::filesystem::path, std::optional<Decoded>> done_;  // decoded (or failed), not yet taken
  std::set<std::filesystem::path> taken_;               // never decoded again
  std::thread worker_;
};

}  // namespace engine
