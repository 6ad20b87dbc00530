// The riding foes' track (chapter 5, level 0): every creature holds still
// from the start of play until its turn, when the level's count wakes it;
// the level ends on time towards chapter 6.
#include "tools/demo_riding_foes.h"

#include <gtest/gtest.h>

#include "actors/enemies/bosses/foe33.h"
#include "actors/rider/actor_rider.h"
#include "tests/support/demo_game_fixture.h"
#include "world/world.h"

namespace {

class DemoRidingFoes : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    game->world->riding = 1;  // as the game prepares the riding chapter
    SetUpDemoLevel(tools::kRidingFoesChapter, 0);
    world = game->world;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Update();
  }
  void TearDown() override {
    if (world != nullptr) world->Unload(0);
    DemoGameFixture::TearDown();
  }
  // The creature made from the level's n-th record of type 33.
  CActorRiderFoe* Foe(int n) {
    for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
      auto* foe = dynamic_cast<CActorRiderFoe*>(world->ObjectAt(LIST_ACTORS, i));
      if (foe != nullptr && n-- == 0) return foe;
    }
    return nullptr;
  }

  CWorld* world = nullptr;
};

// A count of n wakes its creature on frame n + 2: frame 42 for the runner,
// 132 the leaper, 262 and 402 the pouncers. Until then it stays where it
// was put, in its first state: waiting (0), or lurking (9) for a pouncer.
TEST_F(DemoRidingFoes, EachCreatureHoldsStillUntilItsFrame) {
  ASSERT_NE(world->rider, nullptr);
  struct Case {
    int32_t variant, x, y, wakeFrame;
    RiderFoeState first;
  };
  const Case cases[4] = {{0, -1600, 900, 42, FOE_WAITING},
                         {1, 2400, 1200, 132, FOE_WAITING},
                         {2, -390, -2990, 262, FOE_LURKING},
                         {2, 390, -2990, 402, FOE_LURKING}};
  int frame = 0;
  for (int n = 0; n < 4; ++n) {
    const Case& c = cases[n];
    CActorRiderFoe* foe = Foe(n);
    ASSERT_NE(foe, nullptr) << n;
    EXPECT_EQ(foe->foeVariant, c.variant) << n;
    Frames(c.wakeFrame - 1 - frame);
    frame = c.wakeFrame - 1;
    EXPECT_EQ(foe->awake, 0) << n;
    EXPECT_EQ(foe->bossState, c.first) << n;
    EXPECT_EQ(foe->x, c.x) << n;
    EXPECT_EQ(foe->y, c.y) << n;
    Frames(1);
    ++frame;
    EXPECT_EQ(foe->awake, 1) << n;
  }
}

TEST_F(DemoRidingFoes, TheLevelEndsOnItsFiveHundredAndSixtySecondFrameTowardsChapterSix) {
  // The count starts at 560: below 0 after frame 561, so the zone fires on
  // frame 562 (35 s).
  Frames(561);
  EXPECT_EQ(world->exitKind, 0);
  Frames(1);
  EXPECT_EQ(world->exitKind, 1);
  EXPECT_EQ(world->exitChapter, 6);
  EXPECT_EQ(world->exitLevel, 0);
}

}  // namespace
