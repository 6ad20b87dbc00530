// The demo's pushable block: a heavy block on level 0, off the hero's road
// toward -x, that he takes hold of and pushes or pulls.
#pragma once

#include "tools/demo_kit.h"

namespace tools {

// The block's model (a prop model of the object library) and its place
// (level units): a 1 m cube standing on the floor.
constexpr uint16_t kPushBlockModelId = 613;
constexpr int32_t kPushBlockX = -850, kPushBlockY = -500;
constexpr int32_t kPushBlockHalf = 50, kPushBlockHeight = 100;

// Adds the block's record to level 0 (nothing on other levels).
void AddPushBlock(DemoLevel& demo);
// The block's model.
void AddPushBlockModels(DemoModels& models);

}  // namespace tools
