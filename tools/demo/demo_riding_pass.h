// The narrow pass (chapter 5, level 1), the riding chapter's second track,
// which the armed boss's ground leads to: the creatures of record type 33
// wait beside a narrow track, a leaper crossing from the left for his orbs
// and two pouncers lurking close by his lane, which rise beside him and
// spring unless his slash meets them; gates all along it, which he must
// steer through, leave him at the side where each pouncer lurks before it
// rises. The level ends in a zone past the course and leads on to the
// giant's hall.
#pragma once

#include <cstdint>

#include "tools/bar_writer.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_riding.h"
#include "tools/demo/demo_riding_foes.h"

namespace tools {

constexpr int kRidingPassChapter = kRidingFoesChapter;
constexpr int kRidingPassLevel = 1;

// The leaper waits 60 m ahead, 16 m to the left, and crosses to him while
// he has nothing else to meet; the first pouncer lurks 195 m ahead, 2.35 m
// to the right of his lane, the second 340 m ahead, 2.35 m to the left:
// each comes up as he comes level with it, a metre ahead of him and 1.65 m
// inside the edge where the gate before it has left him, clear of him and
// within his slash's reach (as on the wild track, kRidingPounceInside), aims
// at once and springs. The rider starts at (0, 0, 300) and steers within
// 4 m of it.
constexpr RidingFoe kRidingPassFoes[3] = {
    {1, -1600, 6000, 0},
    {2, kRidingBandEdge - kRidingPounceInside, 19500, 300},
    {2, -(kRidingBandEdge - kRidingPounceInside), 34000, 300},
};
// The course: the gate before each pouncer opens only at its side, so that
// it rises beside him, within his slash's reach, and the gate after it comes into sight once it has
// sprung or fallen; the rest mix the moves, each asking one move (a side or
// a height) from where the last one left him. The first stands 150 m off:
// he meets the leaper, which his orbs bring down while he keeps his lane,
// before any gate asks him to move.
constexpr Gate kRidingPassCourse[] = {
    {150, Side::kRight, Height::kFull},   {295, Side::kLeft, Height::kFull},
    {440, Side::kAcross, Height::kTop},   {510, Side::kLeft, Height::kBottom},
    {585, Side::kRight, Height::kBottom}, {660, Side::kAcross, Height::kTop},
    {725, Side::kLeft, Height::kFull},    {790, Side::kLeft, Height::kBottom},
    {865, Side::kRight, Height::kBottom},
};
// The exit, 925 m ahead, past the course: on to the giant's hall (chapter
// 6's first level, counted from 1).
constexpr DemoFlowZone kRidingPassExit = {0, 92500, 1000, 300};
constexpr DemoExitTarget kRidingPassExitTarget = {6, 1};
// Its fog: the storm's dark of the sky it shares with chapter 6.
constexpr uint32_t kRidingPassFog = 0x282C34;

// The level's entry of "levels.bar".
Bytes BuildRidingPassLevel();
// A "data.sav" like the demo's, but saved at the narrow pass.
Bytes BuildRidingPassSave(int language);

}  // namespace tools
