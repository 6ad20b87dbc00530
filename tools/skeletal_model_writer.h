// Writes the model entries of "objectslib.bar" that carry a skeleton (kind
// 102, sub-kind 1) or per-node key frames (kind 102, sub-kind 2), from a
// plain description. Counts in the headers follow from the description.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

using Quat4 = std::array<int16_t, 4>;
using Point3 = std::array<int16_t, 3>;
using Box6 = std::array<int16_t, 6>;

struct ModelPolygon {
  uint16_t a = 0, b = 0, c = 0;
  uint16_t texture = 0;
  uint16_t extra = 0;                   // written with node flag bit 2
  std::array<uint16_t, 6> uv = {};      // with flag bit 0: u, v of a, b, c
  std::array<uint32_t, 3> colour = {};  // with flag bit 1: 24-bit colours
};

struct AlphaTrackDesc {
  uint16_t texture = 0;
  std::vector<std::pair<uint32_t, int16_t>> keys;  // clock, alpha
};
struct ScrollTrackDesc {
  std::vector<std::pair<uint32_t, std::array<int16_t, 2>>> keys;  // clock, u, v
};
struct ColourTrackDesc {
  std::vector<std::pair<uint32_t, uint32_t>> keys;  // clock, 24-bit colour
};

// Material tracks of one node (flag bits 4, 5 and 6 choose which are written).
struct MaterialTracks {
  std::vector<AlphaTrackDesc> alpha;
  std::vector<std::array<int16_t, 3>> scrollIndices;  // per polygon, corners a, b, c
  std::vector<ScrollTrackDesc> scroll;
  std::vector<std::array<int16_t, 3>> colourIndices;
  std::vector<ColourTrackDesc> colour;
};

// --- skeletal entries --------------------------------------------------------

struct SkelAnimDesc {
  uint32_t startClock = 0;
  uint32_t endClock = 0;
  uint16_t firstFrame = 0;
  uint16_t frameCount = 0;
  int32_t fullKeys = -1;  // -1: the number the keys of the skinned node hold
};

struct RootEntryDesc {
  Point3 position = {};
  Quat4 rotation = {0, 0, 0, 4096};
};

struct DummyDesc {
  uint16_t bone = 0;  // skinned nodes only
  Point3 position = {};
  std::vector<std::pair<uint32_t, Point3>> keys;
};

struct MarkerDesc {
  uint16_t bone = 0;  // skinned nodes only
  Point3 position = {};
  Quat4 rotation = {0, 0, 0, 4096};
  std::vector<std::pair<uint32_t, std::array<int16_t, 7>>> keys;
};

struct InfluenceDesc {
  int16_t bone = 0, weight = 0, x = 0, y = 0, z = 0;
};

struct BoneLinkDesc {
  uint16_t rotationParent = 0, positionParent = 0;
  Point3 offset = {};
};

// A key as stored: full (four s16) or a delta of four s8 on the bone's
// previous key frame. Key frame 0 holds only full keys.
struct BoneKeyDesc {
  bool full = true;
  Quat4 q = {};
};

struct NodeTrackEntryDesc {
  std::array<int32_t, 3> translation = {};
  std::array<int16_t, 9> rotation = {4096, 0, 0, 0, 4096, 0, 0, 0, 4096};
};

struct SkelNodeDesc {
  bool skinned = false;
  uint16_t flags = 0;
  std::vector<ModelPolygon> polygons;
  // Rigid nodes.
  std::vector<Point3> vertices;
  int16_t parentKind = -1;  // < 0 root track, 0 bone, >= 1 node
  uint16_t parentIndex = 0;
  Point3 restPosition = {};
  Quat4 restRotation = {0, 0, 0, 4096};
  uint16_t trackFlag = 0;
  std::vector<NodeTrackEntryDesc> track;
  uint16_t trackLength = 0;          // header value when track is empty
  std::vector<uint8_t> packedTrack;  // with flag 0x200
  // Skinned nodes.
  std::vector<std::vector<InfluenceDesc>> influences;       // per vertex
  std::vector<BoneLinkDesc> hierarchy;                      // bones 1 to count - 1
  std::vector<std::vector<std::vector<BoneKeyDesc>>> keys;  // [animation][frame][bone - 1]
  // Both.
  std::vector<DummyDesc> dummies;
  std::vector<MarkerDesc> markers;
  MaterialTracks tracks;
};

struct SkelModelDesc {
  uint16_t boneCount = 0;
  std::vector<SkelAnimDesc> animations;
  std::vector<RootEntryDesc> root;
  std::vector<SkelNodeDesc> nodes;
  bool boxTable = false;
  std::vector<Box6> boxes;  // animation-major; one per animation for a level model
};

// The whole entry from the kind word on.
Bytes WriteSkeletalEntry(const SkelModelDesc& model);
// The same entry, always with its box table, as a run of 128 KB LZMA
// entries for reading in chunks.
std::vector<Bytes> WriteSkeletalChunks(SkelModelDesc model);

// Keys of one animation from absolute quaternions [frame][bone - 1]: a delta
// wherever every component moves by -128 to 127 from the previous frame.
std::vector<std::vector<BoneKeyDesc>> CompressBoneKeys(const std::vector<std::vector<Quat4>>& frames);

// --- node-animated entries ---------------------------------------------------

struct NodeAnimDesc {
  uint32_t startClock = 0;
  uint32_t endClock = 0;
  uint16_t firstFrame = 0;
  uint16_t frameCount = 0;
};

// One stored key frame of a node.
struct NodeFrameDesc {
  std::vector<Point3> vertices;
  std::vector<Point3> dummies;
  std::vector<std::array<int16_t, 7>> markers;
};

struct NodeAnimNodeDesc {
  uint16_t flags = 0;
  uint16_t vertexCount = 0;
  uint16_t dummyCount = 0;
  uint16_t markerCount = 0;
  std::vector<ModelPolygon> polygons;
  std::vector<NodeFrameDesc> frames;
  MaterialTracks tracks;
};

struct NodeAnimModelDesc {
  std::vector<NodeAnimDesc> animations;
  std::vector<RootEntryDesc> root;  // its size is the key frame count
  std::vector<NodeAnimNodeDesc> nodes;
};

Bytes WriteNodeAnimEntry(const NodeAnimModelDesc& model);

}  // namespace tools
