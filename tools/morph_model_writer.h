// Writes object-library model entries: the kind word that picks the model's
// format, and whole vertex-animated model entries.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

// The first bytes of an entry: u16 kind, and for kind 102 a u16 sub-kind
// (subKind < 0 writes none). Kind 88 alone (one byte) marks "no model".
Bytes ModelEntryKind(uint32_t kind, int32_t subKind = -1);
Bytes NoModelEntry();

struct MorphPolygonSpec {
  uint16_t a = 0, b = 0, c = 0;
  uint16_t textureId = 0;
  uint16_t uv[6] = {};
  uint32_t colour[3] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
};

struct MorphNodeSpec {
  uint16_t vertexCount = 0;
  uint16_t extraCount = 0;
  uint8_t flags = 1;  // bit 0 textured, bit 1 vertex colours (24-bit)
  std::vector<MorphPolygonSpec> polygons;
};

struct MorphAnimSpec {
  // Per key frame: the root, then every node's vertices and extra points
  // (x, y, z each), then the markers (seven values each).
  std::vector<std::vector<int16_t>> frames;
};

struct MorphModelSpec {
  std::vector<MorphNodeSpec> nodes;
  std::vector<MorphAnimSpec> anims;
  uint8_t markerCount = 0;
};

// A whole kind-0 entry (kind word included), unpacked nodes and points.
Bytes BuildMorphModelEntry(const MorphModelSpec& spec);

}  // namespace tools
