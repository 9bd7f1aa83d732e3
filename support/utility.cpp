/*
 * Does the type-independent work behind the templates in the header, plus shuffling and file
 * writing. GetCopyOf relies on CopyDeclared to check the types and copy through the reflection
 * table, and both load functions report bad entries through ReportUnreadable.
 */
#include "support/utility.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <utility>

#include "engine/render/camera.h"

namespace Kivo {

bool Utility::CopyDeclared(engine::Component& comp, const engine::Reflected& other) {
  const engine::TypeInfo& type = other.GetType();
  // Types are compared by the address of their table; only an exact match makes the untyped
  // pointers below fit its copy functions.
  if (&comp.GetType() != &type) return false;
  // A table's copy functions expect the object of the type that declared the
  // table, which is the most derived one.
  void* target = dynamic_cast<void*>(&comp);
  const void* source = dynamic_cast<const void*>(&other);
  // Properties go first, so the plain fields copied afterwards have the last word over anything a
  // property setter changed.
  for (const auto& property : type.DeclaredFields()) {
    if (!property.isProperty) continue;
    try {
      property.copy(target, source);
    } catch (const std::exception& e) {
      engine::Log::Warning("Kivo.Utility could not copy the property " + type.FullName() + "." + property.name +
                           " (" + e.what() + ")");
    }
  }
  for (const auto& field : type.DeclaredFields())
    if (!field.isProperty) field.copy(target, source);
  return true;
}

void Utility::ReportUnreadable(std::string_view key, const std::string& reason) {
  engine::Log::Error("Kivo.Utility cannot read the data saved under \"" + std::string(key) + "\" (" + reason +
                     "); a default object is used instead and the saved text is kept");
}

std::vector<int> Utility::RandomInts(const std::vector<int>& arrays) {
  engine::Random& random = engine::Scene::Current().random();
  // Each element gets a fresh random 128-bit identifier and the elements are
  // ordered by it.
  struct Keyed {
    uint64_t high, low;
    int value;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(arrays.size());
  for (int value : arrays) {
    const uint64_t high = random.NextBits();
    keyed.push_back({high, random.NextBits(), value});
  }
  // The low half decides only when the high halves tie: keys (5,9), (5,2), (3,7) come out as
  // third, second, first.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.high != b.high ? a.high < b.high : a.low < b.low;
  });
  std::vector<int> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out.push_back(k.value);
  return out;
}

float Utility::GetWidthOrthographicCamera(const engine::Camera& _camera) { return _camera.HalfWidth(); }

void Utility::WriteData(const std::string& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Buffered text may reach the disk only on closing, so the final check follows it and covers
  // opening, writing and closing alike.
  if (out) out.close();
  if (!out) engine::Log::Error("Kivo.Utility cannot write the file '" + path + "'");
}

}  // namespace Kivo
