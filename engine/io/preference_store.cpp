/*
 * Answers reads from values_, filled once from the backend, and changes that map before handing
 * the change to Record, which applies it at once or queues it for the outermost transaction.
 * Getters that meet an unfitting entry go through Unreadable, which notes the default in
 * fallbacks_; Set checks that note to decide whether the stored entry may be replaced.
 */
#include "engine/io/preference_store.h"

#include "engine/core/log.h"

namespace engine {

PreferenceStore::PreferenceStore(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
  // Tests the member, since the parameter is empty after the move.
  if (backend_) values_ = backend_->LoadAll();
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

namespace {

// A whole number is shown with its value because it may have the right type and fail only on
// range.
std::string Holds(const PrefValue& value) {
  if (const auto* i = std::get_if<int>(&value)) return "the whole number " + std::to_string(*i);
  if (std::holds_alternative<float>(value)) return "a number with a fraction";
  if (std::holds_alternative<std::string>(value)) return "a text";
  return std::get<UnreadablePref>(value).why;
}

}  // namespace

template <class T>
T PreferenceStore::Unreadable(const std::string& key, const PrefValue& stored, const std::string& wanted,
                              T fallback) const {
  // The first default handed out for a key is the one kept: the one that a
  // write of the same value leaves alone.
  if (auto it = fallbacks_.find(key); it != fallbacks_.end()) {
    // The same key may have been asked for earlier as another type. The remembered default then
    // doesn't fit, and the caller's own is returned without being remembered.
    const T* given = std::get_if<T>(&it->second);
    return given ? *given : fallback;
  }
  Log::Error("The saved \"" + key + "\" cannot be read as " + wanted + " (it holds " + Holds(stored) +
             "); the saved entry is left as it is and the default is used");
  fallbacks_.emplace(key, fallback);
  return fallback;
}

int PreferenceStore::GetIntWithin(std::string_view key, int min, int max, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Null for an entry of another type, which then takes the same path as one out of range: a
  // stored 12 asked for within 0 to 10 gives the default.
  const int* v = std::get_if<int>(&it->second);
  if (v && *v >= min && *v <= max) return *v;
  const bool ranged = min != INT_MIN || max != INT_MAX;
  return Unreadable(it->first, it->second,
                    ranged ? "a whole number from " + std::to_string(min) + " to " + std::to_string(max)
                           : std::string("a whole number"),
                    defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Whole numbers are not converted: an entry stored as int 3 is unreadable here.
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : Unreadable(it->first, it->second, "a number", defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : Unreadable(it->first, it->second, "a text", std::string(defaultValue));
}

void PreferenceStore::Set(std::string_view key, PrefValue value) {
  if (auto given = fallbacks_.find(key); given != fallbacks_.end()) {
    // If an unreadable entry was answered with the default 5, setting 5 writes nothing, while
    // setting 6 forgets the default and replaces the entry.
    if (given->second == value) return;  // the default in use stays in memory
    fallbacks_.erase(given);
  }
  auto it = values_.find(key);
  // Equality includes the type, so int 1 over float 1.0 is still written.
  if (it != values_.end() && it->second == value) return;
  std::string k(key);
  values_[k] = value;
  Record({PrefChange::Kind::Write, std::move(k), std::move(value)});
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // Otherwise a later Set of that same default would be skipped, though the entry is gone.
  if (auto given = fallbacks_.find(key); given != fallbacks_.end()) fallbacks_.erase(given);
  Record({PrefChange::Kind::Erase, std::string(key), {}});
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  fallbacks_.clear();
  // Recorded even when the store is already empty, unlike DeleteKey on a missing key.
  Record({PrefChange::Kind::EraseAll, {}, {}});
}

void PreferenceStore::Record(PrefChange change) {
  if (!backend_) return;
  if (openTransactions_ > 0) {
    pending_.push_back(std::move(change));
    return;
  }
  std::string error;
  // A failure doesn't undo the change in memory, and later changes are still offered to the
  // backend.
  if (!backend_->Apply({std::move(change)}, error)) ReportFailure(error);
}

void PreferenceStore::EndTransaction() {
  // The count drops even when nothing is pending. An inner end (2 to 1) leaves the queue alone;
  // the outermost (1 to 0) writes it. A non-empty queue implies a backend, because Record queues
  // nothing without one.
  if (--openTransactions_ > 0 || pending_.empty()) return;
  std::vector<PrefChange> changes;
  // Empties the queue before writing, so a failed batch is not sent again with the next
  // transaction.
  changes.swap(pending_);
  std::string error;
  if (!backend_->Apply(changes, error)) ReportFailure(error);
}

void PreferenceStore::ReportFailure(const std::string& error) {
  if (writeFailed_) return;
  writeFailed_ = true;
  Log::Error("The preference store " + backend_->Describe() + " cannot be written (" + error +
             "); changes are kept in memory for this run");
}

}  // namespace engine
