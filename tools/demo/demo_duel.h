// The duelling ground's duellist (chapter 4, level 0, a level of its own so
// that no other fighter hears its alarm): a sword fighter of record type 21
// led by the duel controller, standing 5 m off the hero's road on its -y
// side. Its own record's box is its ground, which takes in the stretch of the road
// from x -600 to 0: while the hero stays off it (at his start, x -800) the
// fighter only turns to him; once he comes onto it, it walks up to him and,
// within 2 m, opens the blade exchange. The level's start script wakes it
// (placing it as a fighter of type 21, the record's actor script giving it
// its ground) and puts it under the duel controller. Its sword (model 71) is
// a thin block. The way on, at the far end of the hero's road, stays shut
// until the hero has beaten the duellist in an exchange (the sword pressed
// while its blade comes, the game slowed) and left it dazed: the duel
// controller runs the duellist's linked event as it is beaten, and the event
// the start script gave it opens the exit.
#pragma once

#include <cstdint>

#include "tools/demo/demo_kit.h"

namespace tools {

// The duelling ground's chapter (its level 0).
constexpr int kDuelGroundChapter = 4;
// Where the duellist stands and the half sides of its ground (level units):
// x -600 to 0, y -1100 to 100.
constexpr int32_t kDemoDuellistX = -300, kDemoDuellistY = -500;
constexpr uint16_t kDemoDuelGroundHalfX = 300, kDemoDuelGroundHalfY = 600;
// The duellist's sword, as its set-up attaches it.
constexpr uint16_t kDuelSwordModelId = 71;
// The exchanges the hero must win before the way on opens (each beat's event
// names the next beat's, the last opens the exit).
constexpr int kDuelBeatsToOpen = 1;

// Adds the duellist, its ground and the start script that wakes it to the
// duelling ground (other levels are left alone).
void AddDuel(DemoLevel& demo);
// The duellist's sword.
void AddDuelModels(DemoModels& models);
// A saved game that puts Continue at the duelling ground, with the given
// language chosen.
Bytes BuildDuelGroundSave(int language);

}  // namespace tools
