#include "engine/io/preference_store.h"

#include "engine/core/log.h"

namespace engine {

PreferenceStore::PreferenceStore(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
  if (backend_) values_ = backend_->LoadAll();
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  std::string k(key);
  values_[k] = value;
  std::string error;
  if (backend_ && !backend_->Write(k, value, error)) ReportFailure(error);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  std::string error;
  if (backend_ && !backend_->Erase(std::string(key), error)) ReportFailure(error);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  std::string error;
  if (backend_ && !backend_->EraseAll(error)) ReportFailure(error);
}

void PreferenceStore::ReportFailure(const std::string& error) {
  if (writeFailed_) return;
  writeFailed_ = true;
  Log::Error("The preference store " + backend_->Describe() + " cannot be written (" + error +
             "); changes are kept in memory for this run");
}

}  // namespace engine
