// What the bosses and the homing orbs ask of the running level: the count of
// a defeated boss and its records, a boss trap's blow and kill, and the
// flight of a fired orb.
#include <gtest/gtest.h>

#include <memory>

#include "actors/enemies/bosses/boss.h"
#include "actors/enemies/bosses/homing_orb.h"
#include "core/alloc.h"
#include "core/profile.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_lists.h"
#include "tests/world/bare_world_test.h"
#include "world/world.h"

namespace {

// A boss whose own dying path is recorded.
class TrapBoss : public CActorBoss {
 public:
  using CActorBoss::CActorBoss;
  void StartDying() override { ++dyingStarts; }
  int32_t dyingStarts = 0;
};

class WorldBossesTest : public BareWorldTest {
 protected:
  uint32_t Record(int32_t difficulty, int32_t chapter, int32_t level) const {
    return profile->bossKillRecords[(difficulty * 7 + chapter) * 2 + level];
  }
};

// Each defeated boss raises the level's kill count, and the record of the
// difficulty, chapter and level rises to it (never falls).
TEST_F(WorldBossesTest, ADefeatedBossCountsAndLiftsItsRecord) {
  struct Case {
    int32_t difficulty, chapter, level;
    uint32_t killsBefore, recordBefore;
    uint32_t kills, record;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 0, 1, 1},  // the first kill
      {2, 6, 1, 2, 1, 3, 3},  // the last slot of the table
      {1, 3, 1, 2, 7, 3, 7},  // a better record stays
  };
  for (const Case& c : cases) {
    profile->difficulty = static_cast<uint8_t>(c.difficulty);
    bare.game->SetChapter(c.chapter);
    bare.game->SetLevel(c.level);
    profile->levelKills = c.killsBefore;
    profile->bossKillRecords[(c.difficulty * 7 + c.chapter) * 2 + c.level] = c.recordBefore;
    world->CountBossKill();
    EXPECT_EQ(profile->levelKills, c.kills);
    EXPECT_EQ(Record(c.difficulty, c.chapter, c.level), c.record);
  }
}

// A chapter or level outside the table still counts the kill, and writes no
// record.
TEST_F(WorldBossesTest, AKillOutsideTheTableCountsWithoutARecord) {
  bare.game->SetChapter(7);
  bare.game->SetLevel(0);
  world->CountBossKill();
  bare.game->SetChapter(1);
  bare.game->SetLevel(2);
  world->CountBossKill();
  EXPECT_EQ(profile->levelKills, 2u);
  for (uint32_t record : profile->bossKillRecords) EXPECT_EQ(record, 0u);
}

// A boss trap's blow takes the maximum health / 3 + 1 through the boss's own
// damage, which holds the health at 0: the blow that kills starts the boss's
// own dying path, and the trap's kill counts once.
TEST_F(WorldBossesTest, TheTrapHurtsThroughTheBossesOwnDamage) {
  auto* boss = PlaceInList(world, LIST_ACTORS, 0, 1, GameNew<TrapBoss>(world));
  Inside(*boss).kind = ENEMY_KIND_BOSS_38;
  Inside(boss).maxHealth = 1200;
  Inside(boss).health = 1200;
  bare.game->SetChapter(2);
  EXPECT_EQ(world->HurtBossByTrap(0), 799);
  EXPECT_EQ(world->HurtBossByTrap(0), 398);
  EXPECT_EQ(boss->dyingStarts, 0);
  EXPECT_EQ(world->HurtBossByTrap(0), 0);
  EXPECT_EQ(boss->dyingStarts, 1);
  world->CountTrapKill();
  EXPECT_EQ(profile->levelKills, 1u);
  EXPECT_EQ(Record(0, 2, 0), 1u);
  // No boss at that slot: nothing is hurt.
  EXPECT_EQ(world->HurtBossByTrap(5), 1);
}

// The rider's shot sends an orb of the level's orb list after its target.
TEST_F(WorldBossesTest, AFiredOrbFliesAtItsTarget) {
  auto* orb = PlaceInList(world, LIST_ORBS, 0, 1, GameNew<CHomingOrb>(world));
  auto* boss = PlaceInList(world, LIST_ACTORS, 0, 1, GameNew<CActorBoss>(world));
  world->LaunchHomingOrb(orb, boss);
  EXPECT_EQ(orb->orbState, OrbState::FLYING);
  EXPECT_EQ(orb->orbTarget, boss);
  // An orb outside the list is not launched.
  CHomingOrb stray(world);
  world->LaunchHomingOrb(&stray, boss);
  EXPECT_EQ(stray.orbState, OrbState::WAITING);
}

}  // namespace
