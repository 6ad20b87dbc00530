// The giant's hall (chapter 6, level 0) through the real level set-up: the
// boss of record type 38 gets the places of the two spots its record links
// to and starts in its record's animation; walking its segment it stops at
// the end it faces; in the fight it holds the boss bar; and the stone the
// Lady casts from her yard springs the trap.
#include "tools/demo_boss38.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actors/enemies/bosses/boss38.h"
#include "actors/lady/actor_lady.h"
#include "core/input.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "tests/support/demo_game_fixture.h"
#include "world/objects/prop_kinds.h"
#include "world/world.h"

namespace {

int32_t Animation(const CActorBoss4* giant) {
  return giant->anim != nullptr ? giant->anim->animation : -1;
}

class DemoBoss38 : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    SetUpDemoLevel(tools::kBoss38Chapter, 0);
    world = game->world;
    for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
      auto* found = dynamic_cast<CActorBoss4*>(world->ObjectAt(LIST_ACTORS, i));
      if (found == nullptr) continue;
      giant = found;
      ++giants;
    }
  }
  template <class T>
  T* FirstProp() {
    for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i)
      if (auto* prop = dynamic_cast<T*>(world->ObjectAt(LIST_PROPS, i))) return prop;
    return nullptr;
  }

  CWorld* world = nullptr;
  CActorBoss4* giant = nullptr;
  int32_t giants = 0;
};

TEST_F(DemoBoss38, TheSetUpHandsTheGiantItsSegmentAndItsRecordsAnimation) {
  ASSERT_EQ(giants, 1);
  EXPECT_EQ(giant->x, tools::kDemoBoss38X);
  EXPECT_EQ(giant->y, tools::kDemoBoss38Y);
  EXPECT_EQ(giant->kind, 32768u);
  // Its record's third parameter: it fights.
  EXPECT_EQ(giant->bossParam, +Boss38Mode::FIGHT);
  // The places of the two spots its record links to, in link order.
  for (int p = 0; p < 2; ++p)
    for (int a = 0; a < 3; ++a) EXPECT_EQ(giant->segmentPoints[p][a], tools::kDemoBoss38Segment[p][a]) << p;
  // Its record's first parameter is the animation it starts in.
  EXPECT_EQ(Animation(giant), 0);
  // Turned towards the first spot: along -x, towards the hero.
  EXPECT_EQ(((giant->heading + 512) >> 10) & 3, 3);
}

// Walking its segment (modes 2 and 3) it goes by its walk's own motion
// along the axis it faces and stops, inert, at the end it faces: the first
// spot (x -50, short of the stone table) facing -x, the second (x 700)
// facing +x. It never turns to the hero while it walks.
TEST_F(DemoBoss38, OnItsSegmentItWalksToTheEndItFacesAndStands) {
  ASSERT_NE(giant, nullptr);
  struct Case {
    int32_t mode;
    int32_t heading;  // its facing as it starts
    int32_t end;      // where it stops on x
  };
  const Case cases[] = {{+Boss38Mode::WALK, 3072, -50}, {+Boss38Mode::WALK_ON, 1024, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    giant->x = tools::kDemoBoss38X;
    giant->y = tools::kDemoBoss38Y;
    giant->heading = c.heading;
    giant->firstUpdate = 1;
    giant->bossParam = c.mode;
    giant->SetAnimation(+Boss38Anim::IDLE, 17);
    int32_t frames = 0;
    bool walked = false;
    for (; frames < 400 && giant->bossParam != +Boss38Mode::INERT; ++frames) {
      world->Update();
      walked = walked || Animation(giant) == +Boss38Anim::WALK;
      ASSERT_EQ(giant->heading, c.heading) << frames;
      ASSERT_EQ(giant->y, tools::kDemoBoss38Y);
    }
    EXPECT_TRUE(walked);
    EXPECT_EQ(giant->bossParam, +Boss38Mode::INERT);
    EXPECT_EQ(Animation(giant), +Boss38Anim::IDLE);
    EXPECT_EQ(giant->segmentLow, -50);
    EXPECT_EQ(giant->segmentHigh, 700);
    // It stops on the first frame that takes it to the end or past it.
    if (c.heading == 3072) {
      EXPECT_LE(giant->x, c.end);
      EXPECT_GT(giant->x, c.end - 30);
    } else {
      EXPECT_GE(giant->x, c.end);
      EXPECT_LT(giant->x, c.end + 30);
    }
    // Inert, it stays.
    const int32_t at = giant->x;
    for (int i = 0; i < 10; ++i) world->Update();
    EXPECT_EQ(giant->x, at);
  }
}

// Brought in by the start script with the demo's lesser health, the giant
// sees the hero 10 m back along the road and holds the boss bar.
TEST_F(DemoBoss38, TheStartScriptBringsInTheGiantWhoHoldsTheBar) {
  ASSERT_NE(giant, nullptr);
  for (int i = 0; i < 3; ++i) world->Update();
  EXPECT_NE(giant->flags & kObjectActive, 0u);
  EXPECT_EQ(giant->health, tools::kDemoBoss38Health);
  EXPECT_EQ(giant->maxHealth, tools::kDemoBoss38Health);
  EXPECT_EQ(world->bossBarHolder, giant);
  ASSERT_NE(world->companion, nullptr);
  EXPECT_EQ(world->companion->x, tools::kDemoBoss38LadyX);
  EXPECT_EQ(world->companion->y, tools::kDemoBoss38LadyY);
}

// Under control in her yard, the Lady turned along +x aims (GUARD) and
// casts (ATTACK): the stone flies along her aim and springs the trap.
TEST_F(DemoBoss38, TheStoneSheCastsFromHerYardSpringsTheTrap) {
  auto* trap = FirstProp<CPropBossTrap>();
  auto* stone = FirstProp<CPropSlider>();
  ASSERT_NE(trap, nullptr);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(trap->x, tools::kDemoBoss38TrapX);
  for (int i = 0; i < 3; ++i) world->Update();
  world->SwitchCharacter(0);
  CActorLady* lady = world->companion;
  ASSERT_EQ(world->controlled, world->companion);
  // The banner of the switch (which the HUD's drawing runs) would hold her
  // input while it shows.
  game->switchBannerState = 0;
  lady->heading = 1024;
  const auto press = [&](int action) {
    uint32_t held = GetActionKeys(action, 0), pressed = held;
    lady->HandleInput(&held, &pressed);
    world->Update();
  };
  press(GAME_ACTION_GUARD);
  EXPECT_EQ(lady->state, +LadyState::AIM);
  press(GAME_ACTION_ATTACK);
  EXPECT_EQ(lady->state, +LadyState::CAST);
  // Her cast ends with her animation; the stone then flies along her aim
  // (1 m a frame) and passes over the trap.
  int32_t frames = 0;
  for (; frames < 40 && trap->trapState == 0; ++frames) world->Update();
  EXPECT_EQ(trap->trapState, 1);
}

// The boss road's helper: the save that puts Continue at the giant's hall
// (the run sets KARVESSA_BOSS38_SAVE to its path). Skipped without it.
TEST(Boss38Road, WriteSave) {
  const char* path = RunSavePath("KARVESSA_BOSS38_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS38_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildBoss38Save(0)));
}

}  // namespace

namespace {

// The hall's way on, past the giant, stays shut while it stands; once it has
// fallen the watch opens it, and it leads to the duellist's ground.
TEST_F(DemoBoss38, TheWayOnOpensOnlyOnceTheGiantHasFallen) {
  ASSERT_NE(giant, nullptr);
  world->Update();
  PlaceHero(tools::kBoss38Exit.x, 0, 0);
  for (int i = 0; i < 3; ++i) world->Update();
  EXPECT_EQ(world->exitKind, 0);

  PlaceHero(-800, 0, 0);
  giant->health = 0;
  for (int i = 0; i < 3; ++i) world->Update();
  EXPECT_EQ(world->exitKind, 0);
  PlaceHero(tools::kBoss38Exit.x, 0, 0);
  world->Update();
  EXPECT_EQ(world->exitKind, 1);
  EXPECT_EQ(world->exitChapter, 6);
  EXPECT_EQ(world->exitLevel, 1);
}

}  // namespace
