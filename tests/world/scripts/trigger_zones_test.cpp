// The zone shape test and the trigger areas' test against the character
// under control.
#include <gtest/gtest.h>

#include "actors/hero/hero_states.h"
#include "actors/lady/actor_lady.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"

namespace script_test {
namespace {

TEST(ZoneShapeTest, CirclesBoxesAndOtherShapes) {
  LevelRecord circle{};
  circle.shape = 1;
  circle.extent1 = 100;
  LevelRecord box{};
  box.shape = 2;
  box.extent1 = 50;
  box.extent2 = 30;
  box.z = 100;
  LevelRecord other = box;
  other.shape = 3;
  struct Case {
    const LevelRecord* zone;
    int32_t x, y, margin, z;
    int32_t inside;
  };
  const Case cases[] = {
      {&circle, 100, 0, 0, -1, 0},  // on the edge: outside
      {&circle, 99, 0, 0, -1, 1},   {&circle, 0, -100, 0, -1, 0},
      {&circle, 70, 71, 0, -1, 1},                                // 9941 < 10000
      {&circle, 71, 71, 0, -1, 0},                                // 10082
      {&circle, 105, 0, 10, -1, 1}, {&circle, 0, 0, 0, 5000, 1},  // a circle has no height
      {&box, 49, -29, 0, -1, 1},    {&box, 50, 0, 0, -1, 0},
      {&box, 0, 30, 0, -1, 0},      {&box, 0, 30, 1, -1, 1},
      {&box, 0, 0, 0, 130, 1},  // |100 - 130| <= 30
      {&box, 0, 0, 0, 131, 0},      {&box, 0, 0, 0, 69, 0},
      {&other, 0, 0, 0, -1, 0},
  };
  CWorld world;
  for (const Case& c : cases) {
    EXPECT_EQ(world.IsInZone(c.zone, c.x, c.y, c.margin, c.z), c.inside)
        << "shape " << c.zone->shape << " at " << c.x << "," << c.y << " margin " << c.margin << " z " << c.z;
    if (c.z == -1) EXPECT_EQ(world.IsInZone(c.zone, c.x, c.y, c.margin), c.inside);
  }
  EXPECT_EQ(world.IsInZone(nullptr, 0, 0, 0, -1), 0);
}

// One trigger area at the origin: a circle of radius 100, height range 200.
class TriggerZoneTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    tools::BlobRecord& zone = AddRecord(4);
    zone.shape = 1;
    zone.extent1 = 100;
    zone.params = {2, 0, 200};
    Load();
    Inside(hero).world = &world;
    Inside(world).hero = &hero;
    Inside(world).heroControlled = 1;
  }
  LevelRecord& Zone() { return Record(0); }
  int32_t Test() { return world.TestTriggerZone(0); }
  void HeroAt(int32_t x, int32_t z = 0) {
    Inside(hero).x = x;
    Inside(hero).z = z;
  }
  CActorPlayer hero;
};

TEST_F(TriggerZoneTest, ZonesThatNeverFire) {
  HeroAt(0);
  Zone().flags = 4;
  EXPECT_EQ(Test(), 1);
  for (uint32_t flags : {0x5u, 0x204u}) {
    Zone().flags = flags;
    EXPECT_EQ(Test(), 0) << flags;
  }
  Zone().flags = 4;
  Zone().type = 5;
  EXPECT_EQ(Test(), 0);
  EXPECT_EQ(world.TestTriggerZone(-1), 0);
  EXPECT_EQ(world.TestTriggerZone(1), 0);
}

TEST_F(TriggerZoneTest, ShapeTestWithTheHeightWindow) {
  Zone().flags = 4;
  struct Case {
    int32_t x, z, state, h;
    int32_t fires;
  };
  const Case cases[] = {
      {0, 0, 0, 200, 1},    {100, 0, 0, 200, 0},   {99, 0, 0, 200, 1},
      {0, 200, 0, 200, 1},  {0, 201, 0, 200, 0},    // above the range
      {0, -180, 0, 200, 1}, {0, -181, 0, 200, 0},   // the window reaches 180 below
      {0, -112, 1, 200, 1}, {0, -113, 2, 200, 0},   // 112 while crouching or crawling
      {0, 10, 0, -100, 0},  {0, -100, 0, -100, 1},  // a negative range lies below
  };
  for (const Case& c : cases) {
    HeroAt(c.x, c.z);
    Inside(hero).state = c.state;
    Zone().params[2] = static_cast<int16_t>(c.h);
    EXPECT_EQ(Test(), c.fires) << c.x << " " << c.z << " state " << c.state << " h " << c.h;
  }
}

TEST_F(TriggerZoneTest, PlainZoneWithoutShapeNeverFires) {
  HeroAt(0);
  Zone().flags = 0;
  EXPECT_EQ(Test(), 0);
}

// Counter 2, no shape test: 0, 0, 0, then it fires on the fourth update and
// keeps firing.
TEST_F(TriggerZoneTest, CountedZoneFiresOnTheFourthUpdate) {
  Zone().flags = 0x40;
  ASSERT_EQ(Zone().counter, 2);
  HeroAt(5000, 5000);  // wherever the character is
  const int16_t counters[] = {1, 0, -1, -1, -1};
  const int32_t results[] = {0, 0, 0, 1, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Test(), results[i]) << "update " << i + 1;
    EXPECT_EQ(Zone().counter, counters[i]) << "update " << i + 1;
  }
}

TEST_F(TriggerZoneTest, CountedShapeZoneCountsOnlyInside) {
  Zone().flags = 0x44;
  HeroAt(300);
  EXPECT_EQ(Test(), 0);
  EXPECT_EQ(Zone().counter, 2);
  HeroAt(0, -50);  // z + 50 is the zone's height: inside
  EXPECT_EQ(Test(), 0);
  EXPECT_EQ(Zone().counter, 1);
  HeroAt(0, 300);  // counted zones skip the height window, a circle has no height
  EXPECT_EQ(Test(), 0);
  EXPECT_EQ(Zone().counter, 0);
}

TEST_F(TriggerZoneTest, OutsideZones) {
  struct Case {
    uint32_t flags;
    int32_t x, z;
    int32_t fires;
  };
  const Case cases[] = {
      {0x20, 0, 0, 0},   {0x20, 150, 0, 1}, {0x20, 0, 500, 1},  // above the range
      {0x24, 0, 0, 1},   {0x24, 150, 0, 0},                     // the shape test decides first
      {0x24, 0, 500, 1},                                        // and skips the height window
  };
  for (const Case& c : cases) {
    Zone().flags = c.flags;
    HeroAt(c.x, c.z);
    EXPECT_EQ(Test(), c.fires) << std::hex << c.flags << std::dec << " at " << c.x << "," << c.z;
  }
}

TEST_F(TriggerZoneTest, BreakingAndLiftingInside) {
  struct Case {
    uint32_t flags;
    int32_t state, x;
    int32_t fires;
  };
  const Case cases[] = {
      {0x400, +PlayerState::BREAK_OBJECT, 0, 1},   {0x400, +PlayerState::LIFT_OBJECT, 0, 0},
      {0x400, +PlayerState::BREAK_OBJECT, 200, 0}, {0x800, +PlayerState::LIFT_OBJECT, 0, 1},
      {0x800, +PlayerState::BREAK_OBJECT, 0, 0},
  };
  for (const Case& c : cases) {
    Zone().flags = c.flags;
    Inside(hero).state = c.state;
    HeroAt(c.x);
    EXPECT_EQ(Test(), c.fires) << std::hex << c.flags << std::dec << " state " << c.state;
  }
  Inside(world).riding = 1;  // the rider is the character; without him nothing fires
  Zone().flags = 0x400;
  Inside(hero).state = +PlayerState::BREAK_OBJECT;
  HeroAt(0);
  EXPECT_EQ(Test(), 0);
  Inside(world).riding = 0;
}

TEST_F(TriggerZoneTest, TheLadyWhenSheIsUnderControl) {
  CActorLady lady;
  Inside(world).companion = &lady;
  Inside(world).heroControlled = 0;
  Zone().flags = 4;
  HeroAt(0);
  Inside(lady).x = 500;
  EXPECT_EQ(Test(), 0);
  Inside(lady).x = 0;
  EXPECT_EQ(Test(), 1);
}

// Carried objects: a heavy prop lying in the zone at mid height.
TEST_F(TriggerZoneTest, ObjectsInTheZone) {
  CProp* heavy = Prop(-1);
  Inside(*heavy).kind = PROP_HEAVY;
  Inside(*heavy).z = 100;  // the middle of 0..200
  Place(LIST_PROPS, {heavy});
  struct Case {
    uint32_t flags;
    int32_t x, z;
    uint32_t propFlags;
    int32_t fires;
  };
  const Case cases[] = {
      {0x80, 0, 100, kObjectActive, 1},
      {0x80, 0, 200, kObjectActive, 1},  // |200 - 100| <= 100
      {0x80, 0, 201, kObjectActive, 0},
      {0x80, 100, 100, kObjectActive, 0},  // on the edge
      {0x80, 0, 100, kObjectActive | kObjectBroken, 0},
      {0x80, 0, 100, 0, 0},
      {0x1000, 0, 100, kObjectActive, 0},
      {0x1000, 300, 100, kObjectActive, 1},
  };
  HeroAt(5000);
  for (const Case& c : cases) {
    Zone().flags = c.flags;
    Inside(*heavy).x = c.x;
    Inside(*heavy).z = c.z;
    Inside(*heavy).flags = c.propFlags;
    EXPECT_EQ(Test(), c.fires) << std::hex << c.flags << std::dec << " at " << c.x << "," << c.z;
  }
}

TEST_F(TriggerZoneTest, HeldObjectInTheZone) {
  CProp held;
  Inside(held).kind = PROP_HEAVY;
  Inside(hero).heldObject = &held;
  Inside(hero).z = 60;
  Inside(hero).boneOffset[2] = 30;
  Inside(hero).gripOffset[2] = 10;  // the point is 100 up: the middle
  Inside(hero).boneOffset[0] = 150;
  Inside(hero).bodyHeading = 0;
  Zone().flags = 0x80;
  HeroAt(-150, 60);  // the grip point is at the centre
  EXPECT_EQ(Test(), 1);
  HeroAt(150, 60);
  EXPECT_EQ(Test(), 0);
  // The grip's offset counts beside the bone's: without it the point would
  // lie on the circle's edge, 100 to the side, and 50 under the zone.
  Inside(hero).gripOffset[0] = 100;
  Inside(hero).gripOffset[2] = 60;
  HeroAt(-250, -80);  // x -250 + 150 + 100 = 0, z -80 + 30 + 60 = 10
  EXPECT_EQ(Test(), 1);
  // Both offsets turn with him: a quarter turn (1024) takes the grip's 250
  // ahead from +x to +y, so he holds the prop in the circle from 250 below
  // it on y, and not from beside it on x.
  Inside(hero).bodyHeading = 1024;
  EXPECT_EQ(Test(), 0);
  HeroAt(0, -80);
  Inside(hero).y = -250;
  EXPECT_EQ(Test(), 1);
  Inside(hero).y = 0;
  Inside(hero).heldObject = nullptr;
}

TEST_F(TriggerZoneTest, EnemyPresence) {
  ScriptEnemy* enemy = Enemy(0);
  Inside(*enemy).kind = 2;
  Inside(*enemy).z = 100;
  Inside(*enemy).world = &world;
  Place(LIST_ACTORS, {enemy});
  Zone().flags = 0x10;
  HeroAt(5000);
  Inside(*enemy).x = 10;
  EXPECT_EQ(Test(), 0);
  Inside(*enemy).x = 2000;
  EXPECT_EQ(Test(), 1);
  Inside(*enemy).x = 10;
  Inside(*enemy).flags = 0;  // out of play: not found
  EXPECT_EQ(Test(), 1);
}

}  // namespace
}  // namespace script_test
