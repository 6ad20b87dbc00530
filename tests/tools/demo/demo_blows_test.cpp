// The hero's ordinary blows as the demo's figures play them: each a lunge of
// the whole body, the sword in the hand before it at the chest and head.
#include "tools/demo/demo_blows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace {

using DemoBlows = DemoGameFixture;

// His sword hand (bone 2) and the blade's tip (bone 6, 60 above the hand)
// stand at (-14, 90) and (-14, 150) in his model (he faces -y) when he
// stands upright. A blow leans his whole body about his feet, the hand and
// the blade with it: 15 degrees back (170 of 4096) as it begins, 26 degrees
// in (-300) on the frame on which it strikes (the game's: the first blow's
// eighth key frame, the second's third, the third's second and ninth, the
// spin's third), upright again at its last (the eleventh). A point (y, z)
// turned by a lies at (y cos a + z sin a, z cos a - y sin a), worked by
// hand: leaning back, the hand at (10, 91) and the tip at (25, 148);
// leaning in, at (-53, 74) and (-79, 128), the blade before him from his
// belt to his shoulder as his body stands. His arm swung on its own about
// his feet, as it did, took the hand away from his arm to (-74, 54) and the
// tip to (-116, 96), the blade by his knees.
// The patrol's soldiers (the second level's) strike with the same blows,
// as a paired move's attacker, on a figure of their own with the same hand
// and blade: they lunge alike.
TEST_F(DemoBlows, EachBlowLungesWithTheSwordInHandBeforeTheHeroAndTheSoldiers) {
  SetUpDemoLevel(1, 1);
  CWorld* world = game->World();
  std::vector<CActor*> figures = {Inside(*world).hero};
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* actor = dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, i));
    if (actor != nullptr && actor->Kind() == ENEMY_KIND_SOLDIER) {
      figures.push_back(actor);
      break;
    }
  }
  ASSERT_EQ(figures.size(), 2u) << "the patrol's soldier";
  struct Pose {
    int32_t handY, handZ, tipY, tipZ;
  };
  constexpr Pose kBack = {10, 91, 25, 148}, kIn = {-53, 74, -79, 128}, kUpright = {-14, 90, -14, 150};
  struct Case {
    HeroAnim animation;
    int32_t frame;
    Pose pose;
  };
  const Case cases[] = {
      {HeroAnim::COMBO_FIRST, 0, kBack},        {HeroAnim::COMBO_FIRST, 4, kBack},  // drawn back
      {HeroAnim::COMBO_FIRST, 8, kIn},          {HeroAnim::COMBO_FIRST, 10, kIn},   // strikes, and holds
      {HeroAnim::COMBO_FIRST, 11, kUpright},                                        //
      {HeroAnim::COMBO_SECOND, 0, kBack},       {HeroAnim::COMBO_SECOND, 3, kIn},   //
      {HeroAnim::COMBO_SECOND, 6, kIn},         {HeroAnim::COMBO_SECOND, 11, kUpright},
      {HeroAnim::COMBO_THIRD, 0, kBack},        {HeroAnim::COMBO_THIRD, 2, kIn},  // the first strike
      {HeroAnim::COMBO_THIRD, 6, kBack},        {HeroAnim::COMBO_THIRD, 9, kIn},  // back, and the second
      {HeroAnim::COMBO_THIRD, 11, kUpright},                                      //
      {HeroAnim::SPIN_ATTACK, 0, kBack},        {HeroAnim::SPIN_ATTACK, 3, kIn},  //
      {HeroAnim::SPIN_ATTACK, 11, kUpright},                                      //
      {HeroAnim::COMBO_FIRST_END, 0, kUpright}, {HeroAnim::COMBO_THIRD_END, 0, kUpright},  // his way back
  };
  for (CActor* figure : figures) {
    SCOPED_TRACE(figure == figures[0] ? "the hero" : "a soldier");
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->Anim(), nullptr);
    const auto bone = [&](HeroAnim animation, int32_t frame, int32_t which, int32_t* p) {
      figure->Anim()->SetAnimation(+animation, 17, 0);
      figure->Anim()->time = frame * 1024;
      ResetPoseCache();
      return figure->GetBonePosition(which, p);
    };
    for (const Case& c : cases) {
      SCOPED_TRACE("animation " + std::to_string(+c.animation) + " key frame " + std::to_string(c.frame));
      int32_t hand[3], tip[3];
      ASSERT_EQ(bone(c.animation, c.frame, 2, hand), 1);
      ASSERT_EQ(bone(c.animation, c.frame, 6, tip), 1);
      EXPECT_NEAR(hand[1], c.pose.handY, 2);
      EXPECT_NEAR(hand[2], c.pose.handZ, 2);
      EXPECT_NEAR(tip[1], c.pose.tipY, 2);
      EXPECT_NEAR(tip[2], c.pose.tipZ, 2);
    }
    // Through every key frame of each blow the hand and the tip stay no
    // lower than the lunge takes them (74 and 128 above his feet), and the
    // tip no farther back than his lean back takes it.
    for (HeroAnim blow :
         {HeroAnim::COMBO_FIRST, HeroAnim::COMBO_SECOND, HeroAnim::COMBO_THIRD, HeroAnim::SPIN_ATTACK}) {
      for (int32_t frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE("animation " + std::to_string(+blow) + " key frame " + std::to_string(frame));
        int32_t hand[3], tip[3];
        ASSERT_EQ(bone(blow, frame, 2, hand), 1);
        ASSERT_EQ(bone(blow, frame, 6, tip), 1);
        EXPECT_GE(hand[2], kIn.handZ - 2);
        EXPECT_GE(tip[2], kIn.tipZ - 2);
        EXPECT_LE(tip[1], kBack.tipY + 2);
      }
    }
  }
  world->Unload(0);
}

}  // namespace
