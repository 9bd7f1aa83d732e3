#include "support/string_fast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/core/log.h"

namespace Kivo {
namespace {

// Every number append reserves this much first, whatever the value, so a
// builder reused for numbers grows once and then stays put.
constexpr int kNumberReserve = 16;
// A finite float is whole once it reaches 2^24, so a dozen scalings are the
// most any value needs; the bound only guards against a runaway loop.
constexpr int kMaxFloatScaling = 64;

}  // namespace

StringFast::StringFast(int initialCapacity)
    : chars(static_cast<size_t>(std::max(initialCapacity, 0))), charsCapacity(std::max(initialCapacity, 0)) {}

const std::string& StringFast::ToString() {
  if (!isStringGenerated) {
    stringGenerated.assign(chars.data(), static_cast<size_t>(charsCount));
    isStringGenerated = true;
  }
  return stringGenerated;
}

bool StringFast::IsModified(int newControlValue) {
  if (newControlValue == m_valueControlInt) return false;
  m_valueControlInt = newControlValue;
  return true;
}

void StringFast::ReallocateIFN(int nbCharsToAdd) {
  if (nbCharsToAdd <= 0) return;
  const int64_t needed = int64_t{charsCount} + nbCharsToAdd;
  if (needed <= charsCapacity) return;
  if (needed > INT_MAX) throw std::length_error("Kivo::StringFast cannot hold more than 2^31 - 1 characters");
  const int64_t grown = std::min<int64_t>(std::max<int64_t>(int64_t{charsCapacity} + nbCharsToAdd,
                                                             2 * int64_t{charsCapacity}),
                                          INT_MAX);
  std::vector<char> bigger(static_cast<size_t>(grown));
  std::copy(chars.begin(), chars.begin() + charsCount, bigger.begin());
  chars.swap(bigger);
  charsCapacity = static_cast<int>(grown);
}

void StringFast::Reserve(size_t count) {
  if (count > static_cast<size_t>(INT_MAX)) throw std::length_error("Kivo::StringFast cannot hold more than 2^31 - 1 characters");
  ReallocateIFN(static_cast<int>(count));
}

StringFast& StringFast::Clear() {
  charsCount = 0;
  Changed();
  return *this;
}

StringFast& StringFast::Append(std::string_view value) {
  Reserve(value.size());
  std::copy(value.begin(), value.end(), chars.begin() + charsCount);
  charsCount += static_cast<int>(value.size());
  Changed();
  return *this;
}

// Writes `value` with at least `minDigits` digits (leading zeros), with a "."
// before the last `pointBeforeLast` digits when that is above 0. Room must
// have been reserved.
void StringFast::AppendDigits(unsigned value, int minDigits, int pointBeforeLast) {
  const int start = charsCount;
  int written = 0;
  do {
    if (pointBeforeLast > 0 && written == pointBeforeLast) chars[static_cast<size_t>(charsCount++)] = '.';
    chars[static_cast<size_t>(charsCount++)] = static_cast<char>('0' + value % 10);
    value /= 10;
    ++written;
  } while (value != 0 || written < minDigits);
  std::reverse(chars.begin() + start, chars.begin() + charsCount);
}

StringFast& StringFast::Append(int value) {
  ReallocateIFN(kNumberReserve);
  // The magnitude is taken in unsigned arithmetic, so the smallest integer,
  // which has no positive counterpart, is written as -2147483648.
  unsigned magnitude = static_cast<unsigned>(value);
  if (value < 0) {
    chars[static_cast<size_t>(charsCount++)] = '-';
    magnitude = 0u - magnitude;
  }
  AppendDigits(magnitude, 1, 0);
  Changed();
  return *this;
}

StringFast& StringFast::Append(float value) {
  if (std::isnan(value)) return Append(std::string_view("NaN"));
  if (std::isinf(value)) return Append(std::string_view(value < 0 ? "-Infinity" : "Infinity"));
  // Scale by ten until the value is whole to within 0.00001, in single
  // precision as the digits are meant to be those of the float itself.
  float scaled = std::fabs(value);
  int k = 0;
  while (std::fabs(scaled - std::nearbyint(scaled)) > 0.00001f && k < kMaxFloatScaling) {
    scaled *= 10.0f;
    ++k;
  }
  const float rounded = std::nearbyint(scaled);  // halves to even in the default rounding mode
  if (rounded >= 2147483648.0f) {
    AppendRoundTrip(value);
    return *this;
  }
  ReallocateIFN(kNumberReserve);
  if (value < 0) chars[static_cast<size_t>(charsCount++)] = '-';
  AppendDigits(static_cast<unsigned>(rounded), k == 0 ? 2 : k + 1, k);
  Changed();
  return *this;
}

// Values whose scaled digits do not fit 32 bits: the fewest significant
// digits that read back to the same float (9 always do).
void StringFast::AppendRoundTrip(float value) {
  char text[32];
  int length = 0;
  for (int precision = 1; precision <= 9; ++precision) {
    length = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  Append(std::string_view(text, static_cast<size_t>(length)));
}

StringFast& StringFast::Replace(std::string_view oldStr, std::string_view newStr) {
  if (oldStr.empty()) {
    engine::Log::Error("Kivo::StringFast::Replace needs a text to look for; an empty one matches nothing");
    return *this;
  }
  if (charsCount == 0) return *this;
  m_replacement.clear();
  const std::string_view current(chars.data(), static_cast<size_t>(charsCount));
  for (size_t i = 0; i < current.size();) {
    if (current.compare(i, oldStr.size(), oldStr) == 0) {
      m_replacement.insert(m_replacement.end(), newStr.begin(), newStr.end());
      i += oldStr.size();
    } else {
      m_replacement.push_back(current[i++]);
    }
  }
  Reserve(m_replacement.size() > static_cast<size_t>(charsCount) ? m_replacement.size() - static_cast<size_t>(charsCount) : 0);
  std::copy(m_replacement.begin(), m_replacement.end(), chars.begin());
  charsCount = static_cast<int>(m_replacement.size());
  m_replacement.clear();
  Changed();
  return *this;
}

}  // namespace Kivo
