// The duelling ground's duellist: as the level starts it is woken as a fighter of
// type 21 under the duel controller, on its own ground off the hero's road.
// While the hero stays off that ground it stands where it was made; once he
// comes onto it, it sets off toward him. Beating it in an exchange ends the
// level, towards the riding foes' track; a hero who ran past it to the
// road's end is told to go back, and a wall keeps him on the ground.
#include "tools/demo/demo_duel.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemy_anims.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_riding_foes.h"
#include "world/world.h"

namespace {

using DemoDuel = DemoGameFixture;
using tools::kDemoDuelGroundHalfX;
using tools::kDemoDuelGroundHalfY;
using tools::kDemoDuellistX;
using tools::kDemoDuellistY;

CActorHuman* FindDuellist(CWorld* world) {
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* actor = dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, i));
    if (actor != nullptr && actor->Kind() == ENEMY_KIND_DUELIST) return actor;
  }
  return nullptr;
}

TEST_F(DemoDuel, TheDuellistWaitsOnItsGroundAndMeetsTheHeroWhereItStands) {
  SetUpDemoLevel(tools::kDuelGroundChapter, 0);
  CWorld* world = game->World();
  for (int i = 0; i < 2; ++i) world->Update();
  CActorHuman* duellist = FindDuellist(world);
  ASSERT_NE(duellist, nullptr);
  EXPECT_NE(duellist->Flags() & kObjectActive, 0u);
  ASSERT_NE(Inside(duellist).brain, nullptr);
  EXPECT_EQ(Inside(duellist).brain->GetKind(), AI_BRAIN_DUEL);
  EXPECT_EQ(duellist->X(), kDemoDuellistX);
  EXPECT_EQ(duellist->Y(), kDemoDuellistY);
  // Its ground: its own record's box.
  ASSERT_NE(Inside(duellist).zone, nullptr);
  EXPECT_EQ(Inside(duellist).zone->x, kDemoDuellistX);
  EXPECT_EQ(Inside(duellist).zone->y, kDemoDuellistY);
  EXPECT_EQ(Inside(duellist).zone->extent1, kDemoDuelGroundHalfX);
  EXPECT_EQ(Inside(duellist).zone->extent2, kDemoDuelGroundHalfY);

  // The hero at his start, off its ground: it only turns to him.
  for (int i = 0; i < 40; ++i) world->Update();
  EXPECT_EQ(duellist->X(), kDemoDuellistX);
  EXPECT_EQ(duellist->Y(), kDemoDuellistY);
  EXPECT_EQ(duellist->State(), AIState::IDLE);

  // On his road at the near end of its ground, within its 3 m reach: it
  // stays where it stands, idle, to open its exchanges there (the whole run
  // tests/runs/duel_by_hand_road.cmake plays them).
  PlaceHero(kDemoDuellistX - kDemoDuelGroundHalfX + 10, 0, 0);
  // The render pass, which wakes the enemies near the character under
  // control, does not run here: the duellist is near him.
  Inside(duellist).inRange = 1;
  for (int i = 0; i < 40; ++i) {
    world->Update();
    EXPECT_NE(duellist->State(), AIState::WALK);
  }
  EXPECT_EQ(duellist->X(), kDemoDuellistX);
  EXPECT_EQ(duellist->Y(), kDemoDuellistY);
  world->Unload(0);
}

// The level goes on, wherever the hero stands, until he has beaten the
// duellist in its exchanges: the duellist's linked event, which the duel
// controller runs as it is beaten, names the next beat's until the last,
// which ends the level a little later, towards the riding foes' track
// (chapter 5's first level).
TEST_F(DemoDuel, TheLastBeatEndsTheLevelTowardsTheRidingFoes) {
  SetUpDemoLevel(tools::kDuelGroundChapter, 0);
  CWorld* world = game->World();
  world->Update();
  CActorHuman* duellist = FindDuellist(world);
  ASSERT_NE(duellist, nullptr);
  for (int beat = 0; beat < tools::kDuelBeatsToWin; ++beat) {
    SCOPED_TRACE(testing::Message() << "beaten " << beat << " times");
    for (const int32_t x : {-800, 0, 1100}) {
      PlaceHero(x, 0, 0);
      world->Update();
      EXPECT_EQ(Inside(*world).exitKind, 0) << x;
    }
    ASSERT_NE(duellist->ScriptIndex(), -1);
    duellist->RunLinkedEvent();
  }
  EXPECT_EQ(duellist->ScriptIndex(), -1);
  // The level ends once the beaten duellist has staggered: the count of 40
  // frames runs below 0 over 41 frames, and the end comes on the next.
  int frames = 0;
  for (; frames < 60 && Inside(*world).exitKind == 0; ++frames) world->Update();
  EXPECT_EQ(frames, tools::kFallFrames + 2);
  EXPECT_EQ(Inside(*world).exitKind, 1);
  EXPECT_EQ(Inside(*world).exitChapter, tools::kRidingFoesChapter);
  EXPECT_EQ(Inside(*world).exitLevel, 0);
  world->Unload(0);
}

// A hero who ran past the duellist meets the wall across the road's end
// (the floor ends 1 m beyond it) and the message that sends him back, which
// closes as he steps onto the duellist's ground again.
TEST_F(DemoDuel, TheRoadsEndSendsTheHeroBackToTheDuellist) {
  SetUpDemoLevel(tools::kDuelGroundChapter, 0);
  CWorld* world = game->World();
  world->Update();
  EXPECT_EQ(Inside(*world).messageState, 0);
  PlaceHero(1100, 0, 0);
  world->Update();
  EXPECT_GT(Inside(*world).messageState, 0);
  PlaceHero(500, 0, 0);
  world->Update();
  EXPECT_GT(Inside(*world).messageState, 0);
  PlaceHero(-100, 0, 0);
  world->Update();
  EXPECT_LE(Inside(*world).messageState, 0);  // closing, or closed
  world->Unload(0);
}

// The exchange shows on the duellist: his sword hand (bone 2) and the
// blade's tip (bone 6, 60 above the hand) ride the figure's second bone. At
// rest the blade stands upright at his hand, (-14, 90) and (-14, 150) in
// his model (he faces -y). As the first blow comes (its first key frame,
// the counter window) he has drawn it back 44 degrees from the upright at
// once (his lean back 200 of 4096 and his arm back 300: 500 in all); in the
// blow's second half he lunges, leaning in 150, and it points forward and
// up at the hero, 30 degrees forward of the upright (his arm forward 190:
// -340 in all, its tip short of the hero); cut down it lies 57 degrees
// forward (-650), and beaten he holds it out 28 degrees forward (-320), his
// body leaning back, and so still over the first key frames of his daze's
// end (up to its fifth). A point (y, z) turned by a lies at
// (y cos a + z sin a, z cos a - y sin a), worked by hand; the hand stays
// above the ground at every angle.
TEST_F(DemoDuel, TheDuellistsBladePointsAtTheHeroAsEachBlowComes) {
  SetUpDemoLevel(tools::kDuelGroundChapter, 0);
  CWorld* world = game->World();
  for (int i = 0; i < 2; ++i) world->Update();
  CActorHuman* duellist = FindDuellist(world);
  ASSERT_NE(duellist, nullptr);
  ASSERT_NE(duellist->Anim(), nullptr);
  struct Case {
    EnemyAnim animation;
    int32_t frame, bone, y, z;
  };
  const Case cases[] = {
      {EnemyAnim::IDLE, 0, 2, -14, 90},
      {EnemyAnim::IDLE, 0, 6, -14, 150},  // upright at rest
      {EnemyAnim::DUEL_FIRST_BLOW, 0, 2, 52, 75},
      {EnemyAnim::DUEL_FIRST_BLOW, 0, 6, 94, 118},  // drawn back
      {EnemyAnim::DUEL_FIRST_BLOW, 12, 2, -57, 71},
      {EnemyAnim::DUEL_FIRST_BLOW, 12, 6, -87, 123},  // it points
      {EnemyAnim::DUEL_SECOND_BLOW, 0, 2, -83, 37},
      {EnemyAnim::DUEL_SECOND_BLOW, 0, 6, -134, 70},  // cut down
      {EnemyAnim::DUEL_DAZED, 0, 2, -55, 73},
      {EnemyAnim::DUEL_DAZED, 0, 6, -83, 126},  // beaten
      {EnemyAnim::DUEL_DAZE_END, 4, 2, -55, 73},
      {EnemyAnim::DUEL_DAZE_END, 4, 6, -83, 126},  // still dazed as his daze ends
  };
  for (const Case& c : cases) {
    duellist->Anim()->SetAnimation(+c.animation, 17, 0);
    duellist->Anim()->time = c.frame * 1024;
    ResetPoseCache();
    int32_t p[3];
    ASSERT_EQ(duellist->GetBonePosition(c.bone, p), 1);
    EXPECT_NEAR(p[1], c.y, 2) << +c.animation << " frame " << c.frame << " bone " << c.bone;
    EXPECT_NEAR(p[2], c.z, 2) << +c.animation << " frame " << c.frame << " bone " << c.bone;
  }
  world->Unload(0);
}

// His blade shows its own yellow in every build: its faces show the plain
// texture of the blades' yellow and carry no vertex colours (the mesh
// lights them full, white), so that no build's light dims or tints it (lit, the evening light showed it a
// dark olive); the runs through the demo measure it on screen (tests/tools/demo/duel_shots_test.cpp).
TEST_F(DemoDuel, TheDuellistsBladeDrawsItsOwnYellowUnlit) {
  SetUpDemoLevel(tools::kDuelGroundChapter, 0);
  CWorld* world = game->World();
  for (int i = 0; i < 2; ++i) world->Update();
  const CActorHuman* duellist = FindDuellist(world);
  ASSERT_NE(duellist, nullptr);
  int faces = 0;
  for (int a = 0; a < Inside(duellist).attachmentCount; ++a) {
    const CGameObject* held = Inside(duellist).attachments[a];
    if (held == nullptr) continue;
    for (int m = 0; m < held->MeshPartCount(); ++m) {
      const CMeshInstance* part = held->MeshParts()[m];
      if (part == nullptr || part->mesh == nullptr) continue;
      for (int32_t g = 0; g < part->groupCount; ++g) {
        const uint16_t id = part->groupTextureIds[g];
        EXPECT_EQ(id, tools::kDuelBladeTexture);
        for (int i = 0; i < part->mesh->polygonCounts[g]; ++i) {
          for (const PolygonCorner& c : part->mesh->groups[g][i].corners) {
            EXPECT_EQ(c.red & c.green & c.blue, 255) << id;
            ++faces;
          }
        }
      }
    }
  }
  EXPECT_GT(faces, 0);
  world->Unload(0);
}

// The duel road's helper: the save that puts Continue at the duelling ground
// (the run sets KARVESSA_DUEL_SAVE to its path). Skipped without it.
TEST(DuelRoad, WriteSave) {
  const char* path = RunSavePath("KARVESSA_DUEL_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_DUEL_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildDuelGroundSave(0)));
}

// The same at the normal difficulty, for the blind plays' battery (the run
// sets KARVESSA_DUEL_NORMAL_SAVE). Skipped without it.
TEST(DuelRoad, WriteNormalSave) {
  const char* path = RunSavePath("KARVESSA_DUEL_NORMAL_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_DUEL_NORMAL_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildDuelGroundSave(0, 1)));
}

}  // namespace
