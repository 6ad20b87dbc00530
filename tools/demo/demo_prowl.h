// The guard post's creatures: a prowling creature and a grabbing one that
// wait, out of play, in the yard beyond the post's +y wall, away from the
// post's guards and its road. The hero who steps into that part of the yard
// wakes them: the prowler rests until he comes within 8 m and then stalks
// him; the grabber comes after him wherever he goes, swats him when he
// stands open before it and seizes and throws him when he keeps busy near
// it. Both are soldiers' figures led by the creatures' brains.
#pragma once

#include <cstdint>

#include "tools/demo/demo_kit.h"

namespace tools {

// Where the two stand (level units) on level 0 of the guard post, and the
// zone across the yard's +y strip that wakes them.
constexpr int32_t kDemoProwlerX = -500, kDemoProwlerY = 1050;
constexpr int32_t kDemoGrabberX = 500, kDemoGrabberY = 1050;
constexpr int32_t kDemoProwlWakeY = 1000, kDemoProwlWakeHalfX = 1150, kDemoProwlWakeHalfY = 180;
// Their health: the stronger prowler strikes more often.
constexpr int32_t kDemoProwlerHealth = 200;
constexpr int32_t kDemoGrabberHealth = 300;

// Adds both creatures and the zone that wakes them to the guard post's
// level 0 (other levels are left alone).
void AddProwl(DemoLevel& demo);

}  // namespace tools
