// The packed resources: assets loaded by path from the resource root (see
// asset_root.h), kept while they are loaded and freed when nothing else
// holds them any more.
//
//   auto sprites = resources.LoadAll<Sprite>("characters/walker");  // every sprite under the folder
//   auto settings = resources.Load<LevelSettings>("data/level");  // data/level.json
//
// Paths are relative to the root, use '/' and never leave the root; Load
// takes a path without its extension. LoadAll returns the assets of every
// file under the folder and its subfolders, ordered by file name (then by
// path, for equal names); an asset's name is its file name without the
// extension. The same file always yields the same asset while it is loaded.
//
// Each asset type has a loader that the part owning it registers (the
// renderer for sprites, audio for clips). Records with a reflection table
// need none: they load from JSON files. UnloadUnusedAssets drops every asset
// that only the cache still holds, which frees it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/io/json_records.h"

namespace engine {

class Resources {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file, const std::string& name,
                                                  std::string* error)>;
  template <class T>
  using SizeOf = std::function<size_t(const T&)>;

  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  /// Teaches the cache to load T from files with these extensions (".png").
  template <class T>
  void SetLoader(std::vector<std::string> extensions, Loader<T> load, SizeOf<T> sizeOf = {}) {
    TypeLoader erased;
    erased.extensions = std::move(extensions);
    erased.load = [load = std::move(load), sizeOf = std::move(sizeOf)](
                      const std::filesystem::path& file, const std::string& name, std::string* error) -> Loaded {
      std::shared_ptr<T> asset = load(file, name, error);
      const size_t bytes = asset && sizeOf ? sizeOf(*asset) : 0;
      return {std::move(asset), bytes};
    };
    loaders_[std::type_index(typeid(T))] = std::move(erased);
    listings_.clear();  // listed by the old loader's extensions
  }

  /// The asset at `path` (without extension), or nullptr with a log line and
  /// the reason in `error`.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path, std::string* error = nullptr) {
    const TypeLoader* loader = LoaderFor<T>();
    return std::static_pointer_cast<T>(LoadOne(std::type_index(typeid(T)), loader, path, error));
  }

  /// Every asset of type T under `folder`, in file-name order. Files that
  /// fail to load are left out with a log line each.
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& asset : LoadMany(std::type_index(typeid(T)), LoaderFor<T>(), folder))
      out.push_back(std::static_pointer_cast<T>(std::move(asset)));
    return out;
  }

  /// Frees every asset that nothing outside the cache holds; returns how many.
  size_t UnloadUnusedAssets();
  /// Bytes held by the loaded assets, as their loaders measure them.
  size_t residentBytes() const;
  size_t loadedCount() const { return cache_.size(); }

 private:
  struct Loaded {
    std::shared_ptr<void> asset;
    size_t bytes = 0;
  };
  struct TypeLoader {
    std::vector<std::string> extensions;
    std::function<Loaded(const std::filesystem::path&, const std::string&, std::string*)> load;
  };

  template <class T>
  const TypeLoader* LoaderFor() {
    auto it = loaders_.find(std::type_index(typeid(T)));
    if (it != loaders_.end()) return &it->second;
    if constexpr (HasTypeTable<T>::value && !std::is_base_of_v<Reflected, T>) {
      SetLoader<T>({".json"}, &LoadRecord<T>);
      return &loaders_[std::type_index(typeid(T))];
    }
    return nullptr;
  }

  template <class T>
  static std::shared_ptr<T> LoadRecord(const std::filesystem::path& file, const std::string&, std::string* error) {
    std::string text;
    if (!ReadText(file, text, error)) return nullptr;
    auto record = FromJsonText<T>(text, error);
    return record ? std::make_shared<T>(std::move(*record)) : nullptr;
  }
  static bool ReadText(const std::filesystem::path& file, std::string& text, std::string* error);

  std::shared_ptr<void> LoadOne(std::type_index type, const TypeLoader* loader, std::string_view path,
                                std::string* error);
  std::vector<std::shared_ptr<void>> LoadMany(std::type_index type, const TypeLoader* loader, std::string_view folder);
  /// The files under `relative` that `loader` reads, as paths from the root,
  /// in file-name order.
  std::vector<std::string> ListFolder(const TypeLoader& loader, const std::string& relative) const;
  /// Loads (or finds in the cache) the asset of one file; `relative` is its path from the root.
  std::shared_ptr<void> LoadFile(std::type_index type, const TypeLoader& loader, const std::string& relative,
                                 std::string* error);

  std::filesystem::path root_;
  std::map<std::type_index, TypeLoader> loaders_;
  struct Entry {
    std::shared_ptr<void> asset;
    size_t bytes = 0;
  };
  std::map<std::pair<std::type_index, std::string>, Entry> cache_;
  std::map<std::pair<std::type_index, std::string>, std::vector<std::string>> listings_;  // by type and folder
};

}  // namespace engine
