// The one reflection mechanism of the engine. A class describes itself once,
// in a table of its public operations (name -> member function) and, where
// persistence or copying needs them, its fields (name -> member). That table
// serves scheduled operations, buttons that call an operation by name, JSON
// persistence of plain records, and the copying and listing utilities of the
// support library. Code names an operation by its member function, checked
// when it compiles; the table gives the name it goes by.
//
//   const engine::TypeInfo& Blinker::Type() {
//     static const engine::TypeInfo info = engine::TypeInfo::Describe<Blinker>("Blinker")
//         .Operation("Blink", &Blinker::Blink)
//         .Field("interval", &Blinker::interval);
//     return info;
//   }
//
// The JSON side of the table (the JSON form of fields, records to and from
// JSON) is in engine/core/reflection_json.h, so that the many files that only
// name a table or call operations stay clear of the JSON library: a table
// that lists fields or properties is written where that header is included.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/member_key.h"

namespace engine {

class TypeInfo {
 public:
  struct Operation {
    std::string name;
    /// The member function listed under the name.
    MemberKey member;
    /// Set for parameterless operations, callable by name.
    std::function<void(void*)> invoke;
    /// Set for operations taking one text, which a callback list calls with a
    /// fixed text wired beside the name (a button's "ButtonCall" with the
    /// operation it stands for).
    std::function<void(void*, const std::string&)> invokeWithText;
  };

  struct Field {
    std::string name;
    bool isProperty = false;
    /// Set for values with a JSON form.
    std::function<nlohmann::json(const void*)> toJson;
    /// Throws nlohmann::json::exception when the value has the wrong shape.
    std::function<void(void*, const nlohmann::json&)> fromJson;
    std::function<void(void*, const void*)> copy;
  };

  template <class T>
  class Builder;

  /// Starts the table of T. `fullName` is namespace and class joined by dots
  /// ("Kivo.RealTimeController"), as the support library names types.
  template <class T>
  static Builder<T> Describe(std::string fullName);

  const std::string& FullName() const { return fullName_; }
  /// The class name without its namespace.
  std::string_view ShortName() const {
    auto dot = fullName_.rfind('.');
    return dot == std::string::npos ? std::string_view(fullName_) : std::string_view(fullName_).substr(dot + 1);
  }
  const TypeInfo* Base() const { return base_; }

  /// Operations and fields this type declares itself, in declaration order.
  const std::vector<Operation>& DeclaredOperations() const { return operations_; }
  const std::vector<Field>& DeclaredFields() const { return fields_; }

  /// Looks an operation up here and then in the base types.
  const Operation* FindOperation(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
      for (const auto& op : t->operations_)
        if (op.name == name) return &op;
    return nullptr;
  }
  /// Looks the operation listed for the member function `method` up here and
  /// then in the base types.
  template <class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
  const Operation* FindOperation(M method) const {
    const MemberKey key = MemberKey::Of(method);
    for (const TypeInfo* t = this; t; t = t->base_)
      for (const auto& op : t->operations_)
        if (op.member == key) return &op;
    return nullptr;
  }
  /// The name the member function `method` is listed under, here or in a
  /// base type. A method missing from the table is a programmer error: it is
  /// reported and the program stops.
  template <class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
  const std::string& OperationName(M method) const {
    if (const Operation* op = FindOperation(method)) return op->name;
    ReportUnlistedOperation(typeid(M).name());
  }

  /// Fields of this type and its bases, bases first.
  std::vector<const Field*> AllFields() const {
    std::vector<const Field*> out;
    if (base_) out = base_->AllFields();
    for (const auto& f : fields_) out.push_back(&f);
    return out;
  }

 private:
  [[noreturn]] void ReportUnlistedOperation(const char* memberType) const;

  std::string fullName_;
  const TypeInfo* base_ = nullptr;
  std::vector<Operation> operations_;
  std::vector<Field> fields_;
};

template <class T, class = void>
struct HasTypeTable : std::false_type {};
template <class T>
struct HasTypeTable<T, std::void_t<decltype(T::Type())>> : std::true_type {};

namespace detail {

/// Whether an operation with these parameters takes exactly one text.
template <class... Args>
inline constexpr bool kTakesText = false;
template <class A>
inline constexpr bool kTakesText<A> = std::is_convertible_v<const std::string&, A>;

/// The JSON form of a field's value type (kHas, To, From): defined in
/// engine/core/reflection_json.h, which a table with fields includes.
template <class V>
struct JsonForm;
template <class V>
concept JsonFormKnown = requires { sizeof(JsonForm<V>); };

}  // namespace detail

template <class T>
class TypeInfo::Builder {
 public:
  explicit Builder(std::string fullName) { info_.fullName_ = std::move(fullName); }

  /// Inherits the operations and fields of a described base type.
  Builder& Base(const TypeInfo& base) { info_.base_ = &base; return *this; }

  template <class R, class... Args>
  Builder& Operation(std::string name, R (T::*method)(Args...)) {
    TypeInfo::Operation op;
    op.name = std::move(name);
    op.member = MemberKey::Of(method);
    if constexpr (sizeof...(Args) == 0)
      op.invoke = [method](void* self) { (static_cast<T*>(self)->*method)(); };
    else if constexpr (detail::kTakesText<Args...>)
      op.invokeWithText = [method](void* self, const std::string& text) { (static_cast<T*>(self)->*method)(text); };
    info_.operations_.push_back(std::move(op));
    return *this;
  }
  template <class R, class... Args>
  Builder& Operation(std::string name, R (T::*method)(Args...) const) {
    TypeInfo::Operation op;
    op.name = std::move(name);
    op.member = MemberKey::Of(method);
    if constexpr (sizeof...(Args) == 0)
      op.invoke = [method](void* self) { (static_cast<const T*>(self)->*method)(); };
    info_.operations_.push_back(std::move(op));
    return *this;
  }

  /// A member, copied and, where its type has a JSON form, persisted
  /// (fields and properties need engine/core/reflection_json.h).
  template <class M>
  Builder& Field(std::string name, M T::*member) {
    TypeInfo::Field f;
    f.name = std::move(name);
    f.copy = [member](void* dst, const void* src) {
      static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
    };
    using Form = detail::JsonForm<M>;
    if constexpr (!detail::JsonFormKnown<M>) {
      static_assert(detail::JsonFormKnown<M>, "a table with fields needs engine/core/reflection_json.h");
    } else if constexpr (Form::kHas) {
      f.toJson = [member](const void* self) { return Form::To(static_cast<const T*>(self)->*member); };
      f.fromJson = [member](void* self, const nlohmann::json& j) { Form::From(static_cast<T*>(self)->*member, j); };
    }
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  /// A value reached through a getter and a setter rather than a member.
  template <class V>
  Builder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
    using Value = std::decay_t<V>;
    TypeInfo::Field f;
    f.name = std::move(name);
    f.isProperty = true;
    f.copy = [getter, setter](void* dst, const void* src) {
      (static_cast<T*>(dst)->*setter)((static_cast<const T*>(src)->*getter)());
    };
    using Form = detail::JsonForm<Value>;
    if constexpr (!detail::JsonFormKnown<Value>) {
      static_assert(detail::JsonFormKnown<Value>, "a table with properties needs engine/core/reflection_json.h");
    } else if constexpr (Form::kHas) {
      f.toJson = [getter](const void* self) { return Form::To((static_cast<const T*>(self)->*getter)()); };
      f.fromJson = [setter](void* self, const nlohmann::json& j) {
        Value v{};
        Form::From(v, j);
        (static_cast<T*>(self)->*setter)(std::move(v));
      };
    }
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  operator TypeInfo() { return std::move(info_); }

 private:
  TypeInfo info_;
};

template <class T>
TypeInfo::Builder<T> TypeInfo::Describe(std::string fullName) {
  return Builder<T>(std::move(fullName));
}

/// Implemented by every class that has a table, so a table can be found from
/// a pointer to a base class.
class Reflected {
 public:
  virtual ~Reflected() = default;
  virtual const TypeInfo& GetType() const = 0;
};

/// Declares the table of a component (or other Reflected class) inside its
/// body; the table itself is defined in the class's source file as
/// `const engine::TypeInfo& C::Type()`.
#define ENGINE_REFLECTED                                              \
 public:                                                              \
  static const ::engine::TypeInfo& Type();                            \
  const ::engine::TypeInfo& GetType() const override { return Type(); }

/// The same for a plain record (a value type with no virtual functions).
#define ENGINE_RECORD \
 public:              \
  static const ::engine::TypeInfo& Type();

}  // namespace engine
