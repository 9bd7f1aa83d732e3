// The preference store: the player's persistent key-value entries (integers,
// floats, texts). Reads are served from memory; every change is handed to a
// backend that makes it durable (a SQLite file on desktop). A store without a
// backend lives in memory only, as unit tests use it.
//
// A backend that fails to write does not stop the game: the error is logged
// once and the values stay in memory for the rest of the run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

/// Where a store keeps its entries. Each call is one durable change.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  /// Every stored entry.
  virtual std::map<std::string, PrefValue, std::less<>> LoadAll() = 0;
  /// Each returns false with a reason in `error` when nothing was written.
  virtual bool Write(const std::string& key, const PrefValue& value, std::string& error) = 0;
  virtual bool Erase(const std::string& key, std::string& error) = 0;
  virtual bool EraseAll(std::string& error) = 0;
  /// Names the place, for log lines.
  virtual std::string Describe() const = 0;
};

class PreferenceStore {
 public:
  /// In memory only.
  PreferenceStore() = default;
  explicit PreferenceStore(std::unique_ptr<PrefsBackend> backend);

  bool HasKey(std::string_view key) const;
  /// A missing key, or one holding another type, gives the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  size_t Count() const { return values_.size(); }
  /// Every entry, in key order (a replay starts from a copy of them).
  const std::map<std::string, PrefValue, std::less<>>& entries() const { return values_; }
  /// True once a write has failed; values are then kept in memory only.
  bool writeFailed() const { return writeFailed_; }

 private:
  void Set(std::string_view key, PrefValue value);
  void ReportFailure(const std::string& error);

  std::unique_ptr<PrefsBackend> backend_;
  std::map<std::string, PrefValue, std::less<>> values_;
  bool writeFailed_ = false;
};

}  // namespace engine
