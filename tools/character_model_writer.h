// Writes a character's skeletal model entry: node 0 carries a one-triangle
// skinned mesh on two bones (or, when boxes are given, a body of coloured
// boxes on the root bone) and the markers the characters draw and throw
// from (markers 0 to 13, each on the root bone at a chosen place), with any
// number of animations of chosen frame counts, a root track that moves by a
// chosen step each key frame, and one box per animation.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/skeletal_model_writer.h"

namespace tools {

// The markers a figure carries: up to 16, where a duelling fighter puts the
// one he fights.
constexpr int kCharacterMarkers = 17;

// A box of the body in level units (at most 1023 from the root bone; the
// writer stores it in the skin's 1/32 units), its colour 0xBBGGRR and its
// texture (0: the model's). A figure whose appearance draws one texture
// group shows only the boxes of that texture: one model may carry several
// figures, one a texture.
struct BodyBox {
  Point3 min, max;
  uint32_t colour;
  uint16_t texture = 0;
  // The bone it rides: 0 the root (the body), 1 the second bone (an arm
  // that the animations' swings turn), its corners then measured from the
  // second bone's pivot.
  uint16_t bone = 0;
};

// Bone 1 turning about the model's x axis (the body's side to side axis,
// through its pivot) from one angle to another (4096 a turn) over the key
// frames of one animation: a swing of whatever rides that bone. A negative
// angle turns what points up from the pivot forward (toward -y, where the
// figure faces), and so what hangs from it backward.
struct BoneSwing {
  uint16_t animation = 0;
  int16_t from = 0, to = 0;
  // The key frames the turn runs between: `from` up to `start`, `to` from
  // `end` on (0: the last key frame).
  uint16_t start = 0, end = 0;
};

// The whole body turning about the model's x axis (the side to side axis,
// through the feet) from one angle to another over the key frames of one
// animation: a bow, a stagger, a fall. Angles turn as the swings do (4096 a
// turn): a negative one takes his head forward, toward -y, where he faces.
// An animation may have several, one after another, each from the key frame
// where the one before holds its angle (its `end`): a lunge in and back up.
// Each key frame takes the first that has not ended before it; the last
// holds to the animation's end.
struct BodyLean {
  uint16_t animation = 0;
  int16_t from = 0, to = 0;
  uint16_t start = 0, end = 0;  // as a swing's
};

// The whole body turned about the model's z axis (the upright, through the
// feet) by one angle through every key frame of one animation (4096 a turn,
// the way a heading turns the drawn figure): a figure that the game draws
// turned from its heading faces along its heading again in these.
struct BodyTurn {
  uint16_t animation = 0;
  int16_t angle = 0;
};

struct CharacterModelSpec {
  std::vector<uint16_t> frameCounts = {2};  // per animation, at least 1 each
  // Marker positions in model units; marker n defaults to (0, 0, 10 n).
  std::array<Point3, kCharacterMarkers> markers = [] {
    std::array<Point3, kCharacterMarkers> m{};
    for (int i = 0; i < kCharacterMarkers; ++i) m[i] = {0, 0, static_cast<int16_t>(10 * i)};
    return m;
  }();
  // The bone each marker rides: 0 the root (the body's bone), 1 the second
  // bone, which stands still unless a swing turns it.
  std::array<uint16_t, kCharacterMarkers> markerBones{};
  std::vector<BoneSwing> swings;
  // Where the second bone turns, from the root bone's origin, in the skin's
  // units (1/32 of a level unit; the hero's: 3 units above his feet).
  Point3 secondBonePivot = {0, 0, 100};
  std::vector<BodyLean> leans;
  std::vector<BodyTurn> turns;               // after the lean
  Point3 rootStep = {0, 0, 0};               // the root's move from one key frame to the next
  std::vector<uint16_t> rootStepAnimations;  // when not empty, only these animations move by it
  Box6 bounds = {-40, -40, 0, 40, 40, 180};  // min x, y, z, max x, y, z of every animation
  uint16_t texture = 0;
  std::vector<BodyBox> body;  // empty: the single triangle
};

// A colour (0xBBGGRR) with each channel at a percentage: the faces' shading.
uint32_t ShadeColour(uint32_t colour, uint32_t percent);

SkelModelDesc CharacterModel(const CharacterModelSpec& spec);
Bytes WriteCharacterModel(const CharacterModelSpec& spec);

}  // namespace tools
