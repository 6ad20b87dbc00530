// The guard post's back yard: its townsman, woman and thrower stand at their
// places on their patrols from the level's start; the hero's first step into
// the yard sets the woman on his trail and the thrower running up to him,
// and the yard's watch raises the alarm, so that the townsman who sees him
// runs; once the hero has left the yard and the alarm has died away, the
// townsman goes back to his patrol.
#include "tools/demo/demo_trail.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "world/objects/level_record.h"
#include "world/world.h"

namespace tools {
namespace {

using DemoYard = DemoGameFixture;

// The actor placed at the yard's record standing at (x, y), or null.
CActorHuman* YardActor(CWorld* world, const DemoYardActor& place) {
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* actor = dynamic_cast<CActorHuman*>(world->EnemyAt(i));
    if (actor == nullptr || actor->RecordIndex() < 0 || actor->RecordIndex() >= count) continue;
    const LevelRecord& r = records[actor->RecordIndex()];
    if (r.x == place.x && r.y == place.y && (actor->Flags() & kObjectActive) != 0) return actor;
  }
  return nullptr;
}

int32_t KindOf(const CActorHuman* actor) {
  return Inside(actor).brain != nullptr ? Inside(actor).brain->GetKind() : 0;
}

TEST_F(DemoYard, TheHerosStepIntoTheYardSetsItsFolkGoing) {
  SetUpDemoLevel(2, 0);
  CWorld* world = game->World();
  for (int i = 0; i < 2; ++i) world->Update();
  CActorHuman* folk[3] = {};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("actor " + std::to_string(k));
    folk[k] = YardActor(world, kDemoYardActors[k]);
    ASSERT_NE(folk[k], nullptr);
    EXPECT_EQ(Inside(folk[k]).recordType, kDemoYardActors[k].setupType);
    EXPECT_EQ(KindOf(folk[k]), AI_BRAIN_PATROL);
  }
  CActorHuman* townsman = folk[0];
  CActorHuman* woman = folk[1];
  CActorHuman* thrower = folk[2];
  EXPECT_EQ(townsman->Kind(), ENEMY_KIND_TOWNSMAN);
  EXPECT_EQ(thrower->Kind(), ENEMY_KIND_THROWER);
  // The thrower stands a little taller than the others: 115 %, of 32.
  EXPECT_EQ(Inside(thrower).actorScale, 115 * 32 / 100);
  EXPECT_EQ(Inside(townsman).actorScale, 32);
  EXPECT_EQ(world->GetAlarmPercent(), 0);

  // On along his road through the post's gate into the yard, 4.5 m before
  // the townsman, who faces the road.
  PlaceHero(kDemoYardX, 0, 0);
  for (int i = 0; i < 3; ++i) world->Update();
  EXPECT_EQ(KindOf(woman), AI_BRAIN_TRAIL);
  EXPECT_EQ(KindOf(thrower), AI_BRAIN_THROWER);
  EXPECT_EQ(KindOf(townsman), AI_BRAIN_FLEE);
  EXPECT_GT(world->GetAlarmPercent(), 0);
  // The thrower, 12 m off, runs up to him.
  EXPECT_EQ(thrower->State(), AIState::RUN);

  // On past the yard: the alarm dies away and the townsman goes back to his
  // patrol; the woman stays on the trail.
  PlaceHero(2200, 0, 0);
  for (int i = 0; i < 60; ++i) world->Update();
  EXPECT_EQ(world->GetAlarmPercent(), 0);
  EXPECT_EQ(KindOf(townsman), AI_BRAIN_PATROL);
  EXPECT_EQ(KindOf(woman), AI_BRAIN_TRAIL);
  world->Unload(0);
}

}  // namespace
}  // namespace tools
