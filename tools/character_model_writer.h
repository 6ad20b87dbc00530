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

constexpr int kCharacterMarkers = 14;

// A box of the body in level units (at most 1023 from the root bone; the
// writer stores it in the skin's 1/32 units), its colour 0xBBGGRR and its
// texture (0: the model's). A figure whose appearance draws one texture
// group shows only the boxes of that texture: one model may carry several
// figures, one a texture.
struct BodyBox {
  Point3 min, max;
  uint32_t colour;
  uint16_t texture = 0;
};

// Bone 1 turning about the model's x axis (the body's side to side axis,
// through the root) from one angle to another (4096 a turn) over the key
// frames of one animation: a swing of whatever rides that bone.
struct BoneSwing {
  uint16_t animation = 0;
  int16_t from = 0, to = 0;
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
