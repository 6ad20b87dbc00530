/*
 * Serialises a vertex-animated kind-0 model. It writes a header of totals summed over the nodes,
 * then each node's counts, flags and polygons, then every animation's key frames as fixed-size
 * runs of s16 values. The spec is first passed through PaintMorphModel, and only that result is
 * written.
 */
#include "tools/morph_model_writer.h"

#include "tools/colour_textures.h"

namespace tools {

Bytes ModelEntryKind(uint32_t kind, int32_t subKind) {
  Bytes out;
  PutU16(out, kind);
  if (subKind >= 0) PutU16(out, static_cast<uint32_t>(subKind));
  return out;
}

Bytes NoModelEntry() {
  return Bytes{88};
}

Bytes BuildMorphModelEntry(const MorphModelSpec& written) {
  const MorphModelSpec spec = PaintMorphModel(written);
  Bytes out = ModelEntryKind(0);
  uint32_t vertices = 0, polygons = 0, extras = 0;
  for (const MorphNodeSpec& n : spec.nodes) {
    vertices += n.vertexCount;
    polygons += static_cast<uint32_t>(n.polygons.size());
    extras += n.extraCount;
  }
  PutU16(out, static_cast<uint32_t>(spec.nodes.size()));
  PutU16(out, vertices);
  PutU16(out, polygons);
  PutU16(out, static_cast<uint32_t>(spec.anims.size()));
  PutU16(out, 0);
  PutU16(out, 0);
  PutU8(out, extras);
  PutU8(out, spec.markerCount);
  for (const MorphNodeSpec& n : spec.nodes) {
    PutU16(out, n.vertexCount);
    PutU16(out, static_cast<uint32_t>(n.polygons.size()));
    PutU16(out, n.extraCount);
    PutU8(out, 'n');
    PutU8(out, 0);
    PutU8(out, n.flags);
    // A node with neither bit 0 nor bit 1 set still gets bit 0 for its polygons, so each polygon
    // carries a texture id and UVs: flags 4 become 5. The flag byte already written stays
    // unchanged.
    const uint8_t polygonFlags = (n.flags & 3) == 0 ? (n.flags | 1) : n.flags;
    for (const MorphPolygonSpec& p : n.polygons) {
      PutU16(out, p.a);
      PutU16(out, p.b);
      PutU16(out, p.c);
      if (polygonFlags & 1) {
        PutU16(out, p.textureId);
        for (uint16_t uv : p.uv) PutU16(out, uv);
      }
      if (polygonFlags & 2) {
        for (uint32_t c : p.colour) PutU32(out, c);
      }
      if (polygonFlags & 4) PutU16(out, 0);
    }
  }
  PutU16(out, 0);
  // Each frame holds x, y and z for the root, every vertex and every extra point, plus seven
  // values per marker. For example, 8 vertices, no extras and 1 marker give 3 * 9 + 7 = 34 values.
  const size_t frameValues = 3 * (1 + vertices + extras) + 7 * spec.markerCount;
  for (const MorphAnimSpec& a : spec.anims) {
    PutU16(out, static_cast<uint32_t>(a.frames.size()));
    PutU8(out, 'a');
    PutU8(out, 0);
    PutU8(out, 0);
    for (const std::vector<int16_t>& frame : a.frames) {
      for (size_t i = 0; i < frameValues; ++i) {
        // Short frames are padded with zeros, and values past frameValues are dropped.
        PutU16(out, static_cast<uint16_t>(i < frame.size() ? frame[i] : 0));
      }
    }
  }
  return out;
}

}  // namespace tools
