// Numbers the enemies' files share: units, turns, the game speed their
// speeds are given at, and the common enemies' reaches and status times.
#pragma once

#include <cstdint>

// A metre in 16.16.
constexpr int32_t kOneMetre = 65536;
// A quarter and a half of a turn of heading (4096 a turn).
constexpr int32_t kQuarterTurn = 1024;
constexpr int32_t kHalfTurn = 2048;
// The game speed at which the enemies' speeds and fades are given.
constexpr int32_t kNormalGameSpeed = 930;

// Closer than this (world units) to its target a walk is not begun, or ends.
constexpr int32_t kArrivedDistance = 30;
// How long the suspicious status icon shows.
constexpr int32_t kSuspiciousTicks = 75;
// A common enemy's reach for grabbing the hero (world units, flat and in
// height).
constexpr int32_t kGrabReach = 120;
constexpr int32_t kGrabHeight = 50;
