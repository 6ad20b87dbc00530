// The demo's level objects of chapter 1, level 1, each on the hero's road
// (y 0, along +x) past the cut-scene's spot, in the order he meets them: a
// floor trap across the road, a chest beside it whose opening shows the
// chest screen, a crusher over the raised block before a pit, a rope over the
// pit, then a high step and a sinking platform off it in a walled well, which
// lowers him into the exit.
#pragma once

#include <vector>

#include "tools/demo/demo_kit.h"

namespace tools {

// A box of half sides halfX, halfY as a vertex-animated model: each
// animation is a list of key frames, each frame the height of the box's top
// above its base and a lift of its base (level units; negative lowers it).
// Open to -x, the box has no side toward -x, and its +x side shows its
// inner face there instead: seen from the -x side it reads as a whole box,
// and whoever stands inside it (a prop one walks through) stays in sight
// in front of its far side.
struct DemoBoxFrame {
  int16_t top;
  int16_t lift;
};
Bytes BuildAnimatedBoxModel(int16_t halfX, int16_t halfY, uint32_t colour,
                            const std::vector<std::vector<DemoBoxFrame>>& anims, bool openToMinusX = false);
// A mark on the floor under such a box, a square of half side `half` and
// its colour, lying still at `lift` above the model's base in every frame
// (level units). It is the model's second node: what the game measures of
// the model's first node alone (a prop's collision box) is the box's.
struct DemoFloorMark {
  int16_t half;
  int16_t lift;
  uint32_t colour;
};
Bytes BuildAnimatedBoxModel(int16_t halfX, int16_t halfY, uint32_t colour,
                            const std::vector<std::vector<DemoBoxFrame>>& anims, const DemoFloorMark& mark);

// Adds the objects to level 1 (other levels are left alone).
void AddDemoObjects(DemoLevel& demo);
// The models the objects draw.
void AddDemoObjectModels(DemoModels& models);

// Where they stand (level units), for the runs and shots that visit them.
// The floor trap's patch across the road (x 790 to 910), past the
// cut-scene's spot, slows him under the archer's watch
// (tools/demo/demo_watch.h).
constexpr int32_t kDemoTrapX = 850;
// The chest stands 1.3 m off the road on its far side (+y), past the trap:
// he stops beside it to open it, out of the crusher's reach.
constexpr int32_t kDemoChestX = 1050, kDemoChestY = 130;
// The pit: the near block (x 1250 to 1450), the pit 1.5 m wide with the rope
// hanging over its middle, the far block (x 1600 to 1800). The pit has no
// floor: it runs across the whole yard (the level's floor lies in two pieces
// either side of it, tools/demo/demo_levels.cpp), so that it cannot be walked
// round, and whoever steps into it falls to his death below the level.
constexpr int32_t kDemoPitY = 0;
constexpr int32_t kDemoRopeX = 1525, kDemoRopeTop = 450;
constexpr int32_t kDemoNearBlockX = 1350, kDemoFarBlockX = 1700;
constexpr int32_t kDemoPitNearX = 1450, kDemoPitFarX = 1600;
// The crusher hangs over the near block, dark brown over a yellow patch on
// the block's top that marks where it falls: it judders as he comes within
// 1 m of it (from x 1195, by the block's face) and drops 2.4 s later, as he
// hangs on the rope or has jumped off it, in view beside him; whoever stays
// on the block under it is crushed. It hangs over the block's near part
// (its box from x 1255 to 1335), wholly over the block's top, so that he
// who waits on the road against the block's face (his box to x 1250) sees
// it fall in front of him unhurt, and clear of where he leaves the block's
// far edge (his box from x 1346 on), so that a jump there at the rope never
// strikes it; its drop of 2.5 m brings it down on the block's top.
constexpr int32_t kDemoCrusherX = 1295, kDemoCrusherZ = 350;
// Past the far block, the high step (x 1800 to 1950, 2 m up), which he
// climbs from the far block, and the sinking platform 50 cm off it (x 2000
// to 2100), level with its top, in a well between the step and a wall
// higher than any jump (5 m) at the floor's end (x 2100 to 2120): running
// off the step's edge he is carried on over the gap onto it, and it sinks its
// full 2 m under him, no further than the floor, and sets him down in the
// exit, which lies under it. The gap is wider than half his box (45 cm):
// nowhere on the platform does his box reach over the step, whose top edge
// would otherwise catch it as the platform sinks and hold him up in a fall;
// and narrower than his box, so that nothing but the platform takes him
// down into the well.
constexpr int32_t kDemoHighStepX = 1875;
constexpr int32_t kDemoSinkingGap = 50;
constexpr int32_t kDemoSinkingX = 2050;
constexpr int32_t kDemoSinkingRestZ = 200, kDemoSinkingDepth = 200;
constexpr int32_t kDemoWellWallX = 2110, kDemoWellWallHeight = 500;
// The floor's far edge along +x on level 1, behind the wall.
constexpr int32_t kDemoRoadEndX = 2120;
// The chest's model (the first level has a chest of its own).
constexpr uint16_t kDemoChestModel = 872;

}  // namespace tools
