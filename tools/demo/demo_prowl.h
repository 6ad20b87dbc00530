// The guard post's creatures: a prowling creature and a grabbing one that
// wait, out of play, in the post's back yard beyond the townsfolk, beside
// the hero's road before the level's exit. The hero who comes on past the
// townsfolk wakes them: the prowler rests until he comes within 8 m and then
// stalks him; the grabber comes after him wherever he goes, swats him when
// he stands open before it and seizes and throws him when he keeps busy near
// it. Both are soldiers' figures led by the creatures' brains.
#pragma once

#include <cstdint>

#include "tools/character_model_writer.h"
#include "tools/demo/demo_kit.h"

namespace tools {

// Where the two stand (level units) on level 0 of the guard post, 7 and 8 m
// off the road's +y side, and the zone across the yard (x 1650 to 1750)
// that wakes them as he comes on along his road.
constexpr int32_t kDemoProwlerX = 2000, kDemoProwlerY = 700;
constexpr int32_t kDemoGrabberX = 2400, kDemoGrabberY = 800;
constexpr int32_t kDemoProwlWakeX = 1700, kDemoProwlWakeHalfX = 50, kDemoProwlWakeHalfY = 1150;
// Their health: the stronger prowler strikes more often.
constexpr int32_t kDemoProwlerHealth = 200;
constexpr int32_t kDemoGrabberHealth = 300;

// Adds both creatures and the zone that wakes them to the guard post's
// level 0 (other levels are left alone).
void AddProwl(DemoLevel& demo);

// What the creatures do, shown on the soldiers' figure they wear (the
// soldiers never play these animations): each blow rears back before it
// lands and lunges as it lands, the grab reaches, the throw heaves.
void AddCreaturePoses(CharacterModelSpec& soldier);
// The hero's own answer on his figure: knocked back by a creature's blow,
// held up, flung onto his back and lying dazed after the throw.
void AddCreatureVictimPoses(CharacterModelSpec& hero);

}  // namespace tools
