// The base of everything in a scene that others may hold on to: scene objects
// and components. It carries a name and a lifetime token, so that weak
// references (Ref<T>) and callback lists can tell a destroyed object from a
// live one without keeping raw pointers alive.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// A token that expires when this object is destroyed.
  std::weak_ptr<const void> LifetimeToken() const { return alive_; }
  bool IsDestroyed() const { return !alive_; }

 protected:
  /// Called by the scene when the object is really destroyed.
  void EndLifetime() { alive_.reset(); }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

}  // namespace engine
