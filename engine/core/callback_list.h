// CallbackList<Args...>: every callback list of the system (event buses,
// lists wired in the scene, button clicks). The rules:
// - listeners are (receiving object, operation) pairs kept in the order added;
//   two listeners are equal when both parts match; duplicates are allowed and
//   each registration is called;
// - removing a listener removes every equal registration;
// - a dispatch walks the list as it stood when the dispatch began;
// - a listener whose receiver has been destroyed stays but is skipped.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {

template <class... Args>
class CallbackList {
 public:
  /// A member function of a scene object or component.
  template <class T>
  void AddListener(T* receiver, void (T::*operation)(Args...)) {
    Writable().push_back(Listener{receiver, static_cast<const Object*>(receiver)->LifetimeToken(), KeyOf(operation),
                                  [receiver, operation](Args... args) { (receiver->*operation)(args...); }});
  }
  template <class T>
  void RemoveListener(T* receiver, void (T::*operation)(Args...)) {
    RemoveEqual(receiver, KeyOf(operation));
  }

  /// An operation named in the receiver's reflection table, as a scene wires it.
  /// Returns false (and adds nothing) when the receiver has no such
  /// parameterless operation.
  template <class T, class = std::enable_if_t<sizeof...(Args) == 0 && std::is_base_of_v<Reflected, T>>>
  bool AddListener(T* receiver, std::string_view operationName) {
    const TypeInfo::Operation* op = receiver->GetType().FindOperation(operationName);
    if (!op || !op->invoke) return false;
    auto invoke = op->invoke;
    void* self = static_cast<void*>(receiver);
    Writable().push_back(Listener{receiver, static_cast<const Object*>(receiver)->LifetimeToken(),
                                  "name:" + std::string(operationName), [invoke, self]() { invoke(self); }});
    return true;
  }
  template <class T, class = std::enable_if_t<sizeof...(Args) == 0 && std::is_base_of_v<Reflected, T>>>
  void RemoveListener(T* receiver, std::string_view operationName) {
    RemoveEqual(receiver, "name:" + std::string(operationName));
  }

  /// An operation taking one text, named in the receiver's reflection table,
  /// called with the fixed `argument` the scene wires beside it. Returns
  /// false (and adds nothing) when the receiver has no such operation.
  template <class T, class = std::enable_if_t<sizeof...(Args) == 0 && std::is_base_of_v<Reflected, T>>>
  bool AddListener(T* receiver, std::string_view operationName, std::string argument) {
    const TypeInfo::Operation* op = receiver->GetType().FindOperation(operationName);
    if (!op || !op->invokeWithText) return false;
    auto invoke = op->invokeWithText;
    void* self = static_cast<void*>(receiver);
    Writable().push_back(Listener{receiver, static_cast<const Object*>(receiver)->LifetimeToken(),
                                  TextKey(operationName, argument),
                                  [invoke, self, argument = std::move(argument)]() { invoke(self, argument); }});
    return true;
  }
  template <class T, class = std::enable_if_t<sizeof...(Args) == 0 && std::is_base_of_v<Reflected, T>>>
  void RemoveListener(T* receiver, std::string_view operationName, std::string_view argument) {
    RemoveEqual(receiver, TextKey(operationName, argument));
  }

  void RemoveAllListeners() { listeners_.reset(); }
  size_t Count() const { return listeners_ ? listeners_->size() : 0; }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) const {
    // The snapshot shares the list; a listener that changes the list during
    // the dispatch makes the list copy itself first (see Writable).
    const std::shared_ptr<std::vector<Listener>> snapshot = listeners_;
    if (!snapshot) return;
    for (const auto& l : *snapshot)
      if (!l.alive.expired()) l.call(args...);
  }

 private:
  struct Listener {
    const void* receiver;
    std::weak_ptr<const void> alive;
    std::string key;
    std::function<void(Args...)> call;
  };

  // Member function pointers of different classes cannot be compared
  // directly, so their identity is their bytes plus their type.
  template <class M>
  static std::string KeyOf(M member) {
    std::string key(typeid(M).name());
    key.push_back(':');
    char bytes[sizeof(M)];
    std::memcpy(bytes, &member, sizeof(M));
    key.append(bytes, sizeof(M));
    return key;
  }

  static std::string TextKey(std::string_view operationName, std::string_view argument) {
    return "name:" + std::string(operationName) + "(" + std::string(argument) + ")";
  }

  void RemoveEqual(const void* receiver, const std::string& key) {
    if (!listeners_) return;
    std::erase_if(Writable(), [&](const Listener& l) { return l.receiver == receiver && l.key == key; });
  }

  /// The list, ready to change: copied first while anyone else holds it (a
  /// dispatch in progress, or a copy of this callback list), so a dispatch
  /// walks the list as it stood and copies of a list stay independent.
  /// Dispatching therefore allocates nothing.
  std::vector<Listener>& Writable() {
    if (!listeners_) listeners_ = std::make_shared<std::vector<Listener>>();
    else if (listeners_.use_count() > 1) listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
    return *listeners_;
  }

  std::shared_ptr<std::vector<Listener>> listeners_;
};

}  // namespace engine
