// The demo's level objects of chapter 1, level 1, each on the hero's road
// (y 0, along +x) past the cut-scene's spot, in the order he meets them: a
// crusher over the road, a floor trap across it, a chest beside the road
// whose opening shows the chest screen, a rope over a pit between two raised
// blocks, then a high step and a sinking platform off it that lowers him to
// the floor, before the exit.
#pragma once

#include <vector>

#include "tools/demo/demo_kit.h"

namespace tools {

// A box of half sides halfX, halfY as a vertex-animated model: each
// animation is a list of key frames, each frame the height of the box's top
// above its base and a lift of its base (level units; negative lowers it).
struct DemoBoxFrame {
  int16_t top;
  int16_t lift;
};
Bytes BuildAnimatedBoxModel(int16_t halfX, int16_t halfY, uint32_t colour,
                            const std::vector<std::vector<DemoBoxFrame>>& anims);

// Adds the objects to level 1 (other levels are left alone).
void AddDemoObjects(DemoLevel& demo);
// The models the objects draw.
void AddDemoObjectModels(DemoModels& models);

// Where they stand (level units), for the runs and shots that visit them.
// The crusher hangs over the road just past the cut-scene's spot (to x
// 400), dark brown over a yellow patch on the road that marks where it
// falls: it judders as he comes within 1 m of it (from x 360) and drops
// 2.4 s later, so that he runs on under it; whoever stays under it is
// crushed. It hangs before the stretch of road the archer watches
// (tools/demo/demo_watch.h), so that no arrow stops him under it (one that
// strikes him throws him on along the road).
constexpr int32_t kDemoCrusherX = 460, kDemoCrusherZ = 250;
// The floor trap's patch across the road past it (x 540 to 660) slows him.
constexpr int32_t kDemoTrapX = 600;
// The chest stands 1.3 m off the road on its far side (+y), past the trap:
// he stops beside it to open it.
constexpr int32_t kDemoChestX = 740, kDemoChestY = 130;
// The pit: the near block (x 850 to 1050), the pit 1.5 m wide with the rope
// hanging over its middle, the far block (x 1200 to 1400). The pit has no
// floor: it runs across the whole yard (the level's floor lies in two pieces
// either side of it, tools/demo/demo_levels.cpp), so that it cannot be walked
// round, and whoever steps into it falls to his death below the level.
constexpr int32_t kDemoPitY = 0;
constexpr int32_t kDemoRopeX = 1125, kDemoRopeTop = 450;
constexpr int32_t kDemoNearBlockX = 950, kDemoFarBlockX = 1300;
constexpr int32_t kDemoPitNearX = 1050, kDemoPitFarX = 1200;
// Past the far block, the high step (x 1400 to 1550, 2 m up), which he
// climbs from the far block, and the sinking platform 50 cm off it (x 1600
// to 1700), level with its top: running off the step's edge he is carried
// on over the gap onto it, and it sinks its full 2 m under him, no further
// than the floor, and sets him down before the exit. The gap is wider than half his box (45 cm): nowhere on
// the platform does his box reach over the step, whose top edge would
// otherwise catch it as the platform sinks and hold him up in a fall.
constexpr int32_t kDemoHighStepX = 1475;
constexpr int32_t kDemoSinkingGap = 50;
constexpr int32_t kDemoSinkingX = 1650;
constexpr int32_t kDemoSinkingRestZ = 200, kDemoSinkingDepth = 200;
// The chest's model (the first level has a chest of its own).
constexpr uint16_t kDemoChestModel = 872;

}  // namespace tools
