// Coin and score arithmetic that saturates instead of overflowing: a bank at
// the largest 32-bit value stays there, and a product of coins and a
// multiplier never wraps to a negative number.
#pragma once

#include <climits>

inline int SaturatingAdd(int a, int b) {
  int sum;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
  return sum;
}

inline int SaturatingMultiply(int a, int b) {
  int product;
  if (__builtin_mul_overflow(a, b, &product)) return (a > 0) == (b > 0) ? INT_MAX : INT_MIN;
  return product;
}
