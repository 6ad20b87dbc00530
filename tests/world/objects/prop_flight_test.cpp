// Props in the air: the motion step, the heavy fall, thrown breakable objects
// and projectiles (range, sides, guard, walls, traps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless.h"
#include "host/run_log.h"
#include "tests/support/data_folder.h"
#include "tests/support/fixed_one.h"
#include "tests/support/object_test_access.h"
#include "tests/support/run_log_lines.h"
#include "tests/world/collision/collision_load.h"
#include "tests/world/objects/prop_test_world.h"
#include "world/objects/prop.h"

namespace {

using prop_test::PropWorld;
using prop_test::TestHero;
using prop_test::TestTrap;

class PropFlightTest : public ::testing::Test {
 protected:
  // A prop of the kind in flight at (x, y, z) level units.
  CProp* Flying(uint32_t kind, int32_t x, int32_t y, int32_t z, CGameObject* owner) {
    CProp* prop = world.AddProp(x, y, z, kind);
    prop->RemoveCollisionBox();
    prop->SetPosition(x, y, z);
    prop->state = PROP_FLYING;
    prop->owner = owner;
    return prop;
  }
  // A wall in the collision world (16.16 bounds).
  CollisionBox* Wall(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, int32_t minZ, int32_t maxZ) {
    walls.push_back(CollisionBox{});
    CollisionBox& box = walls.back();
    box.minX = minX;
    box.maxX = maxX;
    box.minY = minY;
    box.maxY = maxY;
    box.minZ = minZ;
    box.maxZ = maxZ;
    world.collision.AddBox(&box);
    return &box;
  }
  bool Active(const CProp* prop) const { return (prop->Flags() & kObjectActive) != 0; }

  std::vector<CollisionBox> walls = std::vector<CollisionBox>();
  PropWorld world;

  void SetUp() override { walls.reserve(8); }
};

TEST_F(PropFlightTest, MotionStepAtFullAndHalfSpeed) {
  TestHero* hero = world.AddHero(0, 0, 0);
  CProp* shot = Flying(PROP_HEAVY_PROJECTILE, 0, 0, 0, hero);
  shot->velocity[0] = 1000;
  shot->Update();
  ASSERT_TRUE(Active(shot));
  EXPECT_EQ(shot->velocity[2], -5242);
  EXPECT_EQ(shot->pos16[0], 1000);
  EXPECT_EQ(shot->pos16[2], -5242 - 2621);
  EXPECT_EQ(shot->Z(), -12);  // -7863 * 100 >> 16

  world.timeScale = 32768;
  CProp* slow = Flying(PROP_HEAVY_PROJECTILE, 0, 0, 0, hero);
  slow->velocity[0] = 1000;
  slow->Update();
  EXPECT_EQ(slow->velocity[2], -2621);
  EXPECT_EQ(slow->pos16[0], 500);
  // -2621 / 2 rounded down, plus -5242 x 0.125 rounded down.
  EXPECT_EQ(slow->pos16[2], -1311 - 656);
}

TEST_F(PropFlightTest, HeavyPropFallingOutOfTheLevelLeavesPlay) {
  CProp* heavy = Flying(PROP_HEAVY, 0, 0, 0, nullptr);
  heavy->pos16[2] = -655361;
  world.floor16 = -655360;
  heavy->Update();
  EXPECT_FALSE(Active(heavy));
  EXPECT_EQ(heavy->state, PROP_IDLE);
  // It does not land there: no box of it is left below the level.
  EXPECT_EQ(heavy->boxRegistered, 0);

  // Over no floor (the probe's -10.0) it does not land on that answer when
  // it passes it, but falls on.
  CProp* over = Flying(PROP_HEAVY, 0, 0, 0, nullptr);
  over->pos16[2] = -655360 + 1000;
  over->Update();
  EXPECT_TRUE(Active(over));
  EXPECT_EQ(over->state, PROP_FLYING);
  EXPECT_EQ(over->boxRegistered, 0);

  world.floor16 = 0;
  CProp* edge = Flying(PROP_HEAVY, 0, 0, 0, nullptr);
  edge->pos16[2] = -655360;  // not below -10.0: falls on
  edge->Update();
  EXPECT_TRUE(Active(edge));
  EXPECT_EQ(edge->state, PROP_FLYING);
}

// Put down where the probe finds no floor (-1000), a heavy piece falls on
// instead of standing in the air; over a floor it is set down on it.
TEST_F(PropFlightTest, APiecePutDownOverNoFloorFalls) {
  world.floor = -1000;
  CProp* over = Flying(PROP_HEAVY, 0, 0, 120, nullptr);
  over->state = PROP_PUT_DOWN;
  over->Update();
  EXPECT_EQ(over->state, PROP_FLYING);
  EXPECT_EQ(over->Z(), 120);
  EXPECT_EQ(over->boxRegistered, 0);

  world.floor = 30;
  CProp* on = Flying(PROP_HEAVY, 0, 0, 120, nullptr);
  on->state = PROP_PUT_DOWN;
  on->Update();
  EXPECT_EQ(on->state, PROP_IDLE);
  EXPECT_EQ(on->Z(), 30);
}

// A dropped heavy piece takes the whole health of the enemy it falls on: it
// asks for nothing and names the thrown object.
TEST_F(PropFlightTest, HeavyPropFallingOnAnEnemyCrushesIt) {
  world.floor = -500;
  object_test::TestEnemy* below = world.AddEnemy(0, 60, 0);
  CProp* heavy = Flying(PROP_HEAVY, 0, 0, 100, nullptr);
  heavy->Update();
  EXPECT_EQ(below->damage, 0);
  EXPECT_EQ(below->lastDamageType, kDamageThrownObject);
  // A dead body is passed over.
  object_test::TestEnemy* dead = world.AddEnemy(1000, 60, 0);
  dead->dead = true;
  CProp* again = Flying(PROP_HEAVY, 1000, 0, 100, nullptr);
  again->Update();
  EXPECT_EQ(dead->lastDamageType, -1);
}

TEST_F(PropFlightTest, HeavyPropLandsWithinItsGap) {
  world.floor = 40;
  CProp* heavy = Flying(PROP_HEAVY, 0, 0, 100, nullptr);
  world.floor16 = 65536 - 0x4CCC;
  heavy->Update();
  EXPECT_EQ(heavy->state, PROP_FLYING);
  EXPECT_EQ(heavy->pos16[2], 65536 - 7863);
  EXPECT_EQ(heavy->Z(), 88);

  CProp* lands = Flying(PROP_HEAVY, 0, 0, 100, nullptr);
  world.floor16 = 65536 - 0x4CCB;
  lands->Update();
  EXPECT_EQ(lands->state, PROP_IDLE);
  EXPECT_EQ(lands->Z(), 40);  // snapped to the floor
  EXPECT_EQ(lands->boxRegistered, 1);
}

TEST_F(PropFlightTest, HeavyPropSlidingIntoAWallFallsStraightDown) {
  Wall(2 * kOne, 3 * kOne, -kOne, kOne, -kOne, 3 * kOne);
  CProp* heavy = Flying(PROP_HEAVY, 190, 0, 100, nullptr);
  heavy->velocity[0] = 10000;
  heavy->velocity[2] = -1000;
  heavy->Update();
  EXPECT_EQ(heavy->X(), 190);
  EXPECT_EQ(heavy->velocity[0], 0);
  EXPECT_EQ(heavy->velocity[1], 0);
  EXPECT_EQ(heavy->velocity[2], -1000);

  CProp* free = Flying(PROP_HEAVY, 190, 0, 100, nullptr);
  free->velocity[0] = 1600;
  free->velocity[1] = -17;
  free->Update();
  EXPECT_EQ(free->velocity[0], 1500);
  EXPECT_EQ(free->velocity[1], -15);  // -17 x 15 / 16 toward zero
  EXPECT_EQ(free->velocity[2], -5242);
  EXPECT_EQ(free->pos16[0], LevelToFixed(190) + 1600);
}

TEST_F(PropFlightTest, RangeFromTheOwner) {
  TestHero* hero = world.AddHero(0, 0, 0);
  object_test::TestEnemy* ally = world.AddEnemy(0, 0, 0);
  world.shooter = ally;
  struct Case {
    uint32_t kind;
    CGameObject* owner;
    int32_t distance;
    bool flies;
    bool detonates;
  };
  const Case cases[] = {
      {PROP_BOMB, hero, 1300, true, false},
      {PROP_BOMB, hero, 1301, false, true},
      {PROP_ARROW, hero, 2500, true, false},
      {PROP_ARROW, hero, 2501, false, false},
      {PROP_STONE, hero, 2501, false, false},
      {PROP_HEAVY_PROJECTILE, hero, 600, true, false},
      {PROP_HEAVY_PROJECTILE, hero, 601, false, false},
      {PROP_HEAVY_PROJECTILE, ally, 2500, true, false},
  };
  for (const Case& c : cases) {
    world.detonated.clear();
    CProp* shot = Flying(c.kind, c.distance, 0, 0, c.owner);
    shot->Update();
    EXPECT_EQ(Active(shot), c.flies) << c.kind << " at " << c.distance;
    EXPECT_EQ(world.detonated.size(), c.detonates ? 1u : 0u) << c.kind << " at " << c.distance;
  }
}

TEST_F(PropFlightTest, FlightWithoutOwnerEnds) {
  CProp* shot = Flying(PROP_ARROW, 0, 0, 0, nullptr);
  shot->Update();
  EXPECT_FALSE(Active(shot));
}

TEST_F(PropFlightTest, ThrowerPassesThroughItsOwnProjectile) {
  object_test::TestEnemy* ally = world.AddEnemy(0, 0, 0);
  object_test::TestEnemy* foe = world.AddEnemy(0, 0, 0);
  world.shooter = ally;
  world.onSegmentList = LIST_ACTORS;
  world.onSegment = ally;
  CProp* shot = Flying(PROP_HEAVY_PROJECTILE, 0, 0, 0, ally);
  shot->velocity[0] = 1000;
  shot->Update();
  EXPECT_TRUE(Active(shot));
  EXPECT_EQ(shot->pos16[0], 1000);
  EXPECT_EQ(ally->damage, 0);

  world.onSegment = foe;
  shot->Update();
  EXPECT_FALSE(Active(shot));
  EXPECT_EQ(foe->damage, 1000);  // the record-type-22 character's shot
  EXPECT_NE(foe->Flags() & kObjectShotByHero, 0u);
}

TEST_F(PropFlightTest, GuardingHeroFacingTheArrowBlocksIt) {
  TestHero* hero = world.AddHero(0, 0, 0);
  object_test::TestEnemy* archer = world.AddEnemy(0, 0, 0);
  world.onSegmentList = LIST_HERO;
  world.onSegment = hero;
  struct Case {
    int32_t heroHeading, arrowHeading, state, difficulty;
    int32_t damage;
  };
  const Case cases[] = {
      {0, 2048, kHeroGuardStance, 0, 0},
      {0, 2048, kHeroStand, 0, 25},
      {0, 0, kHeroGuardStance, 0, 25},
      {2048, 548, kHeroGuardStance, 0, 0},
      {2048, 549, kHeroGuardStance, 2, 12},
      {100, 3900, kHeroGuardStance, 0, 25},  // 100 counts as 4196: 296 apart
      {3500, 500, kHeroGuardStance, 0, 25},  // 500 counts as 4596: 1096 apart
      {4196, 2048, kHeroGuardStance, 0, 0},  // taken modulo 4096
  };
  for (const Case& c : cases) {
    hero->damage = 0;
    hero->bodyHeading = c.heroHeading;
    hero->heroState = c.state;
    world.profile.difficulty = static_cast<uint8_t>(c.difficulty);
    CProp* arrow = Flying(PROP_ARROW, 0, 0, 0, archer);
    Inside(*arrow).heading = c.arrowHeading;
    arrow->Update();
    EXPECT_FALSE(Active(arrow));
    EXPECT_EQ(hero->damage, c.damage) << c.heroHeading << " " << c.arrowHeading;
    if (c.damage != 0) EXPECT_EQ(hero->damageType, kDamageLethalProjectile);
  }
}

// An arrow flies metres a frame: one that strikes the hero stops where it
// struck him, not at its step's end beyond him.
TEST_F(PropFlightTest, AnArrowStopsWhereItStrikesTheHero) {
  TestHero* hero = world.AddHero(0, 200, 0);
  object_test::TestEnemy* archer = world.AddEnemy(0, -400, 0);
  world.onSegmentList = LIST_HERO;
  world.onSegment = hero;
  // His box, 0.45 either side of him, entered 1.5 m into the step.
  const int32_t entry[3] = {0, kOne * 3 / 2, kOne};
  world.onSegmentEntry = entry;
  CProp* arrow = Flying(PROP_ARROW, 0, 0, 100, archer);
  arrow->velocity[1] = 6 * kOne;  // 6 m a frame along +y
  arrow->gravity[2] = 0;
  arrow->Update();
  EXPECT_FALSE(Active(arrow));
  EXPECT_EQ(hero->damage, 25);
  EXPECT_EQ(arrow->pos16[1], entry[1]);
  EXPECT_EQ(arrow->Y(), 150);
  EXPECT_EQ(arrow->Z(), 100);
  world.onSegmentEntry = nullptr;
}

TEST_F(PropFlightTest, FriendlyShotsDamageEnemies) {
  TestHero* hero = world.AddHero(0, 0, 0);
  object_test::TestEnemy* foe = world.AddEnemy(500, 300, 20);
  Inside(*foe).heading = 1024;
  world.onSegmentList = LIST_ACTORS;
  world.onSegment = foe;
  world.enemyHealth = 77;
  CProp* arrow = Flying(PROP_ARROW, 0, 0, 0, hero);
  arrow->Update();
  EXPECT_EQ(foe->damage, 77);
  EXPECT_EQ(foe->lastDamageType, kDamageLethalProjectile);
  EXPECT_NE(foe->Flags() & kObjectShotByHero, 0u);

  foe->damage = 0;
  CProp* heavy = Flying(PROP_HEAVY_PROJECTILE, 0, 0, 0, hero);
  heavy->Update();
  EXPECT_EQ(foe->damage, 40);
  EXPECT_EQ(foe->lastDamageType, kDamageHeavyProjectile);
  ASSERT_EQ(world.stimuli.size(), 1u);
  // (0, -50) turned a quarter is (50, 0).
  EXPECT_EQ(world.stimuli[0].kind, 4);
  EXPECT_EQ(world.stimuli[0].x, 550);
  EXPECT_EQ(world.stimuli[0].y, 300);

  foe->damage = 0;
  Inside(*foe).flags |= kObjectBlastImmune;
  CProp* shielded = Flying(PROP_ARROW, 0, 0, 0, hero);
  shielded->Update();
  EXPECT_EQ(foe->damage, 0);
  EXPECT_FALSE(Active(shielded));
}

// The run log names each flight once as it starts, with its launcher, and
// once as it ends: what it hit and where it is then.
TEST_F(PropFlightTest, TheRunLogNamesEachFlightAndItsEnd) {
  TestDataFolder folder;
  host::headless::Reset();
  const std::string path = folder.Path("run.log");
  ASSERT_TRUE(host::runlog::Open(path));
  TestHero* hero = world.AddHero(0, 0, 0);
  object_test::TestEnemy* archer = world.AddEnemy(0, 0, 0);
  world.onSegmentList = LIST_HERO;
  world.onSegment = hero;
  for (int32_t guard : {0, 1}) {
    hero->bodyHeading = 0;
    hero->heroState = guard != 0 ? kHeroGuardStance : kHeroStand;
    CProp* arrow = Flying(PROP_ARROW, 0, 0, 0, archer);
    Inside(*arrow).heading = 2048;
    arrow->gravity[2] = 0;
    arrow->Update();
  }
  // The hero's heavy shot: a free step, then a wall 100 on.
  world.onSegment = nullptr;
  Wall(kOne, 2 * kOne, -kOne, kOne, -kOne, kOne);
  CProp* shot = Flying(PROP_HEAVY_PROJECTILE, 0, 0, 0, hero);
  shot->velocity[0] = kOne * 6 / 10;
  shot->gravity[2] = 0;
  shot->Update();
  shot->Update();
  // A heavy piece's fall, from its first step: onto a floor within its
  // landing gap, where it stays, and out of the level, which it leaves.
  world.floor = 40;
  world.floor16 = kOne - 0x4CCB;
  CProp* lands = Flying(PROP_HEAVY, 0, 0, 100, nullptr);
  lands->Update();
  CProp* falls = Flying(PROP_HEAVY, 0, 0, -1001, nullptr);
  falls->Update();
  // A flight that a script cuts short ends where it is taken out of play.
  CProp* cut = Flying(PROP_ARROW, 0, 0, 0, hero);
  cut->Update();
  cut->Deactivate();
  host::runlog::Close();
  EXPECT_EQ(
      RunLogLines(path, "projectile"),
      (std::vector<std::string>{"projectile 2048 enemy0 from 0 0 0", "projectile 2048 enemy0 from 0 0 0",
                                "projectile 4096 hero from 0 0 0", "projectile 128 none from 0 0 100",
                                "projectile 128 none from 0 0 -1001", "projectile 2048 hero from 0 0 0"}));
  EXPECT_EQ(RunLogLines(path, "projectile-end"),
            (std::vector<std::string>{
                "projectile-end 2048 hero at 0 0 0", "projectile-end 2048 hero-guarded at 0 0 0",
                "projectile-end 4096 wall at 100 0 0", "projectile-end 128 ground at 0 0 40",
                "projectile-end 128 fell at 0 0 -1001", "projectile-end 2048 cut at 0 0 -12"}));
  EXPECT_EQ(lands->state, PROP_IDLE);
  EXPECT_TRUE(Active(lands));
}

// The level's own faces end a flight by what they are: coming down onto its
// floor a shot has landed, whether the segment crosses the floor or the shot
// only comes too near it; an upright face is a wall, whether the shot rises
// or falls as it meets it.
TEST_F(PropFlightTest, TheLevelsFloorIsGroundAndItsUprightFaceAWall) {
  tools::CollisionBlockSpec level;
  level.AddFloor(-10 * kOne, -10 * kOne, 10 * kOne, 10 * kOne, 0);
  // Upright across x = 3 m, looking back along -x.
  level.AddTriangle({3 * kOne, -10 * kOne, 10 * kOne}, {3 * kOne, 10 * kOne, 10 * kOne},
                    {3 * kOne, 0, -10 * kOne});
  level.SortAsStored();
  ASSERT_EQ(LoadCollisionBlock(world.collision, tools::BuildCollisionBlock(level)), 0);
  TestDataFolder folder;
  host::headless::Reset();
  const std::string path = folder.Path("run.log");
  ASSERT_TRUE(host::runlog::Open(path));
  TestHero* hero = world.AddHero(0, 0, 0);
  struct Case {
    int32_t x, z;  // level units
    int32_t vx, vz;
    const char* end;
  };
  const Case cases[] = {
      // 1 m up, dropping 1 m a frame: it crosses the floor.
      {0, 100, 0, -kOne, "projectile-end 4096 ground at 0 0 0"},
      // 0.15 m up, level: it ends 0.03 m up, within 0.1 of the floor.
      {0, 15, kOne / 2, 0, "projectile-end 4096 ground at 0 0 15"},
      // From 1 m before the face, 3 m a frame: it meets the face 2/3 into
      // the step, rising to 1.88 m (at 1.59 m) or falling to 0.63 m (at
      // 0.75 m); the meeting point, rounded toward the start, lies a hair
      // before the face.
      {100, 100, 3 * kOne, kOne, "projectile-end 4096 wall at 299 0 158"},
      {100, 100, 3 * kOne, -kOne / 4, "projectile-end 4096 wall at 299 0 75"},
  };
  std::vector<std::string> ends;
  for (const Case& c : cases) {
    CProp* shot = Flying(PROP_HEAVY_PROJECTILE, c.x, 0, c.z, hero);
    shot->velocity[0] = c.vx;
    shot->velocity[2] = c.vz;
    shot->Update();
    EXPECT_FALSE(Active(shot)) << c.end;
    ends.push_back(c.end);
  }
  host::runlog::Close();
  EXPECT_EQ(RunLogLines(path, "projectile-end"), ends);
}

TEST_F(PropFlightTest, ProjectileStopsAtAWallAndABombExplodesThere) {
  TestHero* hero = world.AddHero(0, 0, 0);
  Wall(kOne, 2 * kOne, -kOne, kOne, -kOne, kOne);
  CProp* bomb = Flying(PROP_BOMB, 0, 0, 0, hero);
  bomb->velocity[0] = 3 * kOne;
  bomb->velocity[2] = 7863;  // level flight this frame
  bomb->Update();
  EXPECT_FALSE(Active(bomb));
  ASSERT_EQ(world.detonated.size(), 1u);
  EXPECT_EQ(bomb->pos16[0], kOne);  // moved to where it met the wall
}

TEST_F(PropFlightTest, ThrownObjectBreaksABreakableWallAndVanishes) {
  CProp* wall = world.AddProp(300, 0, 0, PROP_BREAKABLE_WALL);
  const int32_t extent[6] = {-50, 50, -50, 50, 0, 100};
  for (int i = 0; i < 6; ++i) wall->localBox[i] = extent[i];
  wall->UpdateCollisionBox();
  CProp* pot = Flying(PROP_THROWABLE_BIT, 0, 0, 50, nullptr);
  pot->velocity[0] = 400000;
  pot->Update();
  EXPECT_FALSE(Active(pot));
  EXPECT_EQ(wall->state, PROP_BREAKING);
  EXPECT_EQ(wall->broken, 1);
  EXPECT_NE(wall->Flags() & kObjectBroken, 0u);
}

TEST_F(PropFlightTest, ThrownObjectSpringsAnArmedTrapBelowIt) {
  TestTrap trap;
  world.traps.push_back(&trap);
  CProp* pot = Flying(PROP_THROWABLE_BIT, 0, 0, 0, nullptr);
  pot->Update();
  EXPECT_FALSE(Active(pot));
  EXPECT_EQ(trap.triggered, 1);
}

TEST_F(PropFlightTest, ThrownObjectFallingOutOfTheLevelLeavesPlay) {
  CProp* pot = Flying(PROP_THROWABLE_BIT, 0, 0, 0, nullptr);
  pot->pos16[2] = -655361;
  pot->Update();
  EXPECT_FALSE(Active(pot));
}

TEST_F(PropFlightTest, ArrowOverAnArmedTrapEndsThere) {
  TestHero* hero = world.AddHero(0, 0, 0);
  TestTrap trap;
  trap.z = 60;
  world.traps.push_back(&trap);
  struct Case {
    int32_t draw;
    int32_t triggered;
  };
  for (const Case& c : {Case{749, 1}, Case{750, 0}}) {
    trap.triggered = 0;
    world.draws = {c.draw};
    CProp* arrow = Flying(PROP_ARROW, 0, 0, 0, hero);
    arrow->counter = 1;
    arrow->Update();
    EXPECT_FALSE(Active(arrow)) << c.draw;
    EXPECT_EQ(trap.triggered, c.triggered) << c.draw;
  }
  // Out of the trap's height, or a disarmed trap: the arrow flies on.
  trap.z = 61;
  CProp* high = Flying(PROP_ARROW, 0, 0, 0, hero);
  high->counter = 1;
  high->Update();
  EXPECT_TRUE(Active(high));
  trap.z = 0;
  trap.armed = false;
  CProp* disarmed = Flying(PROP_ARROW, 0, 0, 0, hero);
  disarmed->counter = 1;
  disarmed->Update();
  EXPECT_TRUE(Active(disarmed));
}

}  // namespace
