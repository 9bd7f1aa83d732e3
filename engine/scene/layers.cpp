/*
 * Holds layer names in a fixed array indexed by layer number and searches it from 0 up, so a name
 * given to two layers resolves to the lower one.
 */
#include "engine/scene/layers.h"

namespace engine {

Layers::Layers() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) names_[layer] = std::move(name);
}

std::string_view Layers::Name(int layer) const {
  return layer >= 0 && layer < kCount ? std::string_view(names_[layer]) : std::string_view();
}

int Layers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this an empty query would match layer 3 at the
  // start.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (auto n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace engine
