// The duellist's ground (chapter 6, level 1, the demo's last): the swordsman of record type 0
// waits on the hero's road, 8 m ahead of his start, under the giant's hall's
// violet dusk. The level's start script brings it into play
// (a spawned boss waits, inactive, until a script wakes it) and hands the
// hero his sword. It sees him at once, comes at him, winds up, holds and
// strikes; he guards or takes the blow, and his own blows fell it. Its
// figure (model 10) and sword (model 11) are the soldiers'. Its fall ends
// the level, and the game: a zone over the whole ground, which fires when no
// living enemy is left inside it, ends the level towards the game-complete
// screen.
#pragma once

#include <cstdint>

#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_kit.h"

namespace tools {

// The chapter and level the duellist holds: after the giant's hall.
constexpr int kDuelistChapter = 6;
constexpr int kDuelistLevel = 1;
// Where it stands (level units): on the hero's road (y 0), 8 m along +x
// from his start at (-800, 0).
constexpr int32_t kDemoDuelistX = 0, kDemoDuelistY = 0;
// Where its fall leads: the chapter (255: none, the game is complete) and
// the level counted from 1.
constexpr DemoExitTarget kDuelistExitTarget = {255, 1};
// The zone that watches the ground for the duellist: the whole ground, up to
// its walls and corners, all of the floor the duellist can walk.
constexpr uint16_t kDuelistWatchHalf = kWholeGroundWatchHalf;

// Adds the duellist, its start script and the watching zone that ends the
// level to the duellist's ground (other levels are left alone).
void AddDuelist(DemoLevel& demo);
// A saved game that puts Continue at the duellist's ground, at the
// difficulty given (0 easy, 1 normal).
Bytes BuildDuelistSave(int language, int difficulty = 0);

}  // namespace tools
