// The allocator and the random sequence.
#include <gtest/gtest.h>

#include <cstring>

#include "core/alloc.h"
#include "core/game/game.h"
#include "tests/support/game_fixture.h"
#include "ui/message_screens.h"

namespace {

TEST(GameAllocTest, BlocksAreZeroedWithOneHundredSpareBytes) {
  // Each block is zeroed for its size plus 100 spare bytes, so a request of 0 gives 100 bytes and
  // one of 37 gives 137.
  auto* block = static_cast<unsigned char*>(GameAlloc(0));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(block[i], 0) << i;
  GameFree(block);
  block = static_cast<unsigned char*>(GameAlloc(37));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 137; ++i) EXPECT_EQ(block[i], 0) << i;
  GameFree(block);
  GameFree(nullptr);
}

TEST(GameAllocTest, AFailureBeforeTheGameExistsOnlyReturnsNull) {
  ASSERT_EQ(g_game, nullptr);
  // One lets a single allocation succeed and fails the second, and with no game there is no screen
  // to push.
  GameAllocFailAfter(1);
  void* first = GameAlloc(8);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(GameAlloc(8), nullptr);
  void* third = GameAlloc(8);  // the injected failure happens once
  EXPECT_NE(third, nullptr);
  GameFree(first);
  GameFree(third);
}

using GameAllocInPlay = GameFixture;

TEST_F(GameAllocInPlay, AFailurePushesTheLowMemoryScreenOverTheCurrentOne) {
  ProbeScreen* play = PushProbe("play");
  GameAllocFailAfter(0);
  EXPECT_EQ(GameAlloc(16), nullptr);
  EXPECT_EQ(game->GetCurrentScreen(), game->LowMemoryScreen());
  EXPECT_EQ(game->GetPreviousScreen(), play);
  // A tap anywhere returns to the screen below; the screen survives the pop.
  game->LowMemoryScreen()->OnZoneReleased(-1, &game->LowMemoryScreen()->defaultZone);
  EXPECT_EQ(game->GetCurrentScreen(), play);
  // The screen survived its pop, so a second failure can push it again.
  GameAllocFailAfter(0);
  EXPECT_EQ(GameAlloc(16), nullptr);
  EXPECT_EQ(game->GetCurrentScreen(), game->LowMemoryScreen());
}

TEST_F(GameAllocInPlay, AFailedScreenEndsOnTheMemoryFullScreen) {
  PushProbe("play");
  GameAllocFailAfter(0);
  // The next allocation fails while this screen is being pushed, and the stack ends holding only
  // the memory-full screen, at index 0.
  game->PushScreen(new ProbeScreen("never", &log));
  EXPECT_EQ(game->TopScreenIndex(), 0);
  EXPECT_EQ(game->GetCurrentScreen(), game->MemoryFullScreen());
}

TEST_F(GameAllocInPlay, WithoutTheLowMemoryScreenAFailureShowsMemoryFull) {
  PushProbe("play");
  // The low-memory screen is deleted and detached, so a failure has no screen to push and falls
  // back to memory full.
  delete game->LowMemoryScreen();
  game->UseLowMemoryScreen(nullptr);
  GameAllocFailAfter(0);
  EXPECT_EQ(GameAlloc(4), nullptr);
  EXPECT_EQ(game->TopScreenIndex(), 0);
  EXPECT_EQ(game->GetCurrentScreen(), game->MemoryFullScreen());
}

using RandomTest = GameFixture;

TEST_F(RandomTest, SequenceFromSeed5000FollowsTheGenerator) {
  uint32_t state = 5000;
  for (int i = 0; i < 1000; ++i) {
    // The generator is state * 1664525 + 1013904223, wrapping modulo 2^32, and a draw over 0 to
    // 65535 returns the state's high 16 bits.
    state = state * 1664525u + 1013904223u;
    ASSERT_EQ(game->Random(0, 65535), static_cast<int32_t>(state >> 16)) << i;
  }
  EXPECT_EQ(game->RandomState(), state);
}

TEST_F(RandomTest, FirstDrawIsTheHighHalfOfTheFirstState) {
  // The fixture seeds the generator with 5000.
  EXPECT_EQ(game->Random(0, 65535), static_cast<int32_t>((5000u * 1664525u + 1013904223u) >> 16));
}

TEST_F(RandomTest, RangesAreInclusiveInEitherOrder) {
  CGame& other = *static_cast<CGame*>(GameAlloc(sizeof(CGame)));
  // The second generator starts from the same state, so the pair must draw equal values whichever
  // order the bounds come in.
  other.SeedRandom(game->RandomState());
  for (int i = 0; i < 500; ++i) {
    const int32_t a = game->Random(7, 3);
    const int32_t b = other.Random(3, 7);
    ASSERT_EQ(a, b);
    ASSERT_GE(a, 3);
    ASSERT_LE(a, 7);
  }
  EXPECT_EQ(game->Random(-4, -4), -4);
  // Wide ranges stay inside their bounds, the whole 32-bit range included.
  for (int i = 0; i < 100; ++i) {
    const int32_t v = game->Random(-2000000000, 2000000000);
    EXPECT_GE(v, -2000000000);
    EXPECT_LE(v, 2000000000);
    // This draw covers the whole range, and its value is not checked.
    game->Random(INT32_MIN, INT32_MAX);
  }
  GameFree(&other);
}

}  // namespace
