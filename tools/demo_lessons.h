// The first demo level's last lessons, at the end of the way into the
// fighting corner (the road that the jump at the hero's start turns along -y
// at x 40, through the breakable crate and over the pickups): a chest beside
// the way, and at its end a climbing block 3 m high.
// Jumping at it he catches its top edge and hangs from it; a jump climbs up
// onto its top, DOWN lowers him into the hang again and DOWN lets go. Once
// he has stood on its top it gives way after a while.
#pragma once

#include <cstdint>

#include "tools/demo_kit.h"

namespace tools {

// Adds the chest and the climbing block to level 0 (other levels are left
// alone).
void AddLessons(DemoLevel& demo);
// The climbing block's model.
void AddLessonModels(DemoModels& models);

// Where they stand (level units), for the runs that visit them. The way
// runs along x 40, past the orb at y -700.
constexpr int32_t kDemoLessonRoadX = 40;
// The chest 90 cm off the way's line, its middle at y -850: the hero
// passing it comes within the 1.5 m from which he can open it.
constexpr int32_t kDemoLessonChestX = -50, kDemoLessonChestY = -850;
// The climbing block: 1.2 m across the way and 2.5 m along it, from y -950
// to -1200, its top 3 m up.
constexpr int32_t kDemoClimbBlockY = -1075, kDemoClimbBlockHalfX = 60, kDemoClimbBlockHalfY = 125;
constexpr int32_t kDemoClimbBlockTop = 300;

}  // namespace tools
