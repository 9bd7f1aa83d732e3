#include "replay_format/content_version.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/asset_root.h"
#include "files/outside_file.h"

namespace {

// FNV-1a: stable on every platform and compiler, unlike std::hash.
void Fold(uint64_t& hash, std::string_view bytes) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
}

uint64_t Compute(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // The sound manifest is left out: it names each build's encoding of the
  // same sounds (WAV on the desktop, Ogg Vorbis in the web page), so that a
  // game played in the page verifies on the server.
  for (const auto& entry : fs::directory_iterator(root / "data", ec))
    if (entry.path().extension() == ".json" && entry.path().filename() != "services.json" &&
        entry.path().filename() != "sound_manifest.json")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  uint64_t hash = 14695981039346656037ull;
  Fold(hash, std::to_string(kSimulationVersion));
  for (const fs::path& file : files) {
    // A file that cannot be read (a directory, a FIFO, one past the cap) is
    // hashed as empty: the game plays its built-in values for it and says so
    // once, as the tuning is loaded.
    const files::FileRead read = files::ReadOutsideFile(file, files::kMaxDataFileBytes);
    Fold(hash, file.filename().string());
    Fold(hash, std::string_view("\0", 1));
    Fold(hash, read.bytes);
  }
  return hash;
}

}  // namespace

uint64_t ContentVersion(const std::filesystem::path& assetRoot) {
  static std::mutex mutex;  // the server's verifiers ask from several threads
  static std::map<std::filesystem::path, uint64_t> known;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = known.find(assetRoot);
  if (it == known.end()) it = known.emplace(assetRoot, Compute(assetRoot)).first;
  return it->second;
}

uint64_t ContentVersion() { return ContentVersion(engine::AssetRoot()); }
