// The sorting layers of the world's renderers, back to front. Renderers name
// their layer; a name that is not in the table sorts as "Default".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  /// "Background", "Default", "Foreground", "UI".
  SortingLayers();
  explicit SortingLayers(std::vector<std::string> backToFront);

  /// The layer's place from the back; "Default"'s place for unknown names.
  int Order(std::string_view name) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  int defaultOrder_ = 0;
};

}  // namespace engine
