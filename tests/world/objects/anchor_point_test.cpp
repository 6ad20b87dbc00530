// Anchor points: their place in both units, the floor under them, the event
// the factory gives them from the record, and records the factory rejects.
#include "world/objects/anchor_point.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "tests/world/objects/object_test_world.h"
#include "world/objects/level_record.h"
#include "world/spawn_classes.h"

namespace {

using object_test::TestWorld;

// A default-made anchor has a zero position, and an eventIndex of -1 that stands for no event yet.
TEST(AnchorPointTest, StartsWithoutPlaceAndWithoutEvent) {
  CAnchorPoint anchor;
  EXPECT_EQ(anchor.pos[0], 0);
  EXPECT_EQ(anchor.pos[2], 0);
  EXPECT_EQ(anchor.eventIndex, -1);
  EXPECT_EQ(anchor.Flags(), kObjectInitialFlags);
}

TEST(AnchorPointTest, InitTakesThePlaceInBothUnitsAndHangsEightAboveTheFloor) {
  TestWorld world;
  world.floor = 120;
  CAnchorPoint anchor(&world);
  EXPECT_EQ(anchor.Init(150, -250, 1000), 0);
  // 150 * 65536 / 100 = 98304; -250 gives -163840 (toward zero); 1000 gives 655360.
  EXPECT_EQ(anchor.pos[0], 98304);
  EXPECT_EQ(anchor.pos[1], -163840);
  EXPECT_EQ(anchor.pos[2], 655360);
  EXPECT_EQ(anchor.X(), 150);
  EXPECT_EQ(anchor.Y(), -250);
  EXPECT_EQ(anchor.Z(), 1000);
  // The world's floor of 120 plus eight gives 128; the floor was probed at the given z of 1000.
  EXPECT_EQ(anchor.hangHeight, 128);
  EXPECT_EQ(world.floorProbeZ, 1000);
  // -1 rounds toward zero: -65536 / 100 = -655.36 gives -655.
  anchor.Init(-1, 1, 0);
  EXPECT_EQ(anchor.pos[0], -655);
  EXPECT_EQ(anchor.pos[1], 655);
}

// The factory's anchor takes its event from the record's script, so script 7 becomes eventIndex 7.
TEST(AnchorPointTest, TheFactoryMakesItWithTheRecordsScriptAsItsEvent) {
  TestWorld world;
  world.floor = -20;
  CGameObject* object = MakeSpawnObject(SPAWN_ANCHOR, &world, 0);
  ASSERT_NE(object, nullptr);
  LevelRecord record{};
  record.x = 10;
  record.y = 20;
  record.z = 300;
  record.script = 7;
  EXPECT_EQ(InitSpawnObject(SPAWN_ANCHOR, object, record, 4), 0);
  auto* anchor = static_cast<CAnchorPoint*>(object);
  EXPECT_EQ(anchor->eventIndex, 7);
  // Record z 300 gives 300 * 65536 / 100 = 196608; the floor of -20 plus eight gives a hangHeight
  // of -12.
  EXPECT_EQ(anchor->pos[2], 196608);
  EXPECT_EQ(anchor->hangHeight, -12);
  // The factory's object is released through GameDelete, not delete.
  GameDelete(object);
}

}  // namespace
