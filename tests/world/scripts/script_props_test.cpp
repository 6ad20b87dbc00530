// Script opcodes on the props, the mechanisms (moving blocks, pendulum
// blades, trigger boxes, ropes) and the placement of characters and objects.
#include <gtest/gtest.h>

#include "render/model_node.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"
#include "world/objects/moving_block.h"
#include "world/objects/pendulum_blade.h"
#include "world/objects/prop_mechanisms.h"
#include "world/objects/rope.h"
#include "world/objects/trigger_box.h"

namespace script_test {
namespace {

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
  ASSERT_EQ(Run({{162, {3, 0}}, {163, {3, 1}}, {700, {3, 100, Neg(-50), 1}}}), 0);
  EXPECT_EQ(p->hidden, 1);
  EXPECT_EQ(p->Flags(), 1u);  // hidden: out of play; bit 0 set
  EXPECT_EQ(p->scriptPoint[0], 65536);
  EXPECT_EQ(p->scriptPoint[1], -32768);
  EXPECT_EQ(p->scriptPoint[2], 655);  // 65536 / 100, toward zero
  EXPECT_EQ(q->hidden, 0);
  EXPECT_EQ(q->Flags(), kObjectActive);
  ASSERT_EQ(Run({{162, {3, 1}}, {163, {3, 0}}}), 0);
  EXPECT_EQ(p->hidden, 0);
  EXPECT_EQ(p->Flags(), kObjectActive);
}

TEST_F(ScriptPropsTest, EachPropOpcodes) {
  for (CProp* prop : {p, q}) {
    prop->state = PROP_PATH_MOVING;
    Inside(*prop).flags = kObjectBroken;
    prop->hidden = 1;
  }
  Inside(*o).flags = kObjectBroken;
  ASSERT_EQ(Run({{326, {3, 3000}}, {346, {3, 6}}, {345, {3}}}), 0);
  for (CProp* prop : {p, q}) {
    EXPECT_EQ(prop->Heading(), 3000);
    EXPECT_EQ(prop->ScriptIndex(), 6);
    EXPECT_EQ(prop->state, PROP_IDLE);
    EXPECT_EQ(prop->Flags(), kObjectActive);
    EXPECT_EQ(prop->hidden, 1);  // 345 does not show it
  }
  EXPECT_EQ(o->Flags(), kObjectBroken);
  ASSERT_EQ(Run({{329, {3}}}), 0);
  for (CProp* prop : {p, q}) {
    EXPECT_EQ(prop->hidden, 0);
    EXPECT_EQ(prop->dirty, 1);
    EXPECT_NE(prop->Flags() & kObjectActive, 0u);
  }
}

// The rotating beams of the record start rolling; the moving platforms of
// the record take the moving flag; other props are left alone.
TEST_F(ScriptPropsTest, BeamsRollAndPlatformsMove) {
  CPropRotatingBeam beam(&world);
  CPropMovingPlatform platform(&world);
  CPropMovingPlatform otherPlatform(&world);
  for (CProp* prop : {static_cast<CProp*>(&beam), static_cast<CProp*>(&platform)}) {
    Inside(*prop).recordIndex = 3;
    Inside(*prop).flags = kObjectActive;
  }
  Inside(otherPlatform).recordIndex = 2;
  Inside(otherPlatform).flags = kObjectActive;
  Inside(platform).kind = Inside(otherPlatform).kind = PROP_MOVING_PLATFORM;
  Inside(*q).kind = PROP_MOVING_PLATFORM;  // a plain prop of the kind has no flag to set
  Place(LIST_PROPS, {&beam, &platform, q, &otherPlatform});
  ASSERT_EQ(Run({{706, {3}}, {707, {3, 5}}, {707, {2, 0}}}), 0);
  EXPECT_EQ(beam.running, 1);
  EXPECT_EQ(platform.moving, 1);
  EXPECT_EQ(otherPlatform.moving, 0);
  ASSERT_EQ(Run({{707, {3, 0}}}), 0);
  EXPECT_EQ(platform.moving, 0);
}

TEST_F(ScriptPropsTest, ScriptedPathToTheFirstLink) {
  blob.records[3].x = 100;
  blob.records[3].y = 200;
  blob.records[3].z = -300;
  blob.records[3].links = {1};
  blob.records[1].x = 50;
  CActorPlayer hero;
  Inside(world).hero = &hero;
  ASSERT_EQ(Run({{701, {3}}, {701, {2}}}), 0);
  Inside(world).hero = nullptr;
  EXPECT_EQ(Inside(hero).scriptedArmed, 1);
  EXPECT_EQ(Inside(hero).scriptedProp, p);
  EXPECT_EQ(Inside(hero).scriptedStart[0], 65536);
  EXPECT_EQ(Inside(hero).scriptedStart[1], 131072);
  EXPECT_EQ(Inside(hero).scriptedStart[2], -196608);
  EXPECT_EQ(Inside(hero).scriptedTarget[0], 32768);
  EXPECT_EQ(Inside(hero).scriptedTarget[1], 0);
}

TEST_F(ScriptPropsTest, PlaceCharactersAndObjects) {
  CActorPlayer hero;
  Inside(hero).recordIndex = 3;
  Inside(hero).pathHeading = 1024;  // along x: the lock holds x
  Inside(world).hero = &hero;
  ScriptEnemy* e = Enemy(3);
  Place(LIST_ACTORS, {e});
  ASSERT_EQ(Run({{9, {3, 150, Neg(-250), 40}}}), 0);
  Inside(world).hero = nullptr;
  EXPECT_EQ(hero.X(), 150);
  EXPECT_EQ(hero.Y(), -250);
  EXPECT_EQ(hero.Z(), 40);
  EXPECT_EQ(Inside(hero).physPos[0], 98304);
  EXPECT_EQ(Inside(hero).physPos[1], -163840);
  EXPECT_EQ(Inside(hero).physPos[2], 26214);
  EXPECT_EQ(Inside(hero).axisLockX, 150);
  EXPECT_EQ(e->X(), 150);
  EXPECT_EQ(p->X(), 150);
  EXPECT_EQ(p->pos16[1], -163840);
  EXPECT_EQ(q->X(), 0);
}

// The mechanisms by their group (blocks, trigger boxes) or their record
// (blades, ropes).
TEST_F(ScriptPropsTest, MechanismsByGroupAndRecord) {
  blob.records[2].x = 100;
  blob.records[1].y = 200;
  CModelNode node(1, 0);
  CModelNode* nodes[12] = {};
  nodes[11] = &node;
  Inside(world).levelNodes = nodes;
  Inside(world).levelNodeCount = 12;
  std::deque<CMovingBlock> blocks;
  for (int32_t group : {4, 5, 4}) blocks.emplace_back(&world).group = group;
  std::deque<CPendulumBlade> blades;
  for (int32_t record : {1, 3, 3}) Inside(blades.emplace_back(&world)).recordIndex = record;
  for (CPendulumBlade& blade : blades) Inside(blade).flags = kObjectActive;
  std::deque<CTriggerBox> boxes;
  for (int32_t group : {2, 7}) {
    CTriggerBox& box = boxes.emplace_back(&world);
    box.group = group;
    box.strength = 11;
    box.direction = 22;
  }
  std::deque<CRope> ropes;
  for (int32_t record : {3, 1}) Inside(ropes.emplace_back(&world)).recordIndex = record;
  Place(LIST_BLOCKS, {&blocks[0], &blocks[1], &blocks[2]});
  Place(LIST_BLADES, {&blades[0], &blades[1], &blades[2]});
  Place(LIST_TRIGGERS, {&boxes[0], &boxes[1]});
  Place(LIST_ROPES, {&ropes[0], &ropes[1]});
  const int32_t ownPush = ropes[0].pushImpulse;
  const std::vector<tools::BlobStep> steps = {
      {314, {4, 11}},           {316, {5, 0}},          {323, {4, 2}},
      {325, {5, 1, 9}},         {323, {4, 40}},  // no such record
      {316, {Neg(-1), 1}},                       // no group
      {167, {3, 90, 7, 10}},    {168, {3, 0}},          {167, {3, Neg(-45), 2, 0}},
      {310, {7, 150, Neg(-1)}}, {310, {2, Neg(-1), 3}}, {680, {1, 4000}},
  };
  ASSERT_EQ(Run(steps), 0);
  Inside(world).levelNodes = nullptr;
  Inside(world).levelNodeCount = 0;
  // Group 4 carries node 11 and follows record 2; group 5 holds 0, then
  // follows record 1 and holds 9.
  for (int i : {0, 2}) {
    EXPECT_EQ(blocks[i].node, &node);
    EXPECT_EQ(blocks[i].pathRecord, 2);
    EXPECT_EQ(blocks[i].legStart[0], 65536);
  }
  EXPECT_EQ(blocks[1].node, nullptr);
  EXPECT_EQ(blocks[1].pathRecord, 1);
  EXPECT_EQ(blocks[1].legStart[1], 131072);
  EXPECT_EQ(blocks[1].wait, 9);
  // Only the first blade of record 3 changes: first over 10 frames, then at
  // once; 168 takes it out of play.
  EXPECT_EQ(blades[1].countdown, 10);
  EXPECT_EQ(blades[1].finalStrength, 2);
  EXPECT_EQ(blades[1].finalAngle, -512 * 65536);  // -45 degrees, in the upper half
  EXPECT_EQ(blades[1].strength, 2);
  EXPECT_EQ(blades[1].Flags() & kObjectActive, 0u);
  EXPECT_EQ(blades[2].countdown, 0);
  EXPECT_EQ(blades[2].Flags() & kObjectActive, kObjectActive);
  // Box group 7 takes the strength in 16.16 and keeps its direction; group 2
  // keeps its strength and takes direction 3.
  EXPECT_EQ(boxes[1].strength, 98304);
  EXPECT_EQ(boxes[1].direction, 22);
  EXPECT_EQ(boxes[0].strength, 11);
  EXPECT_EQ(boxes[0].direction, 3);
  // The rope of record 1 takes the push.
  EXPECT_EQ(ropes[1].pushImpulse, 4000);
  EXPECT_EQ(ropes[0].pushImpulse, ownPush);
}

}  // namespace
}  // namespace script_test
