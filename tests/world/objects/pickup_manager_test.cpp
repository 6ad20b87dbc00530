// The pickup pool: entries, due times, the orb queue, drop rolls, potions and
// the saved record.
#include "world/objects/pickup_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/save_data.h"
#include "tests/support/object_test_access.h"
#include "tests/world/objects/prop_test_world.h"

namespace {

using prop_test::PropWorld;

// Fixture with the world clock at 10000 and one manager set as the world's pickup pool; ActiveIn
// counts the active entries in the half-open range [first, end).
class PickupManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Init takes lastDue from this clock.
    world.clock = 10000;
    manager = std::make_unique<CPickupManager>(&world);
    ASSERT_EQ(manager->Init(), 0);
    world.pickups = manager.get();
  }
  int32_t ActiveIn(int32_t first, int32_t end) const {
    int32_t n = 0;
    for (int32_t i = first; i < end; ++i)
      n += (Inside(*manager).entries[i].Flags() & kObjectActive) != 0 ? 1 : 0;
    return n;
  }

  PropWorld world;
  std::unique_ptr<CPickupManager> manager;
};

TEST_F(PickupManagerTest, InitSetsEveryEntryUpAsAnInactiveOrb) {
  // Init sets lastDue to the clock, empties the queue and leaves every entry inactive.
  EXPECT_EQ(Inside(*manager).lastDue, 10000);
  EXPECT_EQ(Inside(*manager).queueCount, 0);
  EXPECT_EQ(ActiveIn(0, kPickupEntries), 0);
  // The first orb entry and entry 99 both hold the orb kind.
  EXPECT_EQ(Inside(*manager).entries[kPotionEntries].Kind(), PROP_ORB);
  EXPECT_EQ(Inside(*manager).entries[99].Kind(), PROP_ORB);
  // The potion entries carry the potion kind.
  EXPECT_EQ(Inside(*manager).entries[0].Kind(), PROP_POTION);
}

TEST_F(PickupManagerTest, EightyFiveOrbsAndFifteenPotions) {
  // Orbs fill only entries kPotionEntries to 99, 85 slots, so the 86th orb and a flying orb both
  // return -1 and no potion entry is taken.
  for (int i = 0; i < 85; ++i) ASSERT_EQ(manager->SpawnOrb(i, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(manager->SpawnOrb(0, 0, 0, 0, 0, 1), -1);
  EXPECT_EQ(manager->SpawnFlyingOrb(0, 0, 0, 1, 1, 1), -1);
  EXPECT_EQ(ActiveIn(0, kPotionEntries), 0);
  // The 15 potion entries then fill as well.
  for (int i = 0; i < 15; ++i) ASSERT_EQ(manager->SpawnPotion(i, 0, 0, 1, 0, 1), 0);
  const int32_t due = Inside(*manager).lastDue;
  world.clock = 50000;
  // The clock is moved first, so a failed spawn that still changed lastDue would show up here.
  EXPECT_EQ(manager->SpawnPotion(0, 0, 0, 1, 0, 0), -1);
  EXPECT_EQ(Inside(*manager).lastDue, due);  // untouched by a failed spawn
  EXPECT_EQ(ActiveIn(kPotionEntries, kPickupEntries), 85);
  // Orbs take the entries in order: the first orb (x 0) is at entry 15 and the last (x 84) at
  // entry 99.
  EXPECT_EQ(Inside(*manager).entries[15].X(), 0);
  EXPECT_EQ(Inside(*manager).entries[99].X(), 84);
}

TEST_F(PickupManagerTest, OrbCapsSpawnNothingButSucceed) {
  // At the collected cap, SpawnOrb and SpawnFlyingOrb return 0 yet activate nothing; the second
  // counter at its cap blocks SpawnOrb the same way, while potions are still spawned.
  world.profile.collected = kOrbCollectedCap;
  EXPECT_EQ(manager->SpawnOrb(0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(manager->SpawnFlyingOrb(0, 0, 0, 1, 1, 1), 0);
  EXPECT_EQ(ActiveIn(0, kPickupEntries), 0);
  world.profile.collected = kOrbCollectedCap - 1;
  world.profile.collected2 = kOrbCollectionCap;
  EXPECT_EQ(manager->SpawnOrb(0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(ActiveIn(0, kPickupEntries), 0);
  EXPECT_EQ(manager->SpawnPotion(0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(ActiveIn(0, kPotionEntries), 1);
}

TEST_F(PickupManagerTest, DropsTogetherBecomeDueOneAfterAnother) {
  // With lastDue ahead of the clock, each of these potions becomes due 800 after the one before,
  // 12800, 13600 and 14400, and waits with fade level 0.
  Inside(*manager).lastDue = 12000;  // in the future
  for (int i = 0; i < 3; ++i) ASSERT_EQ(manager->SpawnPotion(0, 0, 0, 0, 1, 0), 0);
  EXPECT_EQ(Inside(*manager).entries[0].counter, 12800);
  EXPECT_EQ(Inside(*manager).entries[1].counter, 13600);
  EXPECT_EQ(Inside(*manager).entries[2].counter, 14400);
  EXPECT_EQ(Inside(*manager).entries[0].state, PROP_WAITING);
  EXPECT_EQ(Inside(*manager).entries[0].FadeLevel(), 0);

  struct Case {
    int32_t last;
    int noDelay;
    int32_t due;
  };
  // 0 < d < 800 (d = now - last): due = last - d + 800.
  const Case cases[] = {
      {9700, 0, 10200}, {9201, 0, 9202}, {9200, 0, 10000}, {9000, 0, 10000}, {12000, 1, 10000}};
  // Now is 10000: last 9700 gives d 300 and due 9700 - 300 + 800 = 10200; 9201 gives d 799 and due
  // 9202; a d of 800 or more (9200, 9000) makes due the clock itself, as noDelay 1 does even with
  // last in the future.
  for (const Case& c : cases) {
    Inside(*manager).lastDue = c.last;
    ASSERT_EQ(manager->SpawnOrb(0, 0, 0, 0, 0, c.noDelay), 0);
    EXPECT_EQ(Inside(*manager).lastDue, c.due) << c.last;
  }
  // Without a burst the pickup waits on the ground.
  EXPECT_EQ(Inside(*manager).entries[kPotionEntries].state, PROP_IDLE);
}

TEST_F(PickupManagerTest, PotionsTakeThePotionKindAndAClampedSize) {
  // Pairs of requested size and stored variant: sizes are clamped to 0..4, so 7 becomes 4 and -3
  // becomes 0.
  const int32_t cases[][2] = {{2, 2}, {7, 4}, {-3, 0}};
  for (int i = 0; i < 3; ++i) {
    // Each call takes the next potion entry, 0, 1 and then 2.
    ASSERT_EQ(manager->SpawnPotion(1, 2, 3, cases[i][0], 0, 1), 0);
    EXPECT_EQ(Inside(*manager).entries[i].Kind(), PROP_POTION);
    EXPECT_EQ(Inside(*manager).entries[i].variant, cases[i][1]);
  }
  // The position is also kept in 16.16, converted from the level-unit argument.
  EXPECT_EQ(Inside(*manager).entries[0].pos16[0], LevelToFixed(1));
}

TEST_F(PickupManagerTest, FlyingOrbSpillsTowardItsTarget) {
  // The orb spills over a counter of 10 frames, with its speed the 16.16 distance divided by 10.
  ASSERT_EQ(manager->SpawnFlyingOrb(0, 0, 0, 100, -100, 33), 0);
  CProp& orb = Inside(*manager).entries[kPotionEntries];
  // (65536, -65536, 21626) / 10, toward zero.
  EXPECT_EQ(orb.velocity[0], 6553);
  EXPECT_EQ(orb.velocity[1], -6553);
  EXPECT_EQ(orb.velocity[2], 2162);
  EXPECT_EQ(orb.state, PROP_SPILLING);
  EXPECT_EQ(orb.counter, 10);
  EXPECT_EQ(orb.FadeLevel(), 7936);
  for (int i = 0; i < 10; ++i) manager->Update();
  // Each step re-derives the 16.16 copy from the whole level units: 6553 is
  // 9.99 level units, so each of the ten steps moves 9.
  EXPECT_EQ(orb.X(), 90);
  // It is still spilling after ten updates; the eleventh switches it to heading for the collector.
  EXPECT_EQ(orb.state, PROP_SPILLING);
  manager->Update();
  EXPECT_EQ(orb.state, PROP_TO_COLLECTOR);
}

TEST_F(PickupManagerTest, QueueKeepsAscendingXAndHoldsAHundred) {
  // Inserts keep x ascending, and an equal x goes after those already queued: the x 50 queued
  // first (y 0) stays ahead of the later one (y 2).
  const int32_t xs[] = {50, 10, 50, 30};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(manager->QueueOrb(xs[i], i, 0, 90), 0);
  const int32_t order[][2] = {{10, 1}, {30, 3}, {50, 0}, {50, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Inside(*manager).queue[i].x, order[i][0]);
    EXPECT_EQ(Inside(*manager).queue[i].y, order[i][1]);
    EXPECT_EQ(Inside(*manager).queue[i].pending, 1);
  }
  // Fills up to kOrbQueueSize with x 4 and up; the next QueueOrb returns -1 and the count stays at
  // the size.
  for (int i = 4; i < kOrbQueueSize; ++i) ASSERT_EQ(manager->QueueOrb(i, 0, 0, 0), 0);
  EXPECT_EQ(manager->QueueOrb(0, 0, 0, 0), -1);
  EXPECT_EQ(Inside(*manager).queueCount, kOrbQueueSize);
}

TEST_F(PickupManagerTest, QueuedOrbsWithin2000OfTheCollectorAreSpawned) {
  // The hero at x 1000 is the collector.
  world.AddHero(1000, 0, 0);
  // -1000 and 3000 lie exactly 2000 from him; -1001 and 3001 lie one further.
  const int32_t xs[] = {-1001, -1000, 3000, 3001};
  for (int32_t x : xs) ASSERT_EQ(manager->QueueOrb(x, 0, 0, 90), 0);
  // One Update spawns the queued orbs within 2000 of the collector in x, inclusive, and clears
  // their pending flags.
  manager->Update();
  EXPECT_EQ(Inside(*manager).queue[0].pending, 1);  // 2001 behind
  EXPECT_EQ(Inside(*manager).queue[1].pending, 0);
  EXPECT_EQ(Inside(*manager).queue[2].pending, 0);
  EXPECT_EQ(Inside(*manager).queue[3].pending, 1);  // 2001 ahead
  EXPECT_EQ(ActiveIn(kPotionEntries, kPickupEntries), 2);
  EXPECT_EQ(Inside(*manager).entries[kPotionEntries].X(), -1000);
  // The queued 90 comes out as heading 1024, and the spawned orb rests idle.
  EXPECT_EQ(Inside(*manager).entries[kPotionEntries].Heading(), 1024);
  EXPECT_EQ(Inside(*manager).entries[kPotionEntries].state, PROP_IDLE);
}

TEST_F(PickupManagerTest, DropRollTable) {
  struct Case {
    int32_t difficulty, health, roll, size;
  };
  // Columns are difficulty, health, roll and the expected size, where -1 means no drop: at
  // difficulty 2 and health 100, 34 is the last roll of size 0, 35 the first of size 1, 95 to 99
  // are size 4 and 100 drops nothing; at difficulty 0, roll 9 is size 0 at health 51, but at
  // health 50 a roll of 5 is already size 1.
  const Case cases[] = {
      {2, 100, 0, 0}, {2, 100, 34, 0}, {2, 100, 35, 1}, {2, 100, 95, 4}, {2, 100, 99, 4}, {2, 100, 100, -1},
      {0, 51, 9, 0},  {0, 50, 4, 0},   {0, 50, 5, 1},   {0, 21, 99, 4},  {0, 20, 14, 1},  {1, 20, 9, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DropSizeForRoll(c.difficulty, c.health, c.roll), c.size)
        << c.difficulty << " " << c.health << " " << c.roll;
  }
}

// The generator from the game's seed 5000 (state x 1664525 + 1013904223,
// value = state >> 16) gives 11392, 52257, 23651, 49132, 46882, 11543: a roll
// of 11392 mod 101 = 80, then offsets (v mod 61) - 30 of 11, 14, -3, 4, -16
// and -17.
TEST_F(PickupManagerTest, SeededDropAtFullHealth) {
  prop_test::TestHero* hero = world.AddHero(0, 0, 0);
  hero->health = hero->maxHealth = 100;
  const int32_t at[3] = {1000, 2000, 300};
  // Difficulty 0, 51 % or more: sizes up to 10, 25, 45, 70, 100: roll 80 is
  // size 4, which spawns no orb.
  manager->SpawnDrop(at, -1);
  // The potion takes the first three offsets on z, y and x in that order: 300 + 11 = 311, 2000 +
  // 14 = 2014 and 1000 - 3 = 997.
  CProp& potion = Inside(*manager).entries[0];
  EXPECT_EQ(potion.variant, 4);
  EXPECT_EQ(potion.X(), 997);
  EXPECT_EQ(potion.Y(), 2014);
  EXPECT_EQ(potion.Z(), 311);
  EXPECT_EQ(potion.state, PROP_WAITING);
  // Size 4 brings no orb.
  EXPECT_EQ(ActiveIn(kPotionEntries, kPickupEntries), 0);

  // Difficulty 1: up to 30, 55, 75, 90, 100: roll 80 is size 3, and an orb
  // follows at the next three draws.
  PropWorld other;
  other.profile.difficulty = 1;
  // A second manager on a world with no hero, where the roll is again 80.
  CPickupManager second(&other);
  ASSERT_EQ(second.Init(), 0);
  second.SpawnDrop(at, -1);  // no hero: counts as full health
  EXPECT_EQ(Inside(second).entries[0].variant, 3);
  CProp& orb = Inside(second).entries[kPotionEntries];
  ASSERT_NE(orb.Flags() & kObjectActive, 0u);
  // The orb takes the next three offsets, again z, y, x: 300 + 4 = 304, 2000 - 16 = 1984 and 1000
  // - 17 = 983.
  EXPECT_EQ(orb.X(), 983);
  EXPECT_EQ(orb.Y(), 1984);
  EXPECT_EQ(orb.Z(), 304);
  EXPECT_EQ(orb.state, PROP_WAITING);
}

TEST_F(PickupManagerTest, RollOfAHundredDropsNothing) {
  world.profile.difficulty = 2;
  // A single scripted draw of 100; it is consumed by the roll and nothing is drawn after it.
  world.draws = {100};
  const int32_t at[3] = {0, 0, 0};
  manager->SpawnDrop(at, 100);
  EXPECT_EQ(ActiveIn(0, kPickupEntries), 0);
  EXPECT_TRUE(world.draws.empty());
}

class PickupRecordTest : public PickupManagerTest {
 protected:
  std::vector<uint8_t> image = std::vector<uint8_t>(4096);
};

TEST_F(PickupRecordTest, RoundTripAndBadInput) {
  world.AddHero(0, 0, 0);
  // With the hero at 0, only the orb at x 100 lies within 2000; those at 5000 and 6000 stay
  // pending.
  for (int32_t x : {100, 5000, 6000}) ASSERT_EQ(manager->QueueOrb(x, 0, 0, 0), 0);
  manager->Update();  // the first orb is spawned
  // A potion at (7, 8, 9) of size 2.
  ASSERT_EQ(manager->SpawnPotion(7, 8, 9, 2, 1, 0), 0);
  CMemStream out(image.data(), static_cast<int32_t>(image.size()));
  EXPECT_EQ(manager->Save(&out), 1);
  // The record's length is what Save wrote, as counted by Tell.
  const int32_t size = out.Tell();

  // A level set up again: the same queue, rebuilt.
  const auto rebuilt = [&]() {
    // A manager set up as the level sets it, with Init and the same three orbs queued, so that the
    // saved pending flags and entries can be laid over it.
    auto fresh = std::make_unique<CPickupManager>(&world);
    EXPECT_EQ(fresh->Init(), 0);
    for (int32_t x : {100, 5000, 6000}) EXPECT_EQ(fresh->QueueOrb(x, 0, 0, 0), 0);
    return fresh;
  };
  auto copy = rebuilt();
  CMemStream in(image.data(), size);
  // Loading restores which queued orbs were spawned, the active orb entry and the potion.
  ASSERT_EQ(copy->Load(&in), 1);
  EXPECT_EQ(Inside(*copy).queueCount, 3);
  EXPECT_EQ(Inside(*copy).queue[0].pending, 0);
  EXPECT_EQ(Inside(*copy).queue[1].pending, 1);
  EXPECT_NE(Inside(*copy).entries[kPotionEntries].Flags() & kObjectActive, 0u);
  EXPECT_EQ(Inside(*copy).entries[0].variant, 2);
  EXPECT_EQ(Inside(*copy).entries[0].X(), 7);

  auto cut = rebuilt();
  // One byte short of the record, so Load returns 0.
  CMemStream shortStream(image.data(), size - 1);
  EXPECT_EQ(cut->Load(&shortStream), 0);

  // More queued orbs than the level has.
  auto fewer = std::make_unique<CPickupManager>(&world);
  ASSERT_EQ(fewer->Init(), 0);
  CMemStream tooMany(image.data(), size);
  EXPECT_EQ(fewer->Load(&tooMany), 0);
}

}  // namespace
