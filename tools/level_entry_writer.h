// Writes a level's entry of "levels.bar" and its inner parts: the entry is
// one LZMA entry whose decoded bytes are an archive of exactly three inner
// entries, the collision block, the geometry node list and the level script
// blob, in this order.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

// One geometry node: a model placed in level units, turned by a quaternion
// with 16384 as 1.0.
struct GeometryNode {
  uint16_t modelId = 0;
  int16_t x = 0, y = 0, z = 0;
  int16_t qx = 0, qy = 0, qz = 0, qw = 16384;
};

// u16 node count, then per node u16 model id and seven s16 (x, y, z, qx, qy,
// qz, qw).
Bytes WriteGeometryNodeList(const std::vector<GeometryNode>& nodes);

// The level entry holding the three inner entries.
Bytes BuildLevelEntry(const Bytes& collisionBlock, const Bytes& geometryNodes, const Bytes& scriptBlob);
// A level entry holding any inner entries (for damaged entries).
Bytes BuildLevelEntry(const std::vector<Bytes>& innerEntries);

}  // namespace tools
