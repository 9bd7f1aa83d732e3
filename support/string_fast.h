// Kivo::StringFast: a mutable text builder for text rebuilt often, such as a
// clock shown every frame. The characters live in one growable buffer that
// never shrinks; integers and floats are formatted straight into it, and the
// finished text is cached, so Clear + Append cost no allocation once the
// buffer is large enough and repeated ToString calls cost nothing until the
// next change. The IsModified checks let a caller skip rebuilding when the
// value it shows has not changed.
//
// Text is the engine's UTF-8: lengths and capacities count bytes.
#pragma once

#include <any>
#include <climits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "support/text_form.h"

namespace Kivo {

class StringFast {
 public:
  explicit StringFast(int initialCapacity = 32);

  /// True when the builder holds no characters. Deliberately so even right
  /// after ToString of an empty builder: the rule of answering false while an
  /// empty cached text is current would call an empty builder non-empty.
  bool IsEmpty() const { return charsCount == 0; }
  /// The finished text; the same object, unchanged, until the next change.
  const std::string& ToString();

  /// True, remembering the value, when it differs from the last one seen.
  bool IsModified(int newControlValue);
  /// The same for any value with ==; a value of another type counts as different.
  template <class T>
  bool IsModified(const T& newControlValue) {
    if (const T* last = std::any_cast<T>(&m_valueControl); last && *last == newControlValue) return false;
    m_valueControl = newControlValue;
    return true;
  }

  /// Replaces the content with the text form of `str`.
  template <class T>
  void Set(const T& str) {
    Clear();
    Append(str);
  }
  /// Clear, then the text form of each value in order.
  template <class T1, class T2, class... Rest>
  void Set(const T1& str1, const T2& str2, const Rest&... rest) {
    static_assert(sizeof...(Rest) <= 2, "Set takes 2, 3 or 4 values");
    Clear();
    Append(str1);
    Append(str2);
    (Append(rest), ...);
  }
  template <class T>
  void Set(const std::vector<T>& str) {
    Clear();
    for (const T& element : str) Append(element);
  }

  /// Empties the builder; the buffer keeps its capacity.
  StringFast& Clear();
  StringFast& Append(std::string_view value);
  /// A null text is absent and appends nothing.
  StringFast& Append(const char* value) { return value ? Append(std::string_view(value)) : *this; }
  StringFast& Append(const std::string& value) { return Append(std::string_view(value)); }
  StringFast& Append(char value) { return Append(std::string_view(&value, 1)); }
  /// Decimal digits, with "-" for negative values.
  StringFast& Append(int value);
  /// Decimal form with as many fraction digits as the value needs (12.5,
  /// 0.05), and at least two digits for whole numbers (07, 100). "NaN",
  /// "Infinity", "-Infinity" for values that are not finite, and the
  /// shortest text that reads back to the same float for values too large
  /// for that form.
  StringFast& Append(float value);
  /// Any other value, in its text form.
  template <class T, class = std::enable_if_t<!std::is_convertible_v<const T&, std::string_view>>>
  StringFast& Append(const T& value) {
    return Append(std::string_view(TextOf(value)));
  }

  /// Replaces every occurrence of `oldStr`, left to right, without overlaps.
  /// An empty `oldStr` matches nothing: it is refused with an error line.
  StringFast& Replace(std::string_view oldStr, std::string_view newStr);

  /// Makes room for `nbCharsToAdd` more characters: the new capacity is at
  /// least the old one doubled.
  void ReallocateIFN(int nbCharsToAdd);

  int Count() const { return charsCount; }
  int Capacity() const { return charsCapacity; }

 private:
  /// Room for `count` more characters, from a size_t length.
  void Reserve(size_t count);
  void AppendDigits(unsigned value, int minDigits, int pointBeforeLast);
  void AppendRoundTrip(float value);
  void Changed() { isStringGenerated = false; }

  std::string stringGenerated;
  bool isStringGenerated = false;
  std::vector<char> chars;
  int charsCount = 0;
  int charsCapacity = 0;
  std::vector<char> m_replacement;
  std::any m_valueControl;
  int m_valueControlInt = INT_MIN;
};

}  // namespace Kivo
