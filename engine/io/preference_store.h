// The preference store: the player's persistent key-value entries (integers,
// floats, texts). Reads are served from memory; every change is handed to a
// backend that makes it durable (a SQLite file on desktop). A store without a
// backend lives in memory only, as unit tests use it.
//
// Each change is durable on its own, unless it is made while a Transaction
// is open: then every change up to the end of the outermost one is written
// at once, or none is. Values that belong together (a debit and the item it
// buys, a best score and its replay) are changed inside one Transaction, so
// that a crash never keeps one without the other.
//
// A backend that fails to write does not stop the game: the error is logged
// once and the values stay in memory for the rest of the run.
//
// An entry that cannot be read as the type it is asked for (a value out of
// range, of another type, or one the backend could not decode) is never
// turned into another value silently: its key is logged once, the caller
// gets its default, and the stored entry stays as it is until the game sets
// a different value.
#pragma once

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A stored entry the backend could not decode; `why` says what it holds.
struct UnreadablePref {
  std::string why;
  bool operator==(const UnreadablePref&) const = default;
};

using PrefValue = std::variant<int, float, std::string, UnreadablePref>;

/// One change of the stored entries.
struct PrefChange {
  enum class Kind { Write, Erase, EraseAll };
  Kind kind;
  std::string key;   // unused by EraseAll
  PrefValue value;   // used by Write only
};

/// Where a store keeps its entries.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  /// Every stored entry.
  virtual std::map<std::string, PrefValue, std::less<>> LoadAll() = 0;
  /// Makes `changes`, in order, durable as one: all of them or, returning
  /// false with a reason in `error`, none.
  virtual bool Apply(const std::vector<PrefChange>& changes, std::string& error) = 0;
  /// Names the place, for log lines.
  virtual std::string Describe() const = 0;
};

class PreferenceStore {
 public:
  /// In memory only.
  PreferenceStore() = default;
  explicit PreferenceStore(std::unique_ptr<PrefsBackend> backend);

  /// Changes that hold together: from its making to its end, every change
  /// of the store is kept back and then written in one step. Transactions
  /// nest; the outermost one writes. Reads see the changes at once.
  class [[nodiscard]] Transaction {
   public:
    explicit Transaction(PreferenceStore& store) : store_(store) { ++store_.openTransactions_; }
    ~Transaction() { store_.EndTransaction(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    PreferenceStore& store_;
  };
  Transaction BeginTransaction() { return Transaction(*this); }

  bool HasKey(std::string_view key) const;
  /// A missing key gives the default; so does an unreadable one (above).
  int GetInt(std::string_view key, int defaultValue = 0) const { return GetIntWithin(key, INT_MIN, INT_MAX, defaultValue); }
  /// An integer outside [min, max] is unreadable too.
  int GetIntWithin(std::string_view key, int min, int max, int defaultValue) const;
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
  /// Hands `change` to the backend now, or keeps it for the open transaction.
  void Record(PrefChange change);
  void EndTransaction();
  void ReportFailure(const std::string& error);
  /// The default handed out for an entry that cannot be read as `wanted`;
  /// the first time for a key it is logged and remembered.
  template <class T>
  T Unreadable(const std::string& key, const PrefValue& stored, const std::string& wanted, T fallback) const;

  std::unique_ptr<PrefsBackend> backend_;
  std::map<std::string, PrefValue, std::less<>> values_;
  // Defaults handed out for unreadable entries: setting the same value again
  // writes nothing, so the stored entry survives until the game changes it.
  mutable std::map<std::string, PrefValue, std::less<>> fallbacks_;
  bool writeFailed_ = false;
  int openTransactions_ = 0;
  std::vector<PrefChange> pending_;  // the open transaction's changes, in order
};

}  // namespace engine
