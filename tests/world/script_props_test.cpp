// Script opcodes on the props, the mechanisms (moving blocks, pendulum
// blades, trigger boxes, ropes) and the placement of characters and objects.
#include <gtest/gtest.h>

#include "tests/world/script_test_world.h"

namespace script_test {
namespace {

// Props p and q both stand on record 3 and o on record 2, placed in that order on the props list,
// so record-wide opcodes reach p and q while the first-prop opcodes reach p alone.
class ScriptPropsTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    for (int i = 0; i < 4; ++i) AddRecord();
    p = Prop(3);
    q = Prop(3);
    o = Prop(2);
    Place(LIST_PROPS, {p, q, o});
  }
  CProp* p = nullptr;
  CProp* q = nullptr;
  CProp* o = nullptr;
};

TEST_F(ScriptPropsTest, FirstPropOpcodes) {
  // Opcode 700's values are scaled by 65536 / 100 toward zero: 100 gives 65536, -50 gives -32768
  // and 1 gives 655.
  ASSERT_EQ(Run({{162, {3, 0}}, {163, {3, 1}}, {700, {3, 100, Neg(-50), 1}}}), 0);
  EXPECT_EQ(p->hidden, 1);
  EXPECT_EQ(p->flags, 1u);  // hidden: out of play; bit 0 set
  EXPECT_EQ(p->scriptPoint[0], 65536);
  EXPECT_EQ(p->scriptPoint[1], -32768);
  EXPECT_EQ(p->scriptPoint[2], 655);  // 65536 / 100, toward zero
  EXPECT_EQ(q->hidden, 0);
  EXPECT_EQ(q->flags, kObjectActive);
  // The same two opcodes with their last arguments swapped undo the first run: p is shown and
  // active again.
  ASSERT_EQ(Run({{162, {3, 1}}, {163, {3, 0}}}), 0);
  EXPECT_EQ(p->hidden, 0);
  EXPECT_EQ(p->flags, kObjectActive);
}

TEST_F(ScriptPropsTest, EachPropOpcodes) {
  // Both props of record 3 start out moving, broken and hidden; o, on record 2, is broken too so
  // its later check shows the each-prop opcodes leave other records alone.
  for (CProp* prop : {p, q}) {
    prop->state = PROP_PATH_MOVING;
    prop->flags = kObjectBroken;
    prop->hidden = 1;
  }
  o->flags = kObjectBroken;
  ASSERT_EQ(Run({{326, {3, 3000}}, {346, {3, 6}}, {345, {3}}}), 0);
  for (CProp* prop : {p, q}) {
    EXPECT_EQ(prop->heading, 3000);
    EXPECT_EQ(prop->scriptIndex, 6);
    EXPECT_EQ(prop->state, PROP_IDLE);
    EXPECT_EQ(prop->flags, kObjectActive);
    EXPECT_EQ(prop->hidden, 1);  // 345 does not show it
  }
  EXPECT_EQ(o->flags, kObjectBroken);
  // Opcode 329 is the one that shows them again, marking each dirty and active.
  ASSERT_EQ(Run({{329, {3}}}), 0);
  for (CProp* prop : {p, q}) {
    EXPECT_EQ(prop->hidden, 0);
    EXPECT_EQ(prop->dirty, 1);
    EXPECT_NE(prop->flags & kObjectActive, 0u);
  }
}

TEST_F(ScriptPropsTest, BeamsAndPlatformsThroughTheirSeams) {
  q->kind = PROP_MOVING_PLATFORM;
  // The notes are what the seams received, in call order: one beam note for each prop of record 3,
  // then a single moving note.
  ASSERT_EQ(Run({{706, {3}}, {707, {3, 5}}, {707, {2, 1}}}), 0);
  EXPECT_EQ(notes, (Notes{"beam 0", "beam 1", "moving 1 1"}));
}

TEST_F(ScriptPropsTest, ScriptedPathToTheFirstLink) {
  // Record 3's point 100, 200, -300 becomes the scripted start 65536, 131072, -196608; its first
  // link, record 1 at x 50, gives the target x 32768.
  blob.records[3].x = 100;
  blob.records[3].y = 200;
  blob.records[3].z = -300;
  blob.records[3].links = {1};
  blob.records[1].x = 50;
  CActorPlayer hero;
  world.hero = &hero;
  ASSERT_EQ(Run({{701, {3}}, {701, {2}}}), 0);
  // The hero is a local, so the world lets go of it before the scope ends.
  world.hero = nullptr;
  EXPECT_EQ(hero.scriptedArmed, 1);
  EXPECT_EQ(hero.scriptedProp, p);
  EXPECT_EQ(hero.scriptedStart[0], 65536);
  EXPECT_EQ(hero.scriptedStart[1], 131072);
  EXPECT_EQ(hero.scriptedStart[2], -196608);
  EXPECT_EQ(hero.scriptedTarget[0], 32768);
  EXPECT_EQ(hero.scriptedTarget[1], 0);
}

TEST_F(ScriptPropsTest, PlaceCharactersAndObjects) {
  CActorPlayer hero;
  hero.recordIndex = 3;
  hero.pathHeading = 1024;  // along x: the lock holds x
  world.hero = &hero;
  ScriptEnemy* e = Enemy(3);
  Place(LIST_ACTORS, {e});
  // Each object of record 3 moves to 150, -250, 40; the z of 40 becomes 26214 in fixed units. q,
  // although on record 3, keeps x 0.
  ASSERT_EQ(Run({{9, {3, 150, Neg(-250), 40}}}), 0);
  world.hero = nullptr;
  EXPECT_EQ(hero.x, 150);
  EXPECT_EQ(hero.y, -250);
  EXPECT_EQ(hero.z, 40);
  EXPECT_EQ(hero.physPos[0], 98304);
  EXPECT_EQ(hero.physPos[1], -163840);
  EXPECT_EQ(hero.physPos[2], 26214);
  EXPECT_EQ(hero.axisLockX, 150);
  EXPECT_EQ(e->x, 150);
  EXPECT_EQ(p->x, 150);
  EXPECT_EQ(p->pos16[1], -163840);
  EXPECT_EQ(q->x, 0);
}

// The mechanisms answer through the seams; the doubles' kind stands for their
// group.
TEST_F(ScriptPropsTest, MechanismsByGroupAndRecord) {
  Place(LIST_BLOCKS, {Object(0, 4), Object(0, 5), Object(0, 4)});
  Place(LIST_BLADES, {Object(1), Object(3), Object(3)});
  Place(LIST_TRIGGERS, {Object(0, 2), Object(0, 7)});
  Place(LIST_ROPES, {Object(3), Object(1)});
  const std::vector<tools::BlobStep> steps = {
      {314, {4, 11}},           {316, {5, 0}},          {323, {4, 2}},
      {325, {5, 1, 9}},         {323, {4, 40}},  // no such record
      {316, {Neg(-1), 1}},                       // no group
      {167, {3, 90, 7, 10}},    {168, {3, 0}},          {167, {3, Neg(-45), 2, 0}},
      {310, {7, 150, Neg(-1)}}, {310, {2, Neg(-1), 3}}, {680, {1, 4000}},
  };
  // Group 4 reaches blocks 0 and 2, and group 5 reaches block 1. The blade opcodes reach only
  // blade 1. Trigger 1 takes 150 as 98304, and -1 arguments pass through unchanged.
  ASSERT_EQ(Run(steps), 0);
  EXPECT_EQ(notes,
            (Notes{"node 0 11", "node 2 11", "hold 1 0", "path 0 2", "path 2 2", "path 1 1", "hold 1 9",
                   "swing 1 90 7 10", "swing 1 -45 2 0", "box 1 98304 -1", "box 0 -1 3", "push 1 4000"}));
  // Opcode 168 stopped blade 1 and left blade 2, the other one on record 3, active.
  EXPECT_EQ(world.ObjectAt(LIST_BLADES, 1)->flags & kObjectActive, 0u);
  EXPECT_EQ(world.ObjectAt(LIST_BLADES, 2)->flags & kObjectActive, kObjectActive);
}

}  // namespace
}  // namespace script_test
