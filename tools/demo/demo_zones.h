// The guard post's guards (chapter 2, level 0): three soldiers standing in
// the post, woken as the level starts, and the AI zone they belong to, whose
// stand points lie on and beyond the hero's road before him. As the hero walks in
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
// control: from where the hero stops between the first two triggers (about
// x 0, give or take a few steps) all three are within reach. None stands on
// the near side of his road (-y), between him and the camera.
struct DemoGuard {
  int32_t x, y;
};
constexpr DemoGuard kDemoGuards[3] = {{600, 300}, {700, 350}, {650, 0}};
// A guard's health: a blow takes 20, so three blows that land fell it.
constexpr uint16_t kDemoGuardHealth = 60;
// The AI zone record and its stand points (relative to it), at its height:
// two beyond his road, one on it, so that none taunts him from between him
// and the camera, which looks on from the road's near side.
constexpr int32_t kDemoZoneX = 400, kDemoZoneY = 0;
struct DemoStandPoint {
  int32_t dx, dy;
};
constexpr DemoStandPoint kDemoStandPoints[3] = {{-100, 250}, {100, 250}, {0, 0}};
// The three trigger zones across his road (y 0): rectangles around (x, 0)
// reaching halfX along x and across the post's width along y. The first
// switches the zone on, the second off, the third sets the guards on him.
// A player who runs in and lets go stops a few steps either side of x 0:
// past the first (x -300 to -200) and short of the second (x 200 to 300),
// however early or late he lets go. Running on, he meets the guard on the
// road at its stand point (x 400) in the third (x 300 to 400), the guards
// turned loose by the second a step before.
constexpr int32_t kDemoZoneOnX = -250, kDemoZoneOffX = 250, kDemoFightX = 350;
constexpr int32_t kDemoTriggerHalfX = 50, kDemoTriggerHalfY = 650;

// Adds the guards, their zone and its two triggers to the guard post's
// level 0 (other levels are left alone).
void AddZones(DemoLevel& demo);

}  // namespace tools
