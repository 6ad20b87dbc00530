// The guard post's captain: the boss of record type 35 in the guard post's
// second level (chapter 2, level 1), the captain's yard. The level's start
// script brings him into play (a spawned boss waits, inactive, until a
// script wakes it); he stands in the middle of the yard, on the hero's road
// (along +x from his start), and fights him there: his crusher called down
// on the hero, then his strike, his weapon thrown to the end of his line and
// his return where it lands. The yard's exit, at the road's far end, opens
// once he has fallen. His figure (model 9) is a copy of the hero's,
// which carries every animation he plays, its polygons of the soldiers'
// texture; his weapon (model 25) a long blade, and his crusher (model 257) a
// block that hangs over the hero, drops and rises.
#pragma once

#include <cstdint>

#include "tools/demo/demo_kit.h"

namespace tools {

// The captain's figure, his weapon and his crusher.
constexpr uint16_t kBoss35ModelId = 9;
constexpr uint16_t kBoss35WeaponModelId = 25;
constexpr uint16_t kBoss35CrusherModelId = 257;

// Where he stands (level units): 10 m along the hero's road from his start
// at (-800, 0), in the middle of the yard's four pillars.
constexpr int32_t kDemoBoss35X = 200, kDemoBoss35Y = 0;
// The yard's guard keeps to the square within its four pillars (14 m by
// 18 m about the yard's centre): he walks out of it no further.
constexpr int32_t kDemoCaptainsYardX = 0, kDemoCaptainsYardY = 0;
constexpr uint16_t kDemoCaptainsYardHalfX = 700, kDemoCaptainsYardHalfY = 900;
// His health as the yard's start script sets it: six of the hero's blows
// (20 each) fell him, where the game's 800 would take forty, so that the
// demo's road through the fight stays short.
constexpr uint16_t kDemoBoss35Health = 120;

// Adds the captain's record, the yard's exit shut until he has fallen and
// the start script that brings him in to the guard post's level 1 (other
// levels are left alone).
void AddBoss35(DemoLevel& demo);
// The camera over the captain's yard: a zone over the whole level, added after
// the level's own camera zone so that its framing is the one taken.
void AddBoss35Camera(DemoLevel& demo);
// His figure, his weapon and his crusher.
void AddBoss35Models(DemoModels& models);
// A "data.sav" like the demo's, but saved at the captain's yard, at the
// difficulty given (0 easy, 1 normal).
Bytes BuildBoss35Save(int language, int difficulty = 0);

}  // namespace tools
