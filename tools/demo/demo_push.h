// The demo's pushable block: a heavy block on level 0 beside the hero's
// road's second leg (along -y on x 1140), just beyond it (+x), between the
// blade and the exit, that he takes hold of and pushes or pulls.
#pragma once

#include "tools/demo/demo_kit.h"

namespace tools {

// The block's model (a prop model of the object library) and its place
// (level units): a 1 m cube standing on the floor.
constexpr uint16_t kPushBlockModelId = 613;
constexpr int32_t kPushBlockX = 1300, kPushBlockY = -2150;
constexpr int32_t kPushBlockHalf = 50, kPushBlockHeight = 100;

// Adds the block's record to level 0 (nothing on other levels).
void AddPushBlock(DemoLevel& demo);
// The block's model.
void AddPushBlockModels(DemoModels& models);

}  // namespace tools
