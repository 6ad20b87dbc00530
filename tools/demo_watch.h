// The second demo level's watch: a running jump at the hero's start turns
// his road off along -y, across the two soldiers' rounds beside the road,
// towards an archer who stands at its end watching it. The archer is a
// soldier made at its record and given its bow as the level starts; its
// record is also the circle it watches. The hero who comes into sight within
// it makes it raise its bow, and within the circle it shoots at him.
#pragma once

#include <cstdint>

#include "tools/demo_kit.h"

namespace tools {

// Where the jump turns his road (a circle of path zone 0.4 m to 1.6 m up,
// just ahead of his start at x -600, y 0, past the checkpoint) and the road
// it turns to: along -y at x -160, where the running
// jump brings him down, from the main road to 10.5 m off it.
constexpr int32_t kDemoWatchTurnX = -250, kDemoWatchTurnRadius = 60;
constexpr int32_t kDemoWatchRoadX = 180, kDemoWatchRoadEndY = -800;
// The archer at the end of that road, facing up it (+y) toward the hero
// coming; the circle it watches, 2.5 m round it.
constexpr int32_t kDemoArcherX = kDemoWatchRoadX, kDemoArcherY = -1100;
constexpr uint16_t kDemoArcherWatchRadius = 300;
// Adds the turn, the road and the archer to level 1 (other levels are left
// alone). Its bow (model 42) is the one the hero's figure set carries.
void AddWatch(DemoLevel& demo);

}  // namespace tools
