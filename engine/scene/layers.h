// The 32 layers of the scene, each with a name; masks are bit sets of layers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <initializer_list>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  Layers();

  void SetName(int layer, std::string name);
  std::string_view Name(int layer) const;
  /// The layer with that name, or -1.
  int NameToLayer(std::string_view name) const;
  /// The mask of the named layers; unknown names add nothing.
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
