// The guard post's guards (chapter 2, level 0): three soldiers standing in
// the post, woken as the level starts, and the AI zone they belong to, whose
// stand points lie across the hero's road before them. As the hero walks in
// through the post's mouth, a trigger zone switches the zone on: the guards
// run to their stand points and taunt him from there. A few steps on, a
// second trigger switches the zone off: the guards stand, back with their
// patrols; a third, a step further, sets them on him: they draw and fight.
// The guards see him on the move before them, and the first cries the
// alarm as it first sees him (as he comes to the stand points): alerted,
// they go to the hunt as soon as the zone lets them go.
#pragma once

#include <cstdint>

#include "tools/demo/demo_kit.h"

namespace tools {

// The guards, where they stand as the level starts (level units). An enemy
// moves only while it is within 8 m (along x) of the character under
// control: from where the hero stops between the two triggers (about x 0)
// all three are within reach, and from the first trigger (x -150 to -50)
// as well.
struct DemoGuard {
  int32_t x, y;
};
constexpr DemoGuard kDemoGuards[3] = {{600, 300}, {600, -300}, {650, 0}};
// The AI zone record and its stand points (relative to it), at its height:
// two either side of his road, one on it.
constexpr int32_t kDemoZoneX = 400, kDemoZoneY = 0;
struct DemoStandPoint {
  int32_t dx, dy;
};
constexpr DemoStandPoint kDemoStandPoints[3] = {{-100, 250}, {-100, -250}, {0, 0}};
// The three trigger zones across his road (y 0): rectangles around (x, 0)
// reaching halfX along x and across the post's width along y. The first
// switches the zone on, the second off, the third sets the guards on him.
constexpr int32_t kDemoZoneOnX = -100, kDemoZoneOffX = 150, kDemoFightX = 250;
constexpr int32_t kDemoTriggerHalfX = 50, kDemoTriggerHalfY = 650;

// Adds the guards, their zone and its two triggers to the guard post's
// level 0 (other levels are left alone).
void AddZones(DemoLevel& demo);

}  // namespace tools
