// The demo set's riding level (chapter 3, level 0): the track's four
// segments, a course of hurdles in the rider's band that he must steer past
// (over, under or round each), orbs to catch along it and riding foes past
// it, its exit past them, and the models of the rider and his mount.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/demo/demo_kit.h"
#include "tools/synthetic_level.h"

namespace tools {

constexpr int kRidingChapter = 3;
// The rider's start (his home): the band he steers in lies around it.
constexpr int32_t kRidingStartX = 0, kRidingStartY = 0, kRidingStartZ = 300;

// A riding course: rows of hurdles across the track ahead of the rider's
// start, each a prop of the obstacle kind that hurts him as his box meets
// it. Every row asks two things at once: orange pillars (and a rock) across
// his band leave open only its left edge, its right edge or both edges
// (round them), and across the whole band stands a yellow low wall (over
// it) or hangs a green board at his height (under it). So a row lets him by
// only at a corner of his band, which two moves reach, and the rows come
// 30 m apart (1.9 s at the track's pace), each asking one move after the
// last. Each bars the middle of his band, the middle height at either
// edge, and its top and bottom in the middle: a rider who holds one way
// (or none) the whole ride meets every row.
enum class Open { kLeft, kRight, kEdges };
enum class Pass { kOver, kUnder };
struct CourseRow {
  int32_t metres;  // how far ahead of his start it stands
  Open open;       // the side the pillars leave open
  Pass pass;       // over a low wall or under a board
};
// Adds the rows' hurdles to a riding level (their models are among the
// riding level's, AddRidingModels).
void AddCourse(SyntheticLevel& level, std::span<const CourseRow> rows);

// An orb to find on the rider's way, 30 m ahead of his start in the middle
// of his band, for a track that places none of its own.
void AddOrbToFind(SyntheticLevel& level);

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
