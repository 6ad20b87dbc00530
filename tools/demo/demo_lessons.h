// The first demo level's last lessons, in the fighting corner on the
// road's second leg (along -y from the turn at x 1140, past the push block, through the
// breakable crate and over the pickups): a chest beside the way, and at the
// corner's end, on the way before the exit, a climbing block 3 m high.
// Jumping at it he catches its top edge and hangs from it; a jump climbs up
// onto its top, DOWN lowers him into the hang again and DOWN lets go. Once
// he has stood on its top it gives way after a while.
#pragma once

#include <cstdint>

#include "tools/demo/demo_kit.h"

namespace tools {

// Adds the chest and the climbing block to level 0 (other levels are left
// alone).
void AddLessons(DemoLevel& demo);
// The climbing block's model.
void AddLessonModels(DemoModels& models);

// Where they stand (level units), for the runs that visit them. The corner
// lies on the road's second leg, from y -2214 past the push block (its
// entry, kDemoCornerY); everything in it is placed from there. Its way runs
// along x 1085: the turn onto the leg (a circle of 60 cm round x 1140) takes
// the hero as he runs in along y 0 and sets him running along -y at about
// x 1091, 6 cm to the +x side of that line, where the flow road's run puts
// him (a run of another pace or phase, or a jump into the circle, sets him
// on another line, up to x 1200: those lead through the corner as well).
// The way passes the orb 7 m on.
constexpr int32_t kDemoLessonRoadX = 1085, kDemoCornerY = -2214;
// The chest 90 cm off the way's line, 8.5 m on: the hero passing it comes
// within the 1.5 m from which he can open it.
constexpr int32_t kDemoLessonChestX = kDemoLessonRoadX - 90, kDemoLessonChestY = kDemoCornerY - 850;
// The climbing block: 1.2 m across the way and 2.5 m along it, from 9.5 m
// to 12 m on, its top 3 m up.
constexpr int32_t kDemoClimbBlockY = kDemoCornerY - 1075, kDemoClimbBlockHalfX = 60,
                  kDemoClimbBlockHalfY = 125;
constexpr int32_t kDemoClimbBlockTop = 300;

}  // namespace tools
