// The item a chest gives, as the chest's close-up shows it when the chest
// opens: it turns once before the player, one of three turns (the chest
// counter's 0, 1 or 2) that each last as long.
#pragma once

#include <cstdint>

#include "tools/bar_writer.h"

namespace tools {

// Key frames of one turn (one a ticking pass: about 1.5 s).
constexpr uint16_t kDemoChestItemTurnFrames = 24;
// Its size as built; the close-up draws it at a quarter.
constexpr int16_t kDemoChestItemHalf = 70, kDemoChestItemHeight = 200;

// The vertex-animated model of the item, three animations of one turn each.
Bytes BuildChestItemModel(uint16_t texture);

}  // namespace tools
