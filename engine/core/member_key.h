// The identity of a pointer to a member function: its type and its bytes.
// Pointers to members of different classes cannot be compared directly, so
// whatever must tell two of them apart (the listeners of a callback list,
// the operations of a reflection table) compares their keys.
#pragma once

#include <array>
#include <cstring>
#include <typeinfo>

namespace engine {

struct MemberKey {
  const std::type_info* type = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};

  template <class M>
  static MemberKey Of(M member) {
    MemberKey key;
    static_assert(sizeof(M) <= sizeof(key.bytes));
    key.type = &typeid(M);
    std::memcpy(key.bytes.data(), &member, sizeof(M));
    return key;
  }

  bool operator==(const MemberKey& other) const {
    const bool sameType = type == other.type || (type && other.type && *type == *other.type);
    return sameType && bytes == other.bytes;
  }
};

}  // namespace engine
