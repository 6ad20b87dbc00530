// The footprints: the feet's rise and fall, the print at the lowest point,
// the budgets (unlimited, 30, none) and the animations that leave prints.
#include "world/effects/footprints.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kWalk = 2;

class FootprintsTest : public ::testing::Test {
 protected:
  // One stride of the first foot: down from 10 to 0 and up again; the second
  // foot stands still. A print falls when the foot rises from 0.
  void Stride(int32_t animation = kWalk) {
    for (int32_t h : {10, 5, 0, 5}) {
      const int32_t feet[2][3] = {{x, 20, h}, {0, 0, 0}};
      prints.Step(animation, feet, 1024);
      x += 7;
    }
  }
  CFootprints prints{nullptr, nullptr};
  int32_t x = 100;
};

TEST_F(FootprintsTest, APrintFallsAtTheFootsLowestPoint) {
  prints.SetStyle(-1, 158, 30);
  for (int32_t h : {10, 5, 0}) {
    const int32_t feet[2][3] = {{50 + h, 20, h}, {0, 0, 0}};
    prints.Step(kWalk, feet, 2048);
  }
  EXPECT_EQ(prints.footStates[0], 2);
  EXPECT_EQ(prints.PrintCount(), 0);
  const int32_t rising[2][3] = {{60, 20, 4}, {0, 0, 0}};
  prints.Step(kWalk, rising, 2048);
  EXPECT_EQ(prints.footStates[0], 1);
  ASSERT_EQ(prints.PrintCount(), 1);
  const Footprint& p = prints.prints[0];
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 20);
  EXPECT_EQ(p.z, 0 + 30);  // the height offset
  EXPECT_EQ(p.heading, 2048);
  EXPECT_EQ(p.foot, 1);
  EXPECT_EQ(p.style, 158);
  EXPECT_EQ(p.life, 30);
  EXPECT_EQ(prints.prints[1].life, 0);
}

// -1 never runs out (every print lives 30); 30 gives lives 29 down to 0 and
// stops after its 30th stride; 0 records nothing.
TEST_F(FootprintsTest, BudgetsLimitThePrints) {
  prints.SetStyle(-1, 158, 0);
  for (int i = 0; i < 40; ++i) Stride();
  EXPECT_EQ(prints.budget, -1);
  EXPECT_EQ(prints.PrintCount(), kFootprintSlots);  // nothing ages them; the ring is full
  for (const Footprint& p : prints.prints) EXPECT_EQ(p.life, 30);

  prints.Reset();
  prints.SetStyle(30, 159, 10);
  Stride();
  EXPECT_EQ(prints.prints[0].life, 29);
  Stride();
  EXPECT_EQ(prints.prints[1].life, 28);
  for (int i = 2; i < 29; ++i) Stride();
  EXPECT_EQ(prints.budget, 1);
  Stride();
  EXPECT_EQ(prints.budget, 0);
  // The budget is spent: the feet are no longer watched.
  const uint8_t state = prints.footStates[0];
  const int32_t last = prints.lastFeet[0][0];
  Stride();
  EXPECT_EQ(prints.footStates[0], state);
  EXPECT_EQ(prints.lastFeet[0][0], last);

  prints.Reset();
  EXPECT_EQ(prints.budget, 0);
  for (int i = 0; i < 5; ++i) Stride();
  EXPECT_EQ(prints.PrintCount(), 0);
  EXPECT_EQ(prints.lastFeet[0][2], 5);  // where the last watched step left it
}

// Only the walk (2), the run (3) and animation 352 leave prints; any other
// puts both feet back to rising.
TEST_F(FootprintsTest, OnlyTheWalkingAnimationsLeavePrints) {
  struct Case {
    int32_t animation;
    bool prints;
  } cases[] = {{2, true}, {3, true}, {352, true}, {1, false}, {4, false}, {351, false}};
  for (const Case& c : cases) {
    prints.Reset();
    prints.SetStyle(-1, 158, 0);
    Stride(c.animation);
    EXPECT_EQ(prints.PrintCount(), c.prints ? 1 : 0) << c.animation;
  }
  // Half a stride, then a still animation: the foot starts rising again.
  prints.Reset();
  prints.SetStyle(-1, 158, 0);
  for (int32_t h : {10, 5}) {
    const int32_t feet[2][3] = {{0, 0, h}, {0, 0, 0}};
    prints.Step(kWalk, feet, 0);
  }
  EXPECT_EQ(prints.footStates[0], 2);
  const int32_t still[2][3] = {};
  prints.Step(0, still, 0);
  EXPECT_EQ(prints.footStates[0], 1);
  EXPECT_EQ(prints.footStates[1], 1);
}

// The second foot's prints are marked 0.
TEST_F(FootprintsTest, TheSecondFootsPrintsAreMarkedZero) {
  prints.SetStyle(-1, 158, 0);
  for (int32_t h : {10, 0, 10}) {
    const int32_t feet[2][3] = {{0, 0, 0}, {30, 40, h}};
    prints.Step(kWalk, feet, 0);
  }
  ASSERT_EQ(prints.PrintCount(), 1);
  EXPECT_EQ(prints.prints[0].foot, 0);
  EXPECT_EQ(prints.prints[0].x, 30);
}

}  // namespace
