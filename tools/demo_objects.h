// The demo's level objects of chapter 1, level 1: a rope over a pit between
// two raised blocks on the hero's road, a sinking platform, a floor trap, a crusher and a chest
// whose opening shows the chest screen.
#pragma once

#include <vector>

#include "tools/demo_kit.h"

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
constexpr int32_t kDemoObjectsY = -800;
// The pit lies on the hero's road, west of his start at (-600, 0): the near
// block from x -650, the pit, the far block to the floor's edge at -1200.
constexpr int32_t kDemoPitY = 0;
constexpr int32_t kDemoRopeX = -925, kDemoRopeTop = 450;
constexpr int32_t kDemoSinkingX = -400;
constexpr int32_t kDemoTrapX = 0;
constexpr int32_t kDemoCrusherX = 400, kDemoCrusherZ = 250;
constexpr int32_t kDemoChestX = 800;
// The chest's model (the first level has a chest of its own).
constexpr uint16_t kDemoChestModel = 872;

}  // namespace tools
