// The stimulus list: one frame's stimuli, in posting order, at most 512, and
// the alarm gauge beside them.
#include "world/stimulus_list.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/alloc.h"

namespace {

// Checks the per-frame stimulus list made by CreateStimulusList: Post appends a kind and a
// position in posting order up to 512 entries, and Get reads one back. BeginFrame empties the list
// and lowers the alarm gauge by 10. The gauge maps to a percent of its full 240. The fixture makes
// a fresh list for each test through the game's allocator and deletes it afterwards, resetting
// injected allocation failure both times so no test's failure setting leaks into the next.
class StimulusListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure count left armed by another test would make the create below return nullptr, so -1
    // sets it back first.
    GameAllocFailAfter(-1);
    list = CreateStimulusList();
    ASSERT_NE(list, nullptr);
  }
  void TearDown() override {
    GameDelete(list);
    GameAllocFailAfter(-1);
  }

  CStimulusList* list = nullptr;
};

TEST_F(StimulusListTest, StartsEmptyAndCalm) {
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->alarm, 0);
  EXPECT_EQ(list->GetAlarmPercent(), 0);
}

TEST_F(StimulusListTest, EntriesInPostingOrder) {
  list->Post(4, 10, 20, 30);
  list->Post(0, -5, 6, -7);
  list->Post(12345, 1, 2, 3);  // any kind is kept as given
  ASSERT_EQ(list->Count(), 3);
  const int32_t want[3][4] = {{4, 10, 20, 30}, {0, -5, 6, -7}, {12345, 1, 2, 3}};
  for (int i = 0; i < 3; ++i) {
    int32_t kind = -1, x = -1, y = -1, z = -1;
    list->Get(i, &kind, &x, &y, &z);
    EXPECT_EQ(kind, want[i][0]) << i;
    EXPECT_EQ(x, want[i][1]) << i;
    EXPECT_EQ(y, want[i][2]) << i;
    EXPECT_EQ(z, want[i][3]) << i;
  }
}

TEST_F(StimulusListTest, GetPastTheEndLeavesTheOutputs) {
  list->Post(1, 2, 3, 4);
  // Index 1 is one past the single entry, 511 is inside the capacity but past the count, 512 is
  // past the capacity and -1 is negative; in every case Get leaves the outputs untouched.
  for (int32_t index : {1, 511, 512, -1}) {
    int32_t kind = 77, x = 78, y = 79, z = 80;
    list->Get(index, &kind, &x, &y, &z);
    EXPECT_EQ(kind, 77) << index;
    EXPECT_EQ(x, 78) << index;
    EXPECT_EQ(y, 79) << index;
    EXPECT_EQ(z, 80) << index;
  }
}

TEST_F(StimulusListTest, The513thPostIsDroppedUntilTheNextFrame) {
  // i & 3 cycles the kinds 0 to 3, so entry 511 holds kind 3, x 511, y -511 and z 1022, which the
  // reads below use to show the 513th post did not overwrite the last slot.
  for (int32_t i = 0; i < 512; ++i) list->Post(i & 3, i, -i, 2 * i);
  ASSERT_EQ(list->Count(), 512);
  list->Post(9, 1000, 1000, 1000);
  EXPECT_EQ(list->Count(), 512);
  int32_t kind = 0, x = 0, y = 0, z = 0;
  list->Get(511, &kind, &x, &y, &z);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(x, 511);
  EXPECT_EQ(y, -511);
  EXPECT_EQ(z, 1022);

  // BeginFrame frees the whole list, so the same kind of post that was just dropped is now kept at
  // index 0.
  list->BeginFrame();
  EXPECT_EQ(list->Count(), 0);
  list->Post(9, 1000, 1001, 1002);
  ASSERT_EQ(list->Count(), 1);
  list->Get(0, &kind, &x, &y, &z);
  EXPECT_EQ(kind, 9);
  EXPECT_EQ(x, 1000);
  EXPECT_EQ(y, 1001);
  EXPECT_EQ(z, 1002);
}

TEST_F(StimulusListTest, ARaisedAlarmDecaysOverTwentyFourFrames) {
  list->RaiseAlarm();
  EXPECT_EQ(list->alarm, 240);
  EXPECT_EQ(list->GetAlarmPercent(), 100);
  list->BeginFrame();
  EXPECT_EQ(list->alarm, 230);
  EXPECT_EQ(list->GetAlarmPercent(), 95);  // 230 x 100 / 240 = 95.8
  // Each BeginFrame takes 10 off, so after 23 frames 240 - 230 = 10 is left, and 10 x 100 / 240 =
  // 4.17 truncates to 4.
  for (int frame = 2; frame <= 23; ++frame) list->BeginFrame();
  EXPECT_EQ(list->alarm, 10);
  EXPECT_EQ(list->GetAlarmPercent(), 4);
  list->BeginFrame();
  EXPECT_EQ(list->GetAlarmPercent(), 0);
  list->BeginFrame();
  EXPECT_EQ(list->alarm, 0);  // not below
  // A gauge not on a multiple of the decay stops at 0 too.
  list->alarm = 5;
  list->BeginFrame();
  EXPECT_EQ(list->alarm, 0);
}

TEST_F(StimulusListTest, AlarmPercentBothWays) {
  // percent -> gauge (x 240 / 100, truncated) -> percent (x 100 / 240, truncated)
  const int32_t cases[][3] = {
      {50, 120, 50},
      {100, 240, 100},
      {0, 0, 0},
      {1, 2, 0},
      {33, 79, 32},
      {99, 237, 98},
      // A saved value out of range is held to 0..100.
      {-5, 0, 0},
      {150, 240, 100},
      {INT32_MAX, 240, 100},
      {INT32_MIN, 0, 0},
  };
  // For example 33 gives 33 x 240 / 100 = 79.2, stored as 79, and 79 x 100 / 240 = 32.9 reads back
  // as 32, so the round trip can lose a point.
  for (const auto& c : cases) {
    list->SetAlarmPercent(c[0]);
    EXPECT_EQ(list->alarm, c[1]) << c[0];
    EXPECT_EQ(list->GetAlarmPercent(), c[2]) << c[0];
  }
}

TEST(StimulusListMemory, CreatedThroughTheGamesAllocator) {
  GameAllocFailAfter(-1);
  const size_t before = GameAllocLive();
  CStimulusList* list = CreateStimulusList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(GameAllocLive(), before + 1);
  GameDelete(list);
  EXPECT_EQ(GameAllocLive(), before);

  // With a count of 0 the very next allocation fails, and creation must hand back nullptr without
  // leaving a live allocation.
  GameAllocFailAfter(0);
  EXPECT_EQ(CreateStimulusList(), nullptr);
  GameAllocFailAfter(-1);
  EXPECT_EQ(GameAllocLive(), before);
}

}  // namespace
