// What a chest gives: a piece of a heart, three of which raise the hero's
// health. The chest's close-up shows the piece turning once before the
// player as it joins the pieces found before it (the chest counter's 0, 1
// or 2 pieces: one animation each, all of one length).
#pragma once

#include <cstdint>

#include "tools/bar_writer.h"

namespace tools {

// Key frames of one turn (one a ticking pass: about 1.5 s).
constexpr uint16_t kDemoChestItemTurnFrames = 24;
// The heart's pieces; it is built 138 wide, 135 high and 20 deep about its
// middle, and the close-up draws it at a quarter.
constexpr int kDemoChestPieces = 3;

// The vertex-animated model of the heart: its three pieces (the left lobe,
// the right lobe, the point), one box each. Animation c shows the c pieces
// found before in place, piece c flying in to join them, and none of the
// pieces still to find.
Bytes BuildChestItemModel(uint16_t texture);

}  // namespace tools
