/*
 * Checks that equal seeds replay equal draws and that integer and float ranges keep to their
 * bounds.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

TEST(RandomTest, RangesAndReplay) {
  engine::Random a(42), b(42);
  // Show that both ends of the integer range, 3 and 6, really occur.
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.Range(3, 7);
    EXPECT_EQ(v, b.Range(3, 7));  // same seed, same draws
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);  // the maximum is excluded
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 6;
    const float f = a.Range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 2), 5);
  EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}
