// The demo set's riding level (chapter 3, level 0): the track's four
// segments, a course of gates across the rider's band that he must steer
// through, orbs to catch in their openings and riding foes past it, its exit
// past them, and the models of the rider and his mount.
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

// A riding course: gates across the track ahead of the rider's start. Each
// gate is a yellow wall in an amber frame that spans his whole band (4 m
// either side of his start, 2 m up and down) and leaves one way through:
// one opening: at the band's left edge, its right edge or all
// across it, reaching from the road to the frame's top, or only its top
// or bottom part. He steers into the opening: a side with the pad's left or
// right arm, the top or the bottom with its up or down arm, and he stays
// where he is left, so each opening is a place he reaches and holds by
// pressing one arm until he stops there. Every gate is a prop of the
// obstacle kind (each piece of wall one), which hurts him as his box meets
// it.
enum class Side { kLeft, kRight, kAcross };
enum class Height { kTop, kBottom, kFull };
struct Gate {
  int32_t metres;  // how far ahead of his start it stands
  Side side;       // where across his band it opens
  Height height;   // and how far up
};
// Adds the gates to a riding level (their models are among the riding
// level's, AddRidingModels).
void AddCourse(SyntheticLevel& level, std::span<const Gate> gates);

// An orb to find on the rider's way, 30 m ahead of his start in the middle
// of his band, for a track that places none of its own.
void AddOrbToFind(SyntheticLevel& level);

// The riding camera of a track: it looks on the rider from 20 m behind his
// band, level with a point 3 m above where he starts, so that lowered to
// the band's foot (2 m below his start) he would drop out of the picture's
// foot in the sideways builds. A zone round his band lowers the camera's
// eye and its aim by kRidingCameraLower while he rides in it: the whole
// band, raised or lowered, stays in the picture. Every riding level has it.
constexpr int32_t kRidingCameraLower = 100;
void AddRidingCamera(SyntheticLevel& level);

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
// the list has it already, the track pieces and the gates' pieces.
void AddRidingModels(DemoModels& models);
// The textures the rider's and the mount's appearances choose (ids 7 and
// 3), beside the demo's one texture.
std::vector<std::pair<uint16_t, Bytes>> RidingTextures();
// A "data.sav" like the demo's, but saved at a riding level (0 or 1).
Bytes BuildRidingSave(int language, int level = 0);

}  // namespace tools
