// The second demo level's watch: the archer 4 m before the hero's road is a
// plain townsman set up as a bowman as the level starts, facing the road,
// its bow in hand; its record is the circle it watches, which covers the
// road over the floor trap, short of the crusher, where neither soldier walking
// its round can see him (so its shots' alarm sends neither at him). The
// camera that follows him frames the archer and sees him over its head.
// The circle that turns the road off into the soldiers' rounds is held
// above the floor, so that only a jump turns it, and the side road it turns
// to leads back onto the road.
#include "tools/demo/demo_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "core/input.h"
#include "render/view_camera.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_cutscene.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_objects.h"
#include "world/objects/level_record.h"
#include "world/world.h"

namespace tools {
namespace {

using DemoWatch = DemoGameFixture;

CEnemy* FindArcher(CWorld* world) {
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    CEnemy* enemy = world->EnemyAt(i);
    if (enemy != nullptr && enemy->X() == kDemoArcherX && enemy->Y() == kDemoArcherY) return enemy;
  }
  return nullptr;
}

TEST_F(DemoWatch, TheArcherWatchesTheRoadWithItsBow) {
  SetUpDemoLevel(1, 1);
  CWorld* world = game->World();
  CEnemy* archer = FindArcher(world);
  ASSERT_NE(archer, nullptr);
  EXPECT_NE(archer->Flags() & kObjectActive, 0u);
  // A bowman (kind 8) of 25 health, in the figure of its own model.
  EXPECT_EQ(archer->Kind(), 8u);
  EXPECT_EQ(Inside(archer).health, 25);
  EXPECT_EQ(archer->MeshPartCount(), 1);
  // Facing the road (-y: heading 0).
  EXPECT_EQ(archer->Heading() & 4095, 0);
  // The bow in slot 0 on bone 5.
  ASSERT_NE(Inside(archer).attachmentBones, nullptr);
  ASSERT_GE(Inside(archer).attachmentCount, 1);
  EXPECT_EQ(Inside(archer).attachmentBones[0], 5);
  // Its record: a circle of 5.63 m round it.
  int32_t count = 0;
  const LevelRecord* records = world->Records(&count);
  ASSERT_GE(archer->RecordIndex(), 0);
  ASSERT_LT(archer->RecordIndex(), count);
  const LevelRecord& watched = records[archer->RecordIndex()];
  EXPECT_EQ(watched.shape, 1);
  EXPECT_EQ(watched.extent1, 563);
  // The road's turn: a circle of path zone 0.4 m to 1.6 m up, ahead of the
  // hero's start (x -600) and well before the cut-scene's spot (from x 600).
  int turns = 0;
  for (int32_t i = 0; i < count; ++i) {
    const LevelRecord& r = records[i];
    if (r.type != REC_PATH_ZONE || r.x != kDemoWatchTurnX) continue;
    ++turns;
    EXPECT_EQ(r.z, 100);
    ASSERT_GE(r.paramCount, 1);
    EXPECT_EQ(r.params[0], 60);
    EXPECT_GT(r.x - r.extent1, -600);
    EXPECT_LT(r.x + r.extent1, 200);
  }
  EXPECT_EQ(turns, 1);
  world->Unload(0);
}

// Along the road (y 0) the circle 5.63 m round (880, 560) holds x 822 to
// 938 (sqrt(563^2 - 560^2) = 58.0): the trap's far part (to x 910) and a
// step beyond, short of the crusher (whose shaking starts from x 1195) and
// well past the cut-scene's spot (to x 800), so that no arrow comes at him
// before or while its scene plays. The first soldier's round (y -500, to x
// 200) sees 6 m: the road to x 200 + sqrt(600^2 - 500^2) = 531, short of the
// circle; the second's (y -640) lies beyond 6 m of the whole road.
TEST_F(DemoWatch, ItsCircleCoversTheRoadOutOfTheSoldiersSight) {
  SetUpDemoLevel(1, 1);
  CWorld* world = game->World();
  CEnemy* archer = FindArcher(world);
  ASSERT_NE(archer, nullptr);
  int32_t count = 0;
  const LevelRecord* records = world->Records(&count);
  ASSERT_GE(archer->RecordIndex(), 0);
  ASSERT_LT(archer->RecordIndex(), count);
  const LevelRecord* watched = &records[Inside(*archer).recordIndex];
  struct Case {
    int32_t x;
    bool inside;
  };
  const Case cases[] = {{kCutsceneSpotX + 100, false},
                        {kDemoCrusherX - 100, false},
                        {531, false},
                        {820, false},
                        {825, true},
                        {880, true},
                        {935, true},
                        {940, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(world->IsInZone(watched, c.x, 0, 0, -1) != 0, c.inside) << "road at x " << c.x;
  }
  // No point of either round within 6 m of the circle's road stretch.
  for (const DemoEnemy& soldier : kDemoYardSoldiers) {
    const int32_t roundFrom = std::min(soldier.x, soldier.roundX);
    const int32_t roundTo = std::max(soldier.x, soldier.roundX);
    for (int32_t x = roundFrom; x <= roundTo; x += 10) {
      for (int32_t roadX = 825; roadX <= 935; roadX += 10) {
        const double d = std::hypot(roadX - x, soldier.y);
        EXPECT_GT(d, 600.0) << "soldier at " << x << "," << soldier.y << ", hero at " << roadX;
      }
    }
  }
  world->Unload(0);
}

// With the hero on the road before the archer, the camera's eye stands on
// the road's -y side and the archer beyond the road (+y): nothing of the
// road, the trap or the hero lies behind it. Seen from the eye its head
// stands higher in the frame than his feet: it shows behind the road, not
// in front of it.
TEST_F(DemoWatch, TheCameraSeesItBehindTheRoad) {
  SetUpDemoLevel(1, 1);
  CWorld* world = game->World();
  ASSERT_NE(Inside(*world).camera, nullptr);
  PlaceHero(kDemoArcherX, 0, 0);
  for (int frame = 0; frame < 40; ++frame) world->Update();
  const double eyeY = Inside(*world).camera->y.value >> 10;
  const double eyeZ = Inside(*world).camera->z.value >> 10;
  ASSERT_LT(eyeY, 0.0);
  EXPECT_GT(kDemoArcherY, 0);
  // The slopes down from the eye: to his feet, and to the archer's head
  // (a figure 1.8 m tall), which is the less steep.
  const double feet = eyeZ / (0 - eyeY);
  const double head = (eyeZ - 180.0) / (kDemoArcherY - eyeY);
  EXPECT_LT(head, feet);
  world->Unload(0);
}

// The side road has a way back. A running jump from his start (x -600),
// taken off at any of the frames that carry him through the turn's circle,
// turns his road along -y; right runs him down the side road. Holding left
// then runs him back up it (+y) onto the main road, which he takes again
// facing back along it (-x), less than one frame's run (36 cm) past the way
// back's near edge (5 cm off the road's line); from there right runs him
// along it to the cut-scene's spot, which holds him as its scene plays.
// Without the way back left ran him on along +y past the road, and right
// back down into the soldiers' rounds: he could never go on.
class DemoWatchWayBack : public DemoGameFixture, public testing::WithParamInterface<int> {
 protected:
  void Hold(uint32_t keys, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      InsideGame(*game).pressed = keys & ~game->Held();
      InsideGame(*game).held = keys;
      game->World()->Update();
    }
  }
};

TEST_P(DemoWatchWayBack, TheSideRoadLeadsBackOntoTheRoad) {
  const uint32_t right = GetActionKeys(GAME_ACTION_RIGHT, 0);
  const uint32_t left = GetActionKeys(GAME_ACTION_LEFT, 0);
  const uint32_t up = GetActionKeys(GAME_ACTION_UP, 0);
  SetUpDemoLevel(1, 1);
  CWorld* world = game->World();
  CActorPlayer* hero = Inside(*world).hero;
  ASSERT_NE(hero, nullptr);
  // The running jump: up pressed after GetParam() frames of the run.
  Hold(right, GetParam());
  Hold(right | up, 3);
  Hold(right, 20);
  ASSERT_EQ(hero->PathHeading() & 4095, 3072) << "the jump did not turn his road";
  ASSERT_LT(hero->Y(), -200) << "right did not run him down the side road";

  Hold(0, 2);
  for (int frame = 0; frame < 40 && (hero->PathHeading() & 4095) != 0; ++frame) Hold(left, 1);
  ASSERT_EQ(hero->PathHeading() & 4095, 0)
      << "left left him on the side road at " << hero->X() << ", " << hero->Y();
  EXPECT_GE(hero->Y(), 0);
  EXPECT_LT(hero->Y(), 41);
  const int32_t backAt = hero->X(), lineY = hero->Y();
  Hold(left, 10);
  EXPECT_LT(hero->X(), backAt - 200) << "left did not run him back along the road";
  EXPECT_EQ(hero->Y(), lineY);

  Hold(0, 2);
  for (int frame = 0; frame < 150 && !world->SequenceRuns(); ++frame) Hold(right, 1);
  EXPECT_TRUE(world->SequenceRuns()) << "right ran him to " << hero->X() << ", " << hero->Y();
  EXPECT_GE(hero->X(), kCutsceneSpotX - 100);
  world->Unload(0);
}

// The earliest take-off that turns his road (with the first step of the
// run), and the first, a middle and the last of the later ones.
INSTANTIATE_TEST_SUITE_P(JumpFrames, DemoWatchWayBack, testing::Values(0, 7, 9, 11));

}  // namespace
}  // namespace tools
