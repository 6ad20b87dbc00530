// The demo set's riding foes (chapter 5, level 0): a riding track where the
// creatures of record type 33 come at the rider one after the other, a
// runner and a leaper that his orbs bring down, and two pouncers that rise
// beside him, each of which he meets with his slash at its side of his band,
// where a gate has left him; past them a course of gates that he must steer
// through. Each creature waits on the track ahead
// until the track brings it near him; the level ends in a zone past the
// course.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_kit.h"
#include "tools/demo/demo_riding.h"
#include "tools/levels_writer.h"
#include "tools/texture_writer.h"

namespace tools {

constexpr int kRidingFoesChapter = 5;

// Where each creature waits on the track ahead: its variant (0 runs off
// across the track, 1 crosses to the rider and leaps, 2 lurks until he
// passes and pounces) and its place. The track brings each to him at its
// pace (1 m a frame), and each wakes by its distance from him: the runner
// and the leaper 20 m ahead, a pouncer as he comes level with it.
struct RidingFoe {
  uint16_t variant;
  int32_t x, y, z;
};
// The runner rises 35 m ahead on the left, 3.5 m from his lane, and runs
// across it; the leaper waits 55 m ahead, 16 m to the right, and crosses
// to him, meeting his orbs before the first gate comes into sight; the
// first pouncer lurks 180 m ahead, 2.35 m left of his lane, 40 m past a
// gate open only at the left, the second 320 m ahead, 2.35 m to the right,
// 40 m past a gate open only at the right. Each comes up as he comes level
// with it, a metre ahead of him and 1.65 m inside the edge of the band
// where that gate has left him (kRidingPounceInside): clear of him, its
// length lying across the track between him and the lane's middle, yet
// within his slash's reach (2 m); and aims at once. The rider starts at
// (0, 0, 300) and steers within 4 m of it.
constexpr int32_t kRidingBandEdge = 400, kRidingPounceInside = 165;
constexpr RidingFoe kRidingFoes[4] = {
    {0, -350, 3500, 0},
    {1, 1600, 5500, 0},
    {2, -(kRidingBandEdge - kRidingPounceInside), 18000, 300},
    {2, kRidingBandEdge - kRidingPounceInside, 32000, 300},
};
// The level ends in a zone 985 m ahead, past the course, and leads on to
// the armed boss's ground (chapter 4's second level, counted from 1).
constexpr DemoFlowZone kRidingFoesExit = {0, 98500, 1000, 300};
constexpr uint16_t kRidingFoesNextChapter = 4, kRidingFoesNextLevel = 2;
// A creature of record type 33 on a riding track, made as the level starts.
void AddRidingFoe(SyntheticLevel& level, const RidingFoe& foe);
// The homing orbs the rider throws by turns, waiting out of sight.
void AddHomingOrbs(SyntheticLevel& level);

// A segment of a foes' track: the first riding level's road it draws and
// its geometry nodes (tools/demo/demo_riding.h, AddTrackSegment).
struct FoesTrackSegment {
  int road, nodes;
};
// A level's entry of "levels.bar" where a riding track of `segments` brings
// the creatures `foes` to the rider, with his homing orbs, and the gates of
// `course` (tools/demo/demo_riding.h), and then the exit towards `target`.
Bytes BuildFoesTrackLevel(std::span<const FoesTrackSegment> segments, std::span<const RidingFoe> foes,
                          std::span<const Gate> course, const DemoFlowZone& exit,
                          const DemoExitTarget& target);
// The level's entry of "levels.bar".
Bytes BuildRidingFoesLevel();
// Puts the riding foes' chapter (its level 0 the level above, under a
// cloudy night, its level 1 the narrow pass, tools/demo/demo_riding_pass.h)
// into the chapter entries of "levels.bar"; `plain` is the demo's empty
// chapter table.
void AddRidingFoesChapter(std::vector<Bytes>& chapters, const ChapterTable& plain);
// The texture the creature's model shows: its appearance picks the mesh
// group of texture 0.
constexpr uint16_t kRidingFoeTexture = 0;
// The creature's model (13), and the light texture its colours show on.
void AddRidingFoeModels(DemoModels& models);
TextureRecord RidingFoeLook();
// A "data.sav" like the demo's, but saved at the riding foes' level.
Bytes BuildRidingFoesSave(int language);

}  // namespace tools
