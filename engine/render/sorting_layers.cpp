/*
 * Turns a layer name into its index in a back-to-front list; the search is linear, so the first of
 * two equal names wins.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace engine {

SortingLayers::SortingLayers() : SortingLayers({"Background", "Default", "Foreground", "UI"}) {}

SortingLayers::SortingLayers(std::vector<std::string> backToFront) : names_(std::move(backToFront)) {
  auto it = std::find(names_.begin(), names_.end(), "Default");
  // An added "Default" goes to the very back: {"A", "B"} becomes Default 0, A 1, B 2.
  if (it == names_.end()) it = names_.insert(names_.begin(), "Default");
  defaultOrder_ = static_cast<int>(it - names_.begin());
}

int SortingLayers::Order(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return defaultOrder_;
}

}  // namespace engine
