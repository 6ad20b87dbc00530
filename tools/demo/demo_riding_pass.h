// The narrow pass (chapter 5, level 1), the riding chapter's second track,
// which the armed boss's ground leads to: the creatures of record type 33
// wait beside a narrow track, a leaper crossing from the left for his orbs
// and two pouncers lurking close by his lane, which rise beside him and
// spring unless his slash meets them; a course of hurdles all along it,
// which he must steer past, narrows the pass to the side where each pouncer
// lurks before it rises. The level ends in a zone past the course and leads
// on to the giant's hall.
#pragma once

#include <cstdint>

#include "tools/bar_writer.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_riding.h"
#include "tools/demo/demo_riding_foes.h"

namespace tools {

constexpr int kRidingPassChapter = kRidingFoesChapter;
constexpr int kRidingPassLevel = 1;

// The leaper waits 60 m ahead, 16 m to the left, and crosses to him; the
// first pouncer lurks 120 m ahead, 3.8 m to the right of his lane, the
// second 180 m ahead, 3.8 m to the left: each comes up beside him as he
// comes level with it, aims at once and springs. The rider starts at
// (0, 0, 300) and steers within 4 m of it.
constexpr RidingFoe kRidingPassFoes[3] = {
    {1, -1600, 6000, 0},
    {2, 380, 12000, 300},
    {2, -380, 18000, 300},
};
// The course: a row of hurdles every 30 m from 45 m to 675 m. The leaper
// comes while the first two rows keep him on the left; the row before each
// pouncer leaves open only its side of the band (at 105 m the right, at
// 165 m the left), so that it rises beside him, and the row after each asks
// no move while he fights it. Every other row asks one move from the last
// (the first two moves from his start).
constexpr CourseRow kRidingPassCourse[] = {
    {45, Open::kLeft, Pass::kOver},    {75, Open::kLeft, Pass::kUnder},  {105, Open::kRight, Pass::kUnder},
    {135, Open::kEdges, Pass::kUnder}, {165, Open::kLeft, Pass::kUnder}, {195, Open::kEdges, Pass::kUnder},
    {225, Open::kEdges, Pass::kOver},  {255, Open::kRight, Pass::kOver}, {285, Open::kRight, Pass::kUnder},
    {315, Open::kLeft, Pass::kUnder},  {345, Open::kLeft, Pass::kOver},  {375, Open::kEdges, Pass::kUnder},
    {405, Open::kRight, Pass::kUnder}, {435, Open::kRight, Pass::kOver}, {465, Open::kEdges, Pass::kUnder},
    {495, Open::kLeft, Pass::kUnder},  {525, Open::kLeft, Pass::kOver},  {555, Open::kRight, Pass::kOver},
    {585, Open::kEdges, Pass::kUnder}, {615, Open::kLeft, Pass::kUnder}, {645, Open::kEdges, Pass::kOver},
    {675, Open::kRight, Pass::kOver},
};
// The exit, 715 m ahead, past the course: on to the giant's hall (chapter
// 6's first level, counted from 1).
constexpr DemoFlowZone kRidingPassExit = {0, 71500, 1000, 300};
constexpr DemoExitTarget kRidingPassExitTarget = {6, 1};
// Its fog: the storm's grey of the sky it shares with chapter 6.
constexpr uint32_t kRidingPassFog = 0x606878;

// The level's entry of "levels.bar".
Bytes BuildRidingPassLevel();
// A "data.sav" like the demo's, but saved at the narrow pass.
Bytes BuildRidingPassSave(int language);

}  // namespace tools
