// The guard post's captain: the captain's yard (chapter 2, level 1) makes the
// boss of record type 35 at his record, its start script brings him in, and
// from its first frames he fights the hero who comes along his road.
#include "tools/demo/demo_boss35.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actors/enemies/bosses/boss35.h"
#include "core/input.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/view_camera.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_flow.h"
#include "world/game_camera.h"
#include "world/objects/prop_kinds.h"
#include "world/world.h"

namespace {

using DemoBoss35 = DemoGameFixture;

// The yard's captain, the one boss of record type 35 in its actors (null
// unless there is exactly one).
CActorBoss1* Captain(CWorld* world) {
  CActorBoss1* boss = nullptr;
  int32_t bosses = 0;
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* found = dynamic_cast<CActorBoss1*>(world->ObjectAt(LIST_ACTORS, i));
    if (found == nullptr) continue;
    boss = found;
    ++bosses;
  }
  return bosses == 1 ? boss : nullptr;
}

TEST_F(DemoBoss35, TheCaptainsYardHoldsTheBossAndHeFights) {
  SetUpDemoLevel(2, 1);
  CWorld* world = game->World();
  CActorBoss1* boss = Captain(world);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->X(), tools::kDemoBoss35X);
  EXPECT_EQ(boss->Y(), tools::kDemoBoss35Y);
  // The start script has made him the demo's lesser captain.
  EXPECT_EQ(Inside(boss).health, tools::kDemoBoss35Health);
  EXPECT_EQ(Inside(boss).maxHealth, tools::kDemoBoss35Health);
  EXPECT_EQ(boss->Kind(), 8192u);
  // Set up: its crusher made, its weapon in slot 3.
  ASSERT_NE(boss->crusher, nullptr);
  ASSERT_NE(Inside(boss).attachments, nullptr);
  EXPECT_NE(Inside(boss).attachments[3], nullptr);

  // Brought in by the start script; the hero, 7 m back along the road, is
  // in sight: the boss bar shows him and the crusher comes down on the hero.
  for (int i = 0; i < 3; ++i) world->Update();
  EXPECT_NE(boss->Flags() & kObjectActive, 0u);
  EXPECT_EQ(Inside(*world).bossBarHolder, boss);
  EXPECT_EQ(boss->bossState, +Boss35State::SUMMON);
  EXPECT_NE(boss->crusher->Flags() & kObjectActive, 0u);
  EXPECT_EQ(boss->crusher->X(), Inside(*world).hero->X());
  EXPECT_EQ(world->Profile()->levelKills, 0u);
  // He keeps to his yard, the square within its four pillars.
  ASSERT_NE(Inside(boss).zone, nullptr);
  EXPECT_EQ(Inside(boss).zone->x, tools::kDemoCaptainsYardX);
  EXPECT_EQ(Inside(boss).zone->y, tools::kDemoCaptainsYardY);
  EXPECT_EQ(Inside(boss).zone->extent1, tools::kDemoCaptainsYardHalfX);
  EXPECT_EQ(Inside(boss).zone->extent2, tools::kDemoCaptainsYardHalfY);
  EXPECT_FALSE(boss->IsOutsideZone());
}

// The boss road's helper: the save that puts Continue at the captain's yard
// (the run sets KARVESSA_BOSS35_SAVE to its path). Skipped without it.
// The camera over the yard stands 8 m farther back and 10 m higher than the
// level's path camera, still looking at 3 m above the followed point: the
// floor where he and the captain fight lies in the middle of the frame, not
// under the touch controls along its bottom. The path camera frames the two
// together: 14 m beside the road while they stand within 7 m of each other,
// and 2 m farther for each metre more between them. Wherever the hero
// stands in the level, the framing is reached within a few frames (the
// offset moves 2 m a frame toward it).
TEST_F(DemoBoss35, TheCameraOverTheYardStandsBackAndHigh) {
  SetUpDemoLevel(2, 1);
  CWorld* world = game->World();
  CGameCamera* camera = Inside(*world).gameCamera;
  ASSERT_NE(camera, nullptr);
  CActorBoss1* captain = Captain(world);
  ASSERT_NE(captain, nullptr);
  // The hero 10 m, 2 m, 2.4 m and 8 m from him.
  struct Case {
    int32_t x, beside;
  };
  for (const Case c : {Case{-800, 2000}, Case{0, 1400}, Case{440, 1400}, Case{1000, 1600}}) {
    SCOPED_TRACE("at x " + std::to_string(c.x));
    camera->Reset();
    PlaceHero(c.x, 0, 0);
    for (int i = 0; i < 6; ++i) world->Update();
    ASSERT_EQ(captain->X(), tools::kDemoBoss35X);
    EXPECT_EQ(camera->offsetGoal[0], 0);
    EXPECT_EQ(camera->offsetGoal[1], -800);
    EXPECT_EQ(camera->offsetGoal[2], 1000);
    EXPECT_EQ(camera->offset[1], -800);
    EXPECT_EQ(camera->offset[2], 1000);
    // The eye beside the road and 8 m farther back along -y, 3 m + 10 m
    // above the followed point; the look still 3 m above it.
    EXPECT_EQ(Inside(*world).camera->z.value >> 10, camera->target[2] + 1300);
    EXPECT_EQ(Inside(*world).camera->y.value >> 10, camera->target[1] - c.beside - 800);
  }
  world->Unload(0);
}

// The stone he calls down hangs plainly over the hero's head (his figure is
// 1.75 m tall), its underside between 2.5 and 3 m up as it is drawn at the
// crusher's scale (128: half size), and its fall at the ninth frame (the
// collision box's bottom 9 m lower) still reaches the floor under him.
TEST_F(DemoBoss35, TheStoneHangsOverTheHerosHead) {
  SetUpDemoLevel(2, 1);
  CWorld* world = game->World();
  CActorBoss1* boss = Captain(world);
  ASSERT_NE(boss, nullptr);
  for (int i = 0; i < 3; ++i) world->Update();
  CPropCrusher* stone = boss->crusher;
  ASSERT_NE(stone, nullptr);
  ASSERT_NE(stone->Flags() & kObjectActive, 0u);
  ASSERT_NE(stone->Anim(), nullptr);
  int32_t min[3], max[3];
  stone->Anim()->GetBounds(0, min, max);
  const int32_t drawnBottom = min[2] * stone->propScale / 256;
  EXPECT_GE(drawnBottom, 250);
  EXPECT_LE(drawnBottom, 300);
  EXPECT_LE(stone->localBox[4] - 900, 0);
  world->Unload(0);
}

// The yard's exit, at the far end of the road, is shut while the captain
// stands: a hero who runs past him finds nothing there. Felled (here by a
// blast of the level, not the hero's blows), as he reels the watch opens
// the exit, and the next frame the hero in it ends the level (where it
// leads: tools/demo/demo_guard_post_test.cpp).
TEST_F(DemoBoss35, TheExitOpensOnlyOnceTheCaptainHasFallen) {
  SetUpDemoLevel(2, 1);
  CWorld* world = game->World();
  CActorBoss1* boss = Captain(world);
  ASSERT_NE(boss, nullptr);
  const tools::DemoFlowZone& exit = tools::kGuardPostExits[1];
  PlaceHero(exit.x, exit.y, 0);
  for (int i = 0; i < 40; ++i) world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 0);
  ASSERT_GT(Inside(boss).health, 0);
  boss->TakeDamage(Harm{tools::kDemoBoss35Health}, 0);
  world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 0);
  world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 1);
  world->Unload(0);
}

// The yard's ends are walled: a hero who runs along the road to either end
// (3 m, in the 2.5 s before the captain, calling his stone first, could come
// at him) stops on the floor against its wall, the far end's gate shut while
// the captain stands. Once he has fallen the gate's grille sinks into the
// ground and the narrator says so; the same run takes the hero through the
// gate into the exit, the word closing as he comes near the gate.
TEST_F(DemoBoss35, TheYardsEndsAreWalledAndTheGateOpensAtHisFall) {
  struct Case {
    const char* name;
    int32_t fromX;
    uint32_t key;
    bool felled;
  };
  const Case cases[] = {{"the near end", -900, GetActionKeys(GAME_ACTION_LEFT, 0), false},
                        {"the gate, shut", 900, GetActionKeys(GAME_ACTION_RIGHT, 0), false},
                        {"the gate, open", 900, GetActionKeys(GAME_ACTION_RIGHT, 0), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpDemoLevel(2, 1);
    CWorld* world = game->World();
    CActorBoss1* boss = Captain(world);
    ASSERT_NE(boss, nullptr);
    world->Update();
    if (c.felled) boss->TakeDamage(Harm{tools::kDemoBoss35Health}, 0);
    // His fall, then the grille's 3 m at 5 cm a frame; standing, he keeps
    // the grille up as long.
    for (int i = 0; i < 80; ++i) world->Update();
    if (c.felled) EXPECT_GT(Inside(*world).messageState, 0);
    PlaceHero(c.fromX, 0, 0);
    InsideGame(*game).held = c.key;
    InsideGame(*game).pressed = 0;
    CActorPlayer* hero = Inside(*world).hero;
    for (int frame = 0; frame < 40 && Inside(*world).exitKind == 0; ++frame) world->Update();
    EXPECT_EQ(hero->Z(), 0);
    EXPECT_NE(hero->State(), +PlayerState::FALL);
    if (c.felled) {
      EXPECT_EQ(Inside(*world).exitKind, 1) << "stopped at x " << hero->X();
      EXPECT_LE(Inside(*world).messageState, 0);  // closing, or closed
    } else {
      EXPECT_EQ(Inside(*world).messageState, 0);
      EXPECT_EQ(Inside(*world).exitKind, 0);
      EXPECT_LT(std::abs(hero->X()), tools::kDemoYardGateX) << "at x " << hero->X();
      // Against the wall, not stopped short of it.
      EXPECT_GT(std::abs(hero->X()), tools::kDemoYardGateX - 100) << "at x " << hero->X();
    }
    InsideGame(*game).held = 0;
    world->Unload(0);
  }
}

// His poses tell what comes: the grip of his halberd (bone 1, at (y 12,
// z 96) of his figure, which faces +y: the game draws him half a turn
// round) leans with his body. Bent over his breath after his stone, 420 of
// 4096 forward (36.9 degrees) at its first key frame, it goes forward and a
// little down, not to the ground: a lean of a puts (y, z) at (y cos a + z
// sin a, z cos a - y sin a), (67, 70), worked by hand; rearing back in his
// wind-up (380 back) it goes behind him, (-43, 87). Calling his stone he
// stands upright to the end of the call (its last key frame, 29), his arm
// raised, so that only his wind-up leans away from the hero: leaning back
// as far as 250 there, as he did, would put it at (-25, 93).
TEST_F(DemoBoss35, HisBreathAfterHisStoneBendsHimOver) {
  SetUpDemoLevel(2, 1);
  CWorld* world = game->World();
  for (int i = 0; i < 2; ++i) world->Update();
  CActorBoss1* boss = Captain(world);
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(boss->Anim(), nullptr);
  struct Case {
    Boss35Anim animation;
    int32_t frame, y, z;
  };
  const Case cases[] = {
      {Boss35Anim::IDLE, 0, 12, 96},                                 // upright
      {Boss35Anim::SUMMON_RECOVERY, 0, 67, 70},                      // bent over, toward the hero
      {Boss35Anim::APPROACH, 0, -43, 87},                            // reared back
      {Boss35Anim::SUMMON, tools::kBoss35SummonFrames - 1, 12, 96},  // upright, calling
  };
  for (const Case& c : cases) {
    boss->Anim()->SetAnimation(+c.animation, 17, 0);
    boss->Anim()->time = c.frame * 1024;
    ResetPoseCache();
    int32_t p[3];
    ASSERT_EQ(boss->GetBonePosition(1, p), 1);
    EXPECT_NEAR(p[1], c.y, 3) << +c.animation;
    EXPECT_NEAR(p[2], c.z, 3) << +c.animation;
  }
  world->Unload(0);
  world->Unload(0);
}

TEST(Boss35Road, WriteSave) {
  const char* path = RunSavePath("KARVESSA_BOSS35_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS35_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildBoss35Save(0)));
}

// The same at the normal difficulty, for the captain fought by hand (the run
// sets KARVESSA_BOSS35_NORMAL_SAVE). Skipped without it.
TEST(Boss35Road, WriteNormalSave) {
  const char* path = RunSavePath("KARVESSA_BOSS35_NORMAL_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS35_NORMAL_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildBoss35Save(0, 1)));
}

}  // namespace
