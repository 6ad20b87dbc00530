// The guard post's zone of guards on the demo data: the level makes one
// taunting zone whose three slots are the three guards; the hero walking
// through the first trigger switches it on, and the guards run to their
// stand points and taunt there; the second trigger switches it off and
// hands them back to their patrols, the third sets them on him.
#include "tools/demo/demo_zones.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_zone.h"
#include "render/fixed_math.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_enemies.h"
#include "world/world.h"

namespace tools {
namespace {

class DemoZones : public DemoGameFixture {
 protected:
  // The guard of the zone's slot k: the actor placed from its linked record.
  CActorHuman* Guard(const CAIBrain4* zone, int32_t k) const {
    CWorld* world = game->World();
    for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
      auto* actor = dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, i));
      if (actor != nullptr && actor->RecordIndex() == zone->slots[k].linkedRecord) return actor;
    }
    return nullptr;
  }
  // Frames of play; the render pass, which is not run here, would mark the
  // guards near the hero as moving.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      for (int32_t k = 0; k < game->World()->ObjectCount(LIST_ACTORS); ++k)
        if (CEnemy* e = game->World()->EnemyAt(k)) Inside(e).inRange = 1;
      game->World()->Update();
    }
  }
};

// The guards see the hero on the move before them (sight mode 2, as the
// demo chapter's patrol), and the first of them cries the alarm as it first
// sees him.
TEST_F(DemoZones, TheGuardsWatchForTheHeroAndTheFirstCriesTheAlarm) {
  SetUpDemoLevel(2, 0);
  CWorld* world = game->World();
  ASSERT_EQ(Inside(*world).zoneBrainCount, 1);
  const CAIBrain4* zone = Inside(*world).zoneBrains[0];
  Frames(3);  // the start script wakes the guards
  for (int32_t k = 0; k < 3; ++k) {
    ASSERT_NE(Guard(zone, k), nullptr);
    EXPECT_EQ(Inside(Guard(zone, k)).sightMode, kDemoPatrolSightMode) << k;
    if (k > 0) EXPECT_EQ(Inside(Guard(zone, k)).sightEvent, -1) << k;
  }
  CActorHuman* first = Guard(zone, 0);
  ASSERT_GT(Inside(first).sightEvent, 0);
  EXPECT_EQ(world->GetAlarmPercent(), 0);
  PlaceHero(first->X() + Sin(first->Heading()) * 200 / 4096, first->Y() - Cos(first->Heading()) * 200 / 4096,
            0);
  Frames(1);
  EXPECT_EQ(Inside(first).sightEvent, -1);
  EXPECT_GT(world->GetAlarmPercent(), 0);
  world->Unload(0);
}

TEST_F(DemoZones, TheGuardsTakeTheirStandPointsThenTurnOnTheHero) {
  SetUpDemoLevel(2, 0);
  CWorld* world = game->World();
  ASSERT_EQ(Inside(*world).zoneBrainCount, 1);
  CAIBrain4* zone = Inside(*world).zoneBrains[0];
  ASSERT_EQ(zone->GetKind(), AI_BRAIN_ZONE_TAUNT);
  ASSERT_EQ(zone->slotCount, 3);
  Frames(3);  // the start script wakes the guards
  EXPECT_EQ(zone->state, 0);
  for (int32_t k = 0; k < 3; ++k) {
    ASSERT_NE(Guard(zone, k), nullptr);
    EXPECT_EQ(Guard(zone, k)->X(), kDemoGuards[k].x) << k;
    EXPECT_NE(Inside(Guard(zone, k)).brain, zone) << k;
    // Three blows of 20 fell a guard.
    EXPECT_EQ(Inside(Guard(zone, k)).health, 60) << k;
    EXPECT_EQ(Guard(zone, k)->GetMaxHealth(), 60) << k;
  }

  // Into the first trigger (x -300 to -200): the zone taunts from every point.
  PlaceHero(-250, 0, 0);
  Frames(1);
  EXPECT_EQ(zone->state, 2);
  PlaceHero(0, 0, 0);
  // Point n goes to slot n: (300, 250), (500, 250), (400, 0), none on the
  // road's near side (-y). Some 300 to 400 to run at some 32 a frame.
  Frames(40);
  for (int32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    CActorHuman* g = Guard(zone, k);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Inside(g).brain, zone);
    EXPECT_EQ(zone->slots[k].node, k);
    const int32_t px = kDemoZoneX + kDemoStandPoints[k].dx, py = kDemoZoneY + kDemoStandPoints[k].dy;
    const int64_t dx = g->X() - px, dy = g->Y() - py;
    EXPECT_LE(dx * dx + dy * dy, 900) << g->X() << "," << g->Y();
    EXPECT_TRUE(g->State() == AIState::PLAY_ANIMATION || g->State() == AIState::FACE_POINT)
        << static_cast<int>(g->State());
  }

  // Into the second (x 200 to 300): off, and the guards are the patrols'
  // again, no longer taunting; the first cried the alarm as it first saw
  // him, so the patrols hand them on to the hunt at once.
  EXPECT_EQ(Inside(Guard(zone, 0)).sightEvent, -1);
  PlaceHero(250, 0, 0);
  Frames(3);
  EXPECT_EQ(zone->state, 0);
  for (int32_t k = 0; k < 3; ++k) {
    ASSERT_NE(Inside(Guard(zone, k)).brain, nullptr);
    EXPECT_NE(Inside(Guard(zone, k)).brain, zone) << k;
    EXPECT_TRUE(Guard(zone, k)->IsHunting()) << k;
    EXPECT_NE(Guard(zone, k)->State(), AIState::PLAY_ANIMATION) << k;
  }
  // Into the third (x 300 to 400): they hunt him.
  PlaceHero(350, 0, 0);
  Frames(3);
  for (int32_t k = 0; k < 3; ++k) EXPECT_TRUE(Guard(zone, k)->IsHunting()) << k;
  world->Unload(0);
}

}  // namespace
}  // namespace tools
