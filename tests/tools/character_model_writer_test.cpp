// The character model writer's body of boxes, loaded as the hero's model is
// (model 0 takes the level loader's path) and skinned at a chosen pose: its
// boxes at their size, the whole body leaning and turning, and an arm on the
// second bone turning about its pivot.
#include "tools/character_model_writer.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/skinned_span.h"

namespace {

TEST(CharacterModelWriter, BodyBoxesSkinToTheirLevelUnitSize) {
  tools::CharacterModelSpec spec;
  spec.texture = 1;
  spec.body = {{{-18, -8, 0}, {-3, 8, 85}, 0x603818}, {{-10, -10, 146}, {10, 10, 175}, 0x70A0E0}};
  // The two boxes together span x -18..10, y -10..10 and z 0..175, in level
  // units, as written.
  const std::array<int32_t, 6> expected = {-18, -10, 0, 10, 10, 175};
  EXPECT_EQ(SkinnedSpan(spec, 0, 0), expected);
}

// A figure 175 high and 20 thick leaning a quarter turn forward (toward -y,
// where he faces) over an animation of five key frames lies along -y at its
// last frame, and stands at its first; an eighth of a turn back at frame 2
// of a lean from 0 to a quarter turn back puts his head 175 / sqrt(2) (124)
// behind and above his feet. (A lean turns as a swing does: a negative
// angle takes the head forward.) A lean may reach its angle before the last
// key and hold it, and a second lean of the same animation take over from
// there. Each span is worked out by hand and allowed one unit of rounding.
TEST(CharacterModelWriter, LeansTurnTheWholeBodyAboutItsFeet) {
  tools::CharacterModelSpec spec;
  spec.texture = 1;
  spec.frameCounts = {2, 5, 5, 7, 7};
  spec.body = {{{-10, -10, 0}, {10, 10, 175}, 0x603818}};
  // The third reaches its quarter turn forward at key 2 of 7 and lies there
  // to the last; the fourth does the same, lies there up to key 4 and
  // stands up again by key 6.
  spec.leans = {{1, 0, -1024}, {2, 0, 1024}, {3, 0, -1024, 0, 2}, {4, 0, -1024, 0, 2}, {4, -1024, 0, 4, 6}};
  struct Case {
    int animation, key;
    std::array<int32_t, 6> span;
  };
  const Case cases[] = {
      {1, 0, {-10, -10, 0, 10, 10, 175}},
      {1, 4, {-10, -175, -10, 10, 0, 10}},
      // Leaning back 45 degrees: the near foot corner (y -10, z 0) at
      // (-7, -7), the head's far corner (y 10, z 175) at (131, 131), the
      // head's near corner (y -10, z 175) at (117, 131), the foot's far one
      // at (7, 7).
      {2, 2, {-10, -7, -7, 10, 131, 131}},
      // Half way to its quarter turn forward at key 1, there from key 2 on.
      {3, 1, {-10, -131, -7, 10, 7, 131}},
      {3, 2, {-10, -175, -10, 10, 0, 10}},
      {3, 6, {-10, -175, -10, 10, 0, 10}},
      {4, 1, {-10, -131, -7, 10, 7, 131}},
      {4, 4, {-10, -175, -10, 10, 0, 10}},
      {4, 5, {-10, -131, -7, 10, 7, 131}},
      {4, 6, {-10, -10, 0, 10, 10, 175}},
  };
  for (const Case& c : cases) {
    const std::array<int32_t, 6> got = SkinnedSpan(spec, c.animation, c.key);
    for (size_t a = 0; a < 6; ++a)
      EXPECT_NEAR(got[a], c.span[a], 1) << "animation " << c.animation << " key " << c.key << " axis " << a;
  }
}

// A turn about the upright holds through every key frame of its animation
// and comes after the lean; a positive turn takes +x to -y (as the lean's
// negative angle takes +z to -y). A box 10 units right of the middle (x
// 10..30, y -5..5, z 0..100) turned a quarter stands 10..30 along -y (x
// -5..5); the same box leant a quarter forward (lying along -y, from its
// feet to 100 ahead) and then turned a quarter lies along -x; an animation
// without a turn is left as it is.
TEST(CharacterModelWriter, TurnsTurnTheWholeBodyAboutTheUpright) {
  tools::CharacterModelSpec spec;
  spec.texture = 1;
  spec.frameCounts = {2, 3, 3};
  spec.body = {{{10, -5, 0}, {30, 5, 100}, 0x603818}};
  spec.leans = {{2, -1024, -1024}};
  spec.turns = {{1, 1024}, {2, 1024}};
  struct Case {
    int animation, key;
    std::array<int32_t, 6> span;
  };
  const Case cases[] = {
      {0, 0, {10, -5, 0, 30, 5, 100}},
      {1, 0, {-5, -30, 0, 5, -10, 100}},
      {1, 2, {-5, -30, 0, 5, -10, 100}},
      {2, 1, {-100, -30, -5, 0, -10, 5}},
  };
  for (const Case& c : cases) {
    const std::array<int32_t, 6> got = SkinnedSpan(spec, c.animation, c.key);
    for (size_t a = 0; a < 6; ++a)
      EXPECT_NEAR(got[a], c.span[a], 1) << "animation " << c.animation << " key " << c.key << " axis " << a;
  }
}

// An arm on the second bone, its pivot at the shoulder (140 units up, 4480
// of the skin's 1/32 units), hangs 50 below it at rest and points straight
// forward (-y) from it once a swing has turned the bone a quarter turn (a
// positive one: what hangs from the pivot swings forward).
TEST(CharacterModelWriter, SecondBoneBoxesTurnAboutThePivot) {
  tools::CharacterModelSpec spec;
  spec.texture = 1;
  spec.frameCounts = {2, 3};
  spec.secondBonePivot = {0, 0, 4480};
  tools::BodyBox arm{{-5, -5, -50}, {5, 5, 0}, 0x2030C0};
  arm.bone = 1;
  spec.body = {arm};
  spec.swings = {{1, 0, 1024}};
  const std::array<int32_t, 6> rest = {-5, -5, 90, 5, 5, 140};
  EXPECT_EQ(SkinnedSpan(spec, 0, 0), rest);
  const std::array<int32_t, 6> raised = SkinnedSpan(spec, 1, 2);
  const std::array<int32_t, 6> forward = {-5, -50, 135, 5, 0, 145};
  for (size_t a = 0; a < 6; ++a) EXPECT_NEAR(raised[a], forward[a], 1) << "axis " << a;
}

}  // namespace
