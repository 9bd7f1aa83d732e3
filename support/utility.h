// Kivo::Utility: class-wide helpers of the support library.
//
// - Persistence of whole records in the preference store: one text entry per
//   record under a key the caller picks, holding the record's JSON (its
//   reflected fields). An empty or missing entry means nothing was saved.
// - Reflection-based copying of components and listing of operations, both
//   through the engine's one reflection table.
// - Small utilities: enumeration names, shuffling, camera width, writing a
//   text file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/io/json_records.h"
#include "engine/io/preference_store.h"
#include "engine/scene/scene.h"
#include "support/data_asset.h"

namespace engine {
class Camera;
}

namespace Kivo {

class Utility {
 public:
  Utility() = delete;

  /// Writes the JSON of `data` under `const_key`.
  template <class T>
  static void SaveData(const T& data, std::string_view const_key) {
    engine::Scene::Current().prefs().SetString(const_key, engine::ToJsonText(data));
  }

  /// The record saved under `const_key`. On first use (nothing saved) a
  /// default T is saved there and returned. An entry that does not hold a T
  /// gives a default T with an error line naming the key, and stays saved as
  /// it is, as with LoadDataScriptableObj, so that nothing is lost for good.
  template <class T>
  static T LoadData(std::string_view const_key) {
    const std::string text = engine::Scene::Current().prefs().GetString(const_key);
    if (!text.empty()) {
      std::string error;
      if (std::optional<T> loaded = engine::FromJsonText<T>(text, &error)) return std::move(*loaded);
      ReportUnreadable(const_key, error);
      return T{};
    }
    T data{};
    SaveData(data, const_key);
    return data;
  }

  /// The data record saved under `const_key`, or, when nothing is saved yet,
  /// a copy of the data asset at the resource path `pathAsset`, which is then
  /// saved under the key (the asset itself is never changed). An entry that
  /// does not hold a T, or a missing asset, gives a default T with an error
  /// line.
  template <class T>
  static T LoadDataScriptableObj(std::string_view const_key, std::string_view pathAsset) {
    const std::string text = engine::Scene::Current().prefs().GetString(const_key);
    std::string error;
    if (!text.empty()) {
      T data{};
      if (auto failure = engine::OverwriteFromJson(text, data)) {
        ReportUnreadable(const_key, *failure);
        return T{};
      }
      return data;
    }
    std::optional<T> copy = LoadDataAsset<T>(pathAsset, error);
    if (!copy) {
      engine::Log::Error("Kivo.Utility cannot seed \"" + std::string(const_key) + "\": " + error);
      return T{};
    }
    SaveData(*copy, const_key);
    return std::move(*copy);
  }

  /// Adds a new T to `go` and copies `toAdd` onto it with GetCopyOf; returns
  /// GetCopyOf's result (null, leaving the new uncopied component in place,
  /// when `toAdd` is of another exact type).
  template <class T>
  static T* AddComponent(engine::SceneObject& go, const T& toAdd) {
    T& added = go.AddComponent<T>();
    return GetCopyOf<T>(added, toAdd);
  }

  /// Copies the properties and then the fields declared by the exact type of
  /// `other` onto `comp`; null, copying nothing, when their exact types
  /// differ. A property that fails to copy is skipped with a warning.
  template <class T>
  static T* GetCopyOf(engine::Component& comp, const T& other) {
    const engine::Reflected& source = other;
    if (!CopyDeclared(comp, source)) return nullptr;
    return dynamic_cast<T*>(&comp);
  }

  /// The names of all values of the enumeration E, in ascending order of value.
  template <class E>
  static std::vector<std::string> GetStringOfType() {
    return engine::EnumNames<E>();
  }

  /// The operations T declares itself (inherited ones left out), in table order.
  template <class T>
  static std::vector<std::string> GetStringMethodsOfClass() {
    std::vector<std::string> names;
    for (const auto& op : T::Type().DeclaredOperations()) names.push_back(op.name);
    return names;
  }

  /// The same integers in uniformly random order, drawn from the scene's generator.
  static std::vector<int> RandomInts(const std::vector<int>& arrays);

  /// Half the visible width of the world: orthographic size x screen width / height.
  static float GetWidthOrthographicCamera(const engine::Camera& _camera);

  /// Writes `text` to the file at `path`, creating or replacing it; a failure
  /// is logged as an error naming the file.
  static void WriteData(const std::string& path, std::string_view text);

 private:
  static bool CopyDeclared(engine::Component& comp, const engine::Reflected& other);
  static void ReportUnreadable(std::string_view key, const std::string& reason);
};

}  // namespace Kivo
