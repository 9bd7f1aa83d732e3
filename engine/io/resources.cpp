/*
 * Turns a type and a root-relative path into a shared asset. A single load cleans its path and
 * probes the loader's extensions; a folder load cleans its path and takes a sorted file list. Both
 * then meet in LoadFile, which shares one cache keyed by type and file path, extension included,
 * so either route finds what the other loaded. The cache holds a reference of its own, so assets
 * stay resident until UnloadUnusedAssets is called.
 */
#include "engine/io/resources.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "files/outside_file.h"

namespace engine {
namespace {

/// `path` as a clean relative path ('/'-separated, no "." parts), or nothing
/// when it would leave the root.
std::optional<std::string> Relative(std::string_view path, std::string* error) {
  // `path` may be a folder or a file without extension: "a//./b/" becomes "a/b", while "" and "."
  // become an empty string, meaning the root itself.
  auto refuse = [&](const char* why) -> std::optional<std::string> {
    if (error) *error = "resource path '" + std::string(path) + "' " + why;
    return std::nullopt;
  };
  // Joining an absolute path to root_ would discard root_ altogether.
  if (!path.empty() && path.front() == '/') return refuse("is absolute");
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return refuse("holds a backslash or a NUL");
  std::string out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    // Refused wherever it stands, so even "a/../b", which would stay inside the root, fails.
    if (part == "..") return refuse("leaves the resource root");
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    start = end + 1;
  }
  return out;
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

bool Resources::ReadText(const std::filesystem::path& file, std::string& text, std::string* error) {
  files::FileRead read = files::ReadOutsideFile(file, files::kMaxDataFileBytes);
  if (!read.ok()) {
    if (error) *error = "the file " + read.reason;
    return false;
  }
  // `text` is assigned only on success; after a failure the caller's string is unchanged.
  text = std::move(read.bytes);
  return true;
}

std::shared_ptr<void> Resources::LoadFile(std::type_index type, const TypeLoader& loader, const std::string& relative,
                                          std::string* error) {
  const auto key = std::make_pair(type, relative);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.asset;
  // Kept apart from `error`, which may be null, so that the log line still has the reason.
  std::string reason;
  Loaded loaded = loader.load(root_ / relative, std::filesystem::path(relative).stem().string(), &reason);
  if (!loaded.asset) {
    Log::Error("Resource '" + relative + "' cannot be loaded: " + reason);
    if (error) *error = reason;
    return nullptr;
  }
  // Only successes are cached; a file that failed is tried again on the next request.
  cache_[key] = {loaded.asset, loaded.bytes};
  return loaded.asset;
}

std::shared_ptr<void> Resources::LoadOne(std::type_index type, const TypeLoader* loader, std::string_view path,
                                         std::string* error) {
  auto fail = [&](const std::string& reason) -> std::shared_ptr<void> {
    Log::Error("Resource '" + std::string(path) + "' cannot be loaded: " + reason);
    if (error) *error = reason;
    return nullptr;
  };
  if (!loader) return fail(std::string("no loader knows assets of type ") + type.name());
  std::string reason;
  const auto relative = Relative(path, &reason);
  if (!relative) return fail(reason);
  if (relative->empty()) return fail("the path is empty");
  // The first extension with an existing file decides: if that file fails to load, later
  // extensions are not tried. The extension is appended, not substituted, so "level.v2" with
  // ".json" looks for "level.v2.json".
  for (const std::string& extension : loader->extensions) {
    const std::string candidate = *relative + extension;
    std::error_code ec;
    if (std::filesystem::is_regular_file(root_ / candidate, ec)) return LoadFile(type, *loader, candidate, error);
  }
  return fail("there is no such file under " + root_.string());
}

std::vector<std::shared_ptr<void>> Resources::LoadMany(std::type_index type, const TypeLoader* loader,
                                                       std::string_view folder) {
  std::vector<std::shared_ptr<void>> out;
  std::string reason;
  const auto relative = Relative(folder, &reason);
  if (!loader || !relative) {
    Log::Error("Resources under '" + std::string(folder) + "' cannot be loaded: " +
               (loader ? reason : std::string("no loader knows assets of type ") + type.name()));
    return out;
  }
  // The packed resources do not change while the program runs: a folder is
  // listed once (a game start loads its hero's and place's folders).
  std::vector<std::string>& listed = listings_[{type, *relative}];
  // An empty list looks the same as one never made, so a folder without matching files is walked
  // again on each call.
  if (listed.empty()) listed = ListFolder(*loader, *relative);
  for (const std::string& file : listed)
    if (auto asset = LoadFile(type, *loader, file, nullptr)) out.push_back(std::move(asset));
  return out;
}

std::vector<std::string> Resources::ListFolder(const TypeLoader& loader, const std::string& relative) const {
  std::vector<std::string> listed;
  const std::filesystem::path dir = root_ / relative;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    Log::Warning("Resource folder '" + relative + "' does not exist under " + root_.string());
    return listed;
  }

  struct Found {
    std::string fileName;
    std::string relative;
  };
  std::vector<Found> files;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Only the file's extension is lowered, so loaders must register theirs in lower case to match
    // here.
    const std::string extension = Lower(it->path().extension().string());
    if (std::find(loader.extensions.begin(), loader.extensions.end(), extension) == loader.extensions.end())
      continue;
    // Paths from the root with '/' give the same cache keys that LoadOne builds.
    files.push_back({it->path().filename().string(), std::filesystem::relative(it->path(), root_).generic_string()});
  }
  if (ec) Log::Error("Resource folder '" + relative + "' cannot be read completely: " + ec.message());
  // Directory order is unspecified, hence the sort. Names compare character by character:
  // "walk10.png" comes before "walk2.png", and "b/idle.png" before "a/walk.png".
  std::sort(files.begin(), files.end(), [](const Found& a, const Found& b) {
    return a.fileName != b.fileName ? a.fileName < b.fileName : a.relative < b.relative;
  });
  for (Found& f : files) listed.push_back(std::move(f.relative));
  return listed;
}

size_t Resources::UnloadUnusedAssets() {
  size_t freed = 0;
  // Freeing one asset can leave another unreferenced (a sprite's texture),
  // so sweep until nothing more goes.
  for (bool again = true; again;) {
    again = false;
    for (auto it = cache_.begin(); it != cache_.end();) {
      // A count of 1 is the cache's own reference. If a texture is visited before the sprite
      // holding it, pass one erases the sprite, pass two the texture, and pass three finds nothing
      // and ends the sweep.
      if (it->second.asset.use_count() == 1) {
        it = cache_.erase(it);
        ++freed;
        again = true;
      } else {
        ++it;
      }
    }
  }
  return freed;
}

size_t Resources::residentBytes() const {
  size_t total = 0;
  // Sizes are those measured at load time; assets whose loader has no size function count as 0.
  for (const auto& [key, entry] : cache_) total += entry.bytes;
  return total;
}

}  // namespace engine
