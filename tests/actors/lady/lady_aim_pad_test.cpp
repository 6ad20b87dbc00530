// The Lady's aim on the touch pad: the pad's upward diagonals raise it as
// UP does.
#include <gtest/gtest.h>

#include "tests/actors/lady/lady_fixture.h"
#include "tests/support/character_test_access.h"

namespace lady_test {
namespace {

TEST(LadyAimPad, TheUpwardDiagonalRaisesTheAim) {
  struct Case {
    bool diagonal;
    int32_t angle;
    int32_t after;
    int32_t animation;  // AIM_LOW + 1: left as it was
  };
  const Case cases[] = {
      {true, 0, 2, +LadyAnim::AIM_LEVEL},
      {true, 42, 44, +LadyAnim::AIM_LOW + 4},
      {true, 44, 44, +LadyAnim::AIM_LOW + 1},  // at the top already
      {false, 0, 0, +LadyAnim::AIM_LOW + 1},   // nothing held, nothing moves
  };
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.In(LadyState::AIM, +LadyAnim::AIM_LOW + 1);
    Inside(s.lady).aimAngle = c.angle;
    s.world.diagonal = c.diagonal;
    s.Input(0);
    EXPECT_EQ(Inside(s.lady).state, +LadyState::AIM) << c.angle;
    EXPECT_EQ(Inside(s.lady).aimAngle, c.after) << c.diagonal << " " << c.angle;
    EXPECT_EQ(s.Animation(), c.animation) << c.diagonal << " " << c.angle;
  }
}

}  // namespace
}  // namespace lady_test
