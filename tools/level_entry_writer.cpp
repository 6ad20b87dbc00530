/*
 * Serialises geometry node lists and wraps a level's inner entries as an archive compressed into
 * one LZMA entry.
 */
#include "tools/level_entry_writer.h"

#include "tools/lzma_entry_writer.h"

namespace tools {

Bytes WriteGeometryNodeList(const std::vector<GeometryNode>& nodes) {
  Bytes out;
  PutU16(out, static_cast<uint32_t>(nodes.size()));
  for (const GeometryNode& n : nodes) {
    PutU16(out, n.modelId);
    // Signed values go out as their 16-bit two's complement, so x = -1 is written as 0xFFFF.
    for (int16_t v : {n.x, n.y, n.z, n.qx, n.qy, n.qz, n.qw}) PutU16(out, static_cast<uint16_t>(v));
  }
  return out;
}

Bytes BuildLevelEntry(const std::vector<Bytes>& innerEntries) {
  return EncodeLzmaEntry(BuildBarArchive(innerEntries));
}

Bytes BuildLevelEntry(const Bytes& collisionBlock, const Bytes& geometryNodes, const Bytes& scriptBlob) {
  return BuildLevelEntry(std::vector<Bytes>{collisionBlock, geometryNodes, scriptBlob});
}

}  // namespace tools
