// Script opcodes of the scenery: geometry nodes one at a time or by group,
// the fog, the collision switches, node turners and the footprints; and the
// opcodes that change nothing.
#include <gtest/gtest.h>

#include <string>

#include "render/model_node.h"
#include "render/rasterizer.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"
#include "world/effects/footprints.h"
#include "world/scripts/script_ops.h"

namespace script_test {
namespace {

// A geometry node that notes the animations and culling asked of it.
class NotedNode : public CModelNode {
 public:
  NotedNode(Notes* notes, int32_t index) : CModelNode(0, index), notes(notes), index(index) {}
  int SetAnimation(int32_t animation, int32_t mode, int32_t plays, int32_t delay) override {
    notes->push_back("anim " + std::to_string(index) + " " + std::to_string(animation) + " " +
                     std::to_string(mode) + " " + std::to_string(plays) + " " + std::to_string(delay));
    return 0;
  }
  Notes* notes;
  int32_t index;
};

constexpr int kNodes = 4;

class ScriptSceneryTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    for (int i = 0; i < kNodes; ++i) {
      nodes[i] = new NotedNode(&notes, i);
      slots[i] = nodes[i];
    }
    // Nodes 0, 1 and 3 share a group.
    Inside(world).levelNodes = slots;
    Inside(world).levelNodeTags = tags;
    Inside(world).levelNodeCount = kNodes;
  }
  void TearDown() override {
    Inside(world).levelNodes = nullptr;
    Inside(world).levelNodeTags = nullptr;
    Inside(world).levelNodeCount = 0;
    Inside(world).renderer = nullptr;
    Inside(world).footprints = nullptr;
    for (NotedNode* node : nodes) delete node;
    ScriptWorld::TearDown();
  }
  void RunOne(tools::BlobStep step) {
    Inside(world).scripts.Free();
    Run({step});
  }
  // Which nodes have all bits of the mask, as a string of 0 and 1.
  std::string With(uint32_t mask) {
    std::string s;
    for (NotedNode* node : nodes) s += (node->flags & mask) == mask ? '1' : '0';
    return s;
  }
  void Clear(uint32_t mask) {
    for (NotedNode* node : nodes) node->flags &= ~mask;
  }

  NotedNode* nodes[kNodes] = {};
  CModelNode* slots[kNodes] = {};
  uint16_t tags[kNodes] = {0x801, 0x801, 0x803, 0x801};
};

// Each flag opcode on one node and in group mode; group mode is any value
// but 0 where the node comes first, and 1 or more where the mode does.
TEST_F(ScriptSceneryTest, NodeFlagsAloneAndByGroup) {
  struct Case {
    tools::BlobStep step;
    uint32_t mask;
    const char* after;
  };
  const Case cases[] = {
      {{405, {1, 0, 1}}, kNodeFade, "0100"},
      {{405, {1, Neg(-1), 1}}, kNodeFade, "1101"},
      {{406, {3, 2, 1}}, kNodeTurnToCamera, "1101"},
      {{406, {2, 1, 1}}, kNodeTurnToCamera, "0010"},  // a group of its own
      {{409, {1, 1}}, kNodeFollowCamera, "0100"},
      {{410, {0, 1, 1}}, 0x2000, "0100"},
      {{410, {Neg(-1), 1, 1}}, 0x2000, "0100"},  // negative: the node alone
      {{410, {1, 1, 1}}, 0x2000, "1101"},
      {{411, {2, 0, 7}}, 0x4000, "1101"},
      {{404, {1, 3, 1}}, kNodeCullBack, "1101"},
      {{404, {0, 3, 1}}, kNodeCullBack, "0001"},
  };
  for (const Case& c : cases) {
    Clear(c.mask);
    RunOne(c.step);
    EXPECT_EQ(With(c.mask), c.after) << c.step.opcode << " " << c.step.args[0] << " " << c.step.args[1];
  }
  // Set flags are cleared again by a 0 value.
  RunOne({405, {0, 1, 1}});
  RunOne({405, {3, 0, 0}});
  EXPECT_EQ(With(kNodeFade), "1100");
  // Negative and missing nodes change nothing.
  Clear(kNodeFade);
  RunOne({405, {Neg(-1), 1, 1}});
  RunOne({405, {4, 1, 1}});
  EXPECT_EQ(With(kNodeFade), "0000");
}

// 401 shows after a3 + 1 node updates; a negative a3 never applies.
TEST_F(ScriptSceneryTest, ShownAfterADelay) {
  for (NotedNode* node : nodes) node->flags = kNodeActive;
  RunOne({401, {2, 0, 1, 0}});
  EXPECT_EQ(With(kNodeVisibleTarget | kNodeChanged), "0010");
  EXPECT_EQ(With(kNodeVisible), "0000");
  nodes[2]->Update();
  EXPECT_EQ(With(kNodeVisible), "0010");

  RunOne({401, {0, 1, 1, Neg(-1)}});
  EXPECT_EQ(With(kNodeVisibleTarget), "1111");
  for (int i = 0; i < 5; ++i) nodes[0]->Update();
  EXPECT_EQ(With(kNodeVisible), "0010");

  RunOne({401, {2, 0, 0, 2}});  // hidden on the third update
  nodes[2]->Update();
  nodes[2]->Update();
  EXPECT_EQ(With(kNodeVisible), "0010");
  nodes[2]->Update();
  EXPECT_EQ(With(kNodeVisible), "0000");
}

// 402 and 412: (animation a2, mode a4, value a3, a5 or 0), the group walked
// from the last node; 407 scales and marks changed.
TEST_F(ScriptSceneryTest, AnimationsAndScale) {
  RunOne({402, {0, 1, 5, 2, 1}});
  RunOne({412, {1, 1, 6, 3, 0, 9}});
  EXPECT_EQ(notes, (Notes{"anim 1 5 1 2 0", "anim 3 6 0 3 9", "anim 1 6 0 3 9", "anim 0 6 0 3 9"}));
  Clear(kNodeChanged);
  RunOne({407, {2, 0, 512}});
  EXPECT_EQ(nodes[2]->scale, 512);
  EXPECT_EQ(With(kNodeChanged), "0010");
  RunOne({407, {0, 1, Neg(-2)}});
  EXPECT_EQ(nodes[3]->scale, 0xFFFE);
  EXPECT_EQ(nodes[2]->scale, 512);
}

// 666 takes the first free turner: angle mod 4096, remaining, both
// scripts, node, frames; a missing node or no free turner: nothing.
TEST_F(ScriptSceneryTest, NodeTurners) {
  RunOne({666, {2, 30, 512, 5000, 7, 8}});
  const int16_t first[6] = {904, 512, 7, 8, 2, 30};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Inside(world).nodeRotations[0][i], first[i]) << i;
  RunOne({666, {9, 30, 512, 100, 7, 8}});
  EXPECT_EQ(Inside(world).nodeRotations[1][5], 0);
  for (int k = 1; k < kNodeRotationSlots; ++k) RunOne({666, {1, 10, 0, 0, 0, 0}});
  RunOne({666, {3, 10, 0, 0, 0, 0}});
  for (const auto& slot : Inside(world).nodeRotations) EXPECT_NE(slot[4], 3);
}

// 317: target colour and distances; with a8 steps it fades from where it
// is, with fewer than one the colour is taken at once.
TEST_F(ScriptSceneryTest, Fog) {
  CRasterizer renderer;
  Inside(world).renderer = &renderer;
  renderer.fogColorStart = 0x102030;
  RunOne({317, {0x40, 0x80, 0xC0, 100, 1, 200, 0, 300, 10}});
  EXPECT_EQ(renderer.fogColorTarget, 0x4080C0);
  EXPECT_EQ(renderer.fogColorStart, 0x102030);
  EXPECT_EQ(renderer.fogTargetA, 100);
  EXPECT_EQ(renderer.fogTargetB, 200);
  EXPECT_EQ(renderer.fogTargetC, 300);
  EXPECT_EQ(renderer.fogSwitchB, 1);
  EXPECT_EQ(renderer.fogSwitchC, 0);
  EXPECT_EQ(renderer.fogSteps, 10);
  EXPECT_EQ(renderer.fogStep, 0);
  EXPECT_EQ(renderer.fogNear, 100);  // a switch is on
  EXPECT_EQ(renderer.fogFar, 5000);

  RunOne({317, {0xFF, 0, 0x08, 1, 0, 2, 0, 3, 0}});
  EXPECT_EQ(renderer.fogColorTarget, 0xFF0008);
  EXPECT_EQ(renderer.fogColorStart, 0xFF0008);
  EXPECT_EQ(renderer.fogSteps, 0);
  EXPECT_EQ(renderer.fogNear, 6000);
  // The 15-bit pixel: red 31, green 0, blue 1.
  EXPECT_EQ(renderer.fogColor & 0x7FFF, 31 | 1 << 10);
  EXPECT_EQ(renderer.fogColorPacked, 31u | 1u << 10);
}

// 301 keeps one switch per point (16.16 metres) and a new point beyond
// the 200th is ignored.
TEST_F(ScriptSceneryTest, CollisionSwitches) {
  RunOne({301, {100, 200, 50, 1}});
  RunOne({301, {100, 200, 51, 1}});
  RunOne({301, {100, 200, 50, 0}});
  ASSERT_EQ(Inside(world).collisionSwitchCount, 2);
  EXPECT_EQ(Inside(world).collisionSwitches[0][0], 65536);
  EXPECT_EQ(Inside(world).collisionSwitches[0][1], 131072);
  EXPECT_EQ(Inside(world).collisionSwitches[0][2], 32768);
  EXPECT_EQ(Inside(world).collisionSwitchStates[0], 0);
  EXPECT_EQ(Inside(world).collisionSwitchStates[1], 1);

  Inside(world).collisionSwitchCount = CWorld::kCollisionSwitchSlots;
  RunOne({301, {7, 7, 7, 1}});
  EXPECT_EQ(Inside(world).collisionSwitchCount, CWorld::kCollisionSwitchSlots);
  RunOne({301, {100, 200, 51, 0}});  // a point already kept still switches
  EXPECT_EQ(Inside(world).collisionSwitchStates[1], 0);
}

TEST_F(ScriptSceneryTest, FootprintStyle) {
  CFootprints footprints(&world, nullptr);
  Inside(world).footprints = &footprints;
  RunOne({503, {Neg(-1), 3, 2}});
  EXPECT_EQ(footprints.budget, -1);
  EXPECT_EQ(footprints.style, 3);
  EXPECT_EQ(footprints.heightOffset, 2);
}

// The opcodes without effect are known to the interpreter and the steps
// after them run.
TEST_F(ScriptSceneryTest, OpcodesWithoutEffect) {
  for (int16_t op : {120, 415, 500, 504, 505, 506}) {
    const ScriptOpEntry* entry = FindScriptOp(op);
    ASSERT_NE(entry, nullptr) << op;
    EXPECT_EQ(entry->handler, &RunInertOp) << op;
  }
  Inside(world).scriptHeroSwitch = 1;
  Run({{120, {1}}, {415, {1, 2}}, {500, {}}, {504, {1, 2, 3}}, {505, {1}}, {506, {1}}, {217, {0}}});
  EXPECT_EQ(Inside(world).scriptHeroSwitch, 0);
}

}  // namespace
}  // namespace script_test
