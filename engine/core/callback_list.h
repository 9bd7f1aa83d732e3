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
#include <vector>

#include "engine/core/member_key.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {

template <class... Args>
class CallbackList {
 public:
  /// A member function of a scene object or component.
  template <class T>
  void AddListener(T* receiver, void (T::*operation)(Args...)) {
    Listener l{receiver, static_cast<const Object*>(receiver)->LifetimeToken(), Key{MemberKey::Of(operation), {}},
               nullptr, {}};
    // The call is rebuilt from the key's bytes, so adding one allocates
    // nothing beyond the list's own growth.
    l.thunk = [](const Listener& self, Args... args) {
      void (T::*member)(Args...);
      std::memcpy(&member, self.key.member.bytes.data(), sizeof(member));
      (static_cast<T*>(const_cast<void*>(self.receiver))->*member)(args...);
    };
    Writable().push_back(std::move(l));
  }
  template <class T>
  void RemoveListener(T* receiver, void (T::*operation)(Args...)) {
    RemoveEqual(receiver, Key{MemberKey::Of(operation), {}});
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
                                  Key{{}, "name:" + std::string(operationName)}, nullptr,
                                  [invoke, self]() { invoke(self); }});
    return true;
  }
  template <class T, class = std::enable_if_t<sizeof...(Args) == 0 && std::is_base_of_v<Reflected, T>>>
  void RemoveListener(T* receiver, std::string_view operationName) {
    RemoveEqual(receiver, Key{{}, "name:" + std::string(operationName)});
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
                                  Key{{}, TextKey(operationName, argument)}, nullptr,
                                  [invoke, self, argument = std::move(argument)]() { invoke(self, argument); }});
    return true;
  }
  template <class T, class = std::enable_if_t<sizeof...(Args) == 0 && std::is_base_of_v<Reflected, T>>>
  void RemoveListener(T* receiver, std::string_view operationName, std::string_view argument) {
    RemoveEqual(receiver, Key{{}, TextKey(operationName, argument)});
  }

  void RemoveAllListeners() { listeners_.reset(); }
  size_t Count() const { return listeners_ ? listeners_->size() : 0; }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) const {
    // The snapshot shares the list; a listener that changes the list during
    // the dispatch makes the list copy itself first (see Writable).
    std::shared_ptr<std::vector<Listener>> snapshot = listeners_;
    if (!snapshot) return;
    for (const auto& l : *snapshot)
      if (!l.alive.expired()) {
        if (l.thunk) l.thunk(l, args...);
        else l.call(args...);
      }
    // A list copied during this dispatch leaves the old one to this
    // snapshot alone; it is kept, emptied, for the next copy to fill.
    if (snapshot != listeners_ && snapshot.use_count() == 1) {
      snapshot->clear();
      spare_.list = std::move(snapshot);
    }
  }

 private:
  // What makes two listeners of one receiver equal: the member function,
  // or the name (and argument) of an operation wired by name.
  struct Key {
    MemberKey member;
    std::string name;
    bool operator==(const Key& other) const { return member == other.member && name == other.name; }
  };
  struct Listener {
    const void* receiver;
    std::weak_ptr<const void> alive;
    Key key;
    void (*thunk)(const Listener&, Args...);  // a member function listener's call
    std::function<void(Args...)> call;        // the call of one wired by name
  };

  static std::string TextKey(std::string_view operationName, std::string_view argument) {
    return "name:" + std::string(operationName) + "(" + std::string(argument) + ")";
  }

  void RemoveEqual(const void* receiver, const Key& key) {
    if (!listeners_) return;
    std::erase_if(Writable(), [&](const Listener& l) { return l.receiver == receiver && l.key == key; });
  }

  /// The list, ready to change: copied first while anyone else holds it (a
  /// dispatch in progress, or a copy of this callback list), so a dispatch
  /// walks the list as it stood and copies of a list stay independent.
  /// Dispatching therefore allocates nothing.
  std::vector<Listener>& Writable() {
    if (!listeners_) {
      listeners_ = std::make_shared<std::vector<Listener>>();
    } else if (listeners_.use_count() > 1) {
      std::shared_ptr<std::vector<Listener>> copy = std::move(spare_.list);
      if (!copy) copy = std::make_shared<std::vector<Listener>>();
      copy->assign(listeners_->begin(), listeners_->end());
      listeners_ = std::move(copy);
    }
    return *listeners_;
  }

  /// A list a dispatch let go, kept for the next copy; each callback list
  /// keeps its own, so copying a callback list copies none.
  struct Spare {
    std::shared_ptr<std::vector<Listener>> list;
    Spare() = default;
    Spare(const Spare&) {}
    Spare& operator=(const Spare&) { return *this; }
  };

  std::shared_ptr<std::vector<Listener>> listeners_;
  mutable Spare spare_;
};

}  // namespace engine
