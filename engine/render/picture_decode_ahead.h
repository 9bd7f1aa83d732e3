// Decodes the pictures the first frames will draw on a worker thread while
// the main thread opens the window and loads the scene, so that the first
// frame finds their pixels ready instead of decoding them itself. Which
// pictures they are is asked on the worker too (the game reads its art list
// there). Each decoded picture is taken once, by the texture of its file.
#pragma once

#include <condition_variable>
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
  };

  /// Starts the worker: `files` names the pictures (paths under `root`).
  PictureDecodeAhead(std::filesystem::path root, FileList files);
  ~PictureDecodeAhead();
  PictureDecodeAhead(const PictureDecodeAhead&) = delete;
  PictureDecodeAhead& operator=(const PictureDecodeAhead&) = delete;

  /// Whether `file` is one of the pictures decoded ahead (once the list is known).
  bool Lists(const std::filesystem::path& file);
  /// The pixels of `file`, waiting for them if they are still being decoded;
  /// nothing when it is not listed, was taken already or did not decode.
  std::optional<Decoded> Take(const std::filesystem::path& file);

 private:
  void Run(const std::filesystem::path& root, const FileList& files);

  std::mutex mutex_;
  std::condition_variable changed_;
  bool listed_ = false;                                 // files_ is known
  std::set<std::filesystem::path> files_;               // listed and not yet taken
  std::map<std::filesystem::path, std::optional<Decoded>> done_;  // decoded (or failed)
  std::thread worker_;
};

}  // namespace engine
