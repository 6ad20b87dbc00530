// The demo set's riding level (chapter 3, level 0): the track's four
// segments, a course of hurdles in the rider's band that he must steer past
// (over, under or round each), orbs to catch along it and riding foes past
// it, its exit past them, and the models of the rider and his mount.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/demo/demo_kit.h"
#include "tools/synthetic_level.h"

namespace tools {

constexpr int kRidingChapter = 3;
// The rider's start (his home): the band he steers in lies around it.
constexpr int32_t kRidingStartX = 0, kRidingStartY = 0, kRidingStartZ = 300;

// The hurdles of the level's course, each a prop of the obstacle kind: a
// rock (round it, or over it at the top of the band), a pillar (round it), a
// low wall across the band (over it) and a board hanging across it (under
// it).
enum class Hurdle { kRock, kPillar, kLowWall, kBoard };
struct CourseHurdle {
  int32_t metres;  // how far ahead of his start it stands
  Hurdle kind;
  int32_t x;  // its place across the track
};

// The level's entry of "levels.bar".
Bytes BuildRidingLevel();
// A segment of a riding track: the road of the first riding level's segment
// `road` (0 to 3: 20, 30, 15 and 15 m long) and `nodes` - 1 posts along its
// sides, `nodes` geometry nodes in all.
void AddTrackSegment(SyntheticLevel& level, int road, int32_t nodes);
// The second riding level (level 1): its own track, and the riding boss
// waiting on it (tools/demo/demo_boss37.cpp).
Bytes BuildRidingBossLevel();
// The models the riding level draws: the rider (8), his mount (7) unless
// the list has it already, the track pieces and the obstacle.
void AddRidingModels(DemoModels& models);
// The textures the rider's and the mount's appearances choose (ids 7 and
// 3), beside the demo's one texture.
std::vector<std::pair<uint16_t, Bytes>> RidingTextures();
// A "data.sav" like the demo's, but saved at a riding level (0 or 1).
Bytes BuildRidingSave(int language, int level = 0);

}  // namespace tools
