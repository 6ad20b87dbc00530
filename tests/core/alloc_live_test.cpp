// The count of blocks allocated and not yet freed.
#include <gtest/gtest.h>

#include "core/alloc.h"

TEST(GameAllocLiveTest, CountsBlocksUntilFreed) {
  // A count of minus one clears any failure a previous test left pending, so both allocations
  // below succeed.
  GameAllocFailAfter(-1);
  const size_t before = GameAllocLive();
  void* a = GameAlloc(16);
  // A zero-byte request still returns a block, and that block counts as live.
  void* b = GameAlloc(0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GameAllocLive(), before + 2);
  GameFree(a);
  GameFree(nullptr);  // frees nothing
  EXPECT_EQ(GameAllocLive(), before + 1);
  GameFree(b);
  EXPECT_EQ(GameAllocLive(), before);
}

TEST(GameAllocLiveTest, AFailedAllocationCountsNothing) {
  const size_t before = GameAllocLive();
  // Zero makes the very next allocation fail.
  GameAllocFailAfter(0);
  EXPECT_EQ(GameAlloc(8), nullptr);
  EXPECT_EQ(GameAllocLive(), before);
}
