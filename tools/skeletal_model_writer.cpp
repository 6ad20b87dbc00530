/*
 * Serialises kind-102 model entries from plain descriptions. Sub-kind 1 carries a bone hierarchy
 * and per-animation bone keys, and sub-kind 2 carries per-node key frames. Both start with a
 * header of counts taken from the description, followed by animation records, root entries and one
 * block per node. Each node block holds polygons, geometry or frames, dummies, markers and
 * material tracks, and node flag bits choose the optional fields. CompressBoneKeys turns absolute
 * quaternions into the full or delta keys that PutBoneKeys stores, and WriteSkeletalChunks
 * LZMA-splits a skeletal entry.
 */
#include "tools/skeletal_model_writer.h"

#include "tools/lzma_entry_writer.h"

namespace tools {

namespace {

void PutS16(Bytes& out, int32_t v) {
  PutU16(out, static_cast<uint32_t>(v));
}

void PutPoint(Bytes& out, const Point3& p) {
  for (int16_t v : p) PutS16(out, v);
}

void PutQuat(Bytes& out, const Quat4& q) {
  for (int16_t v : q) PutS16(out, v);
}

void PutRoot(Bytes& out, const std::vector<RootEntryDesc>& root) {
  for (const RootEntryDesc& e : root) {
    // Each root entry starts with a zero u32 before its position and rotation.
    PutU32(out, 0);
    PutPoint(out, e.position);
    PutQuat(out, e.rotation);
  }
}

// The field order is a, b, c and texture, then extra (bit 2), UVs (bit 0) and colours (bit 1).
void PutPolygons(Bytes& out, const std::vector<ModelPolygon>& polygons, uint16_t flags) {
  for (const ModelPolygon& p : polygons) {
    PutU16(out, p.a);
    PutU16(out, p.b);
    PutU16(out, p.c);
    PutU16(out, p.texture);
    if (flags & 4) PutU16(out, p.extra);
    if (flags & 1) {
      for (uint16_t v : p.uv) PutU16(out, v);
    }
    if (flags & 2) {
      for (uint32_t c : p.colour) PutU32(out, c);
    }
  }
}

struct TrackCounts {
  uint16_t alphaKeys = 0, scrollKeys = 0, colourKeys = 0;
};

TrackCounts CountKeys(const MaterialTracks& t) {
  TrackCounts n;
  for (const auto& a : t.alpha) n.alphaKeys += static_cast<uint16_t>(a.keys.size());
  for (const auto& s : t.scroll) n.scrollKeys += static_cast<uint16_t>(s.keys.size());
  for (const auto& c : t.colour) n.colourKeys += static_cast<uint16_t>(c.keys.size());
  return n;
}

void PutTrackHeader(Bytes& out, const MaterialTracks& t) {
  // These counts are written whatever the flags say. PutMaterialTracks writes the matching data
  // only for flag bits 4, 5 and 6.
  TrackCounts n = CountKeys(t);
  PutU16(out, n.alphaKeys);
  PutU16(out, static_cast<uint32_t>(t.alpha.size()));
  PutU16(out, n.scrollKeys);
  PutU16(out, static_cast<uint32_t>(t.scroll.size()));
  PutU16(out, n.colourKeys);
  PutU16(out, static_cast<uint32_t>(t.colour.size()));
}

void PutMaterialTracks(Bytes& out, const MaterialTracks& t, uint16_t flags) {
  if (flags & 0x10) {
    for (const auto& track : t.alpha) {
      PutU16(out, track.texture);
      PutU16(out, static_cast<uint32_t>(track.keys.size()));
      for (const auto& [clock, alpha] : track.keys) {
        PutU32(out, clock);
        PutS16(out, alpha);
      }
    }
  }
  if (flags & 0x20) {
    // A zero word comes before the per-polygon corner indices. Scroll and colour tracks carry no
    // texture id, only their key count and keys.
    PutU16(out, 0);
    for (const auto& corners : t.scrollIndices) {
      for (int16_t v : corners) PutS16(out, v);
    }
    for (const auto& track : t.scroll) {
      PutU16(out, static_cast<uint32_t>(track.keys.size()));
      for (const auto& [clock, uv] : track.keys) {
        PutU32(out, clock);
        PutS16(out, uv[0]);
        PutS16(out, uv[1]);
      }
    }
  }
  if (flags & 0x40) {
    PutU16(out, 0);
    for (const auto& corners : t.colourIndices) {
      for (int16_t v : corners) PutS16(out, v);
    }
    for (const auto& track : t.colour) {
      PutU16(out, static_cast<uint32_t>(track.keys.size()));
      for (const auto& [clock, colour] : track.keys) {
        PutU32(out, clock);
        PutU32(out, colour);
      }
    }
  }
}

// withBone is true only for skinned nodes, whose dummies and markers carry a bone index first.
void PutDummies(Bytes& out, const std::vector<DummyDesc>& dummies, bool withBone) {
  for (const DummyDesc& d : dummies) {
    if (withBone) PutU16(out, d.bone);
    PutPoint(out, d.position);
    PutU16(out, static_cast<uint32_t>(d.keys.size()));
    for (const auto& [clock, p] : d.keys) {
      PutU32(out, clock);
      PutPoint(out, p);
    }
  }
}

void PutMarkers(Bytes& out, const std::vector<MarkerDesc>& markers, bool withBone) {
  for (const MarkerDesc& m : markers) {
    if (withBone) PutU16(out, m.bone);
    PutPoint(out, m.position);
    PutQuat(out, m.rotation);
    PutU16(out, static_cast<uint32_t>(m.keys.size()));
    for (const auto& [clock, v] : m.keys) {
      PutU32(out, clock);
      for (int16_t x : v) PutS16(out, x);
    }
  }
}

int32_t FullKeys(const std::vector<std::vector<BoneKeyDesc>>& frames) {
  int32_t n = 0;
  for (const auto& frame : frames) {
    for (const BoneKeyDesc& k : frame) n += k.full ? 1 : 0;
  }
  return n;
}

void PutBoneKeys(Bytes& out, const std::vector<std::vector<BoneKeyDesc>>& frames) {
  for (size_t f = 0; f < frames.size(); ++f) {
    // Frames after the first start with two mask words. A key's bone is its index plus one: bones
    // 1 to 31 set bits in the second word and bones from 32 up set bits in the first, which is
    // written first. For example, full keys for bones 1 and 3 give 0 and then 0xA.
    if (f != 0) {
      uint32_t masks[2] = {0, 0};
      for (size_t i = 0; i < frames[f].size(); ++i) {
        size_t bone = i + 1;
        if (!frames[f][i].full) continue;
        if (bone < 32) {
          masks[1] |= 1u << bone;
        } else {
          masks[0] |= 1u << (bone - 32);
        }
      }
      PutU32(out, masks[0]);
      PutU32(out, masks[1]);
    }
    for (const BoneKeyDesc& k : frames[f]) {
      // Frame 0 writes every key as four s16. Later frames write full keys the same way and delta
      // keys as the low byte of each component, so -6 becomes 0xFA.
      if (k.full || f == 0) {
        PutQuat(out, k.q);
      } else {
        for (int16_t v : k.q) PutU8(out, static_cast<uint8_t>(v));
      }
    }
  }
}

}  // namespace

Bytes WriteSkeletalEntry(const SkelModelDesc& model) {
  // skin is the first skinned node. Its keys supply the full-key count of any animation whose
  // fullKeys is -1.
  const SkelNodeDesc* skin = nullptr;
  uint32_t dummies = 0, markers = 0;
  for (const SkelNodeDesc& n : model.nodes) {
    if (n.skinned && skin == nullptr) skin = &n;
    dummies += static_cast<uint32_t>(n.dummies.size());
    markers += static_cast<uint32_t>(n.markers.size());
  }
  Bytes out;
  PutU16(out, 102);
  PutU16(out, 1);
  PutU16(out, 0);
  PutU16(out, static_cast<uint32_t>(model.nodes.size()));
  // Eight zero words follow the node count, as they do in the sub-kind 2 header.
  for (int i = 0; i < 8; ++i) PutU16(out, 0);
  PutU16(out, static_cast<uint32_t>(model.animations.size()));
  PutU16(out, static_cast<uint32_t>(model.root.size()));
  PutU16(out, dummies);
  PutU16(out, markers);
  PutU16(out, model.boneCount);
  PutU16(out, 0);
  for (size_t a = 0; a < model.animations.size(); ++a) {
    const SkelAnimDesc& anim = model.animations[a];
    PutU32(out, anim.startClock);
    PutU32(out, anim.endClock);
    PutU16(out, anim.firstFrame);
    PutU16(out, anim.frameCount);
    int32_t full = anim.fullKeys;
    // For example, fullKeys of -1 with three full keys in skin->keys[a] writes 3. With no skinned
    // node, or no keys for this animation, it writes 0.
    if (full < 0) full = skin != nullptr && a < skin->keys.size() ? FullKeys(skin->keys[a]) : 0;
    PutU16(out, static_cast<uint32_t>(full));
  }
  PutRoot(out, model.root);
  for (const SkelNodeDesc& n : model.nodes) {
    // A skinned node's vertex count is its number of influence lists, and influenceCount totals
    // the entries of all lists.
    uint32_t vertexCount = static_cast<uint32_t>(n.skinned ? n.influences.size() : n.vertices.size());
    uint32_t influenceCount = 0;
    for (const auto& list : n.influences) influenceCount += static_cast<uint32_t>(list.size());
    PutU16(out, n.skinned ? 1 : 0);
    PutU16(out, vertexCount);
    PutU16(out, static_cast<uint32_t>(n.polygons.size()));
    // The track length word is the track's size, or trackLength when no entries are given, so the
    // header can state a length with no data behind it.
    PutU16(out, n.track.empty() ? n.trackLength : static_cast<uint32_t>(n.track.size()));
    PutTrackHeader(out, n.tracks);
    PutU16(out, static_cast<uint32_t>(n.dummies.size()));
    PutU16(out, static_cast<uint32_t>(n.markers.size()));
    PutU16(out, n.flags);
    PutU16(out, influenceCount);
    PutPolygons(out, n.polygons, n.flags);
    if (!n.skinned) {
      for (const Point3& v : n.vertices) PutPoint(out, v);
      PutS16(out, n.parentKind);
      if (n.parentKind >= 0) PutU16(out, n.parentIndex);
      PutPoint(out, n.restPosition);
      PutQuat(out, n.restRotation);
      PutU16(out, n.trackFlag);
      // Track data follows only when trackFlag is non-zero and flag 0x100 is clear.
      if (n.trackFlag != 0 && !(n.flags & 0x100)) {
        if (n.flags & 0x200) {
          uint32_t length = n.track.empty() ? n.trackLength : static_cast<uint32_t>(n.track.size());
          PutU32(out, static_cast<uint32_t>(n.packedTrack.size()));
          // With flag 0x200 the packed bytes come after their u32 size and (length * 2 + 7) >> 8
          // zero bytes: a length of 300 gives 607 >> 8 = 2.
          for (uint32_t i = 0; i < ((length * 2 + 7) >> 8); ++i) PutU8(out, 0);
          PutBytes(out, n.packedTrack);
        } else {
          // Otherwise each entry is three u32 translation values and nine s16 rotation values.
          for (const NodeTrackEntryDesc& e : n.track) {
            for (int32_t t : e.translation) PutU32(out, static_cast<uint32_t>(t));
            for (int16_t r : e.rotation) PutS16(out, r);
          }
        }
      }
      PutDummies(out, n.dummies, false);
      PutMarkers(out, n.markers, false);
    } else {
      for (const auto& list : n.influences) {
        PutU16(out, static_cast<uint32_t>(list.size()));
        for (const InfluenceDesc& in : list) {
          PutS16(out, in.bone);
          PutS16(out, in.weight);
          PutS16(out, in.x);
          PutS16(out, in.y);
          PutS16(out, in.z);
        }
      }
      // Links are written for bones 1 to boneCount - 1, with zeroed links where hierarchy is
      // shorter: boneCount 4 writes three links.
      for (int b = 1; b < model.boneCount; ++b) {
        BoneLinkDesc link =
            static_cast<size_t>(b - 1) < n.hierarchy.size() ? n.hierarchy[b - 1] : BoneLinkDesc{};
        PutU16(out, link.rotationParent);
        PutU16(out, link.positionParent);
        PutPoint(out, link.offset);
      }
      PutDummies(out, n.dummies, true);
      PutMarkers(out, n.markers, true);
      for (const auto& frames : n.keys) PutBoneKeys(out, frames);
    }
    PutMaterialTracks(out, n.tracks, n.flags);
  }
  // The box table, present only when boxTable is set, is a zero word and then six s16 per box.
  if (model.boxTable) {
    PutU16(out, 0);
    for (const Box6& box : model.boxes) {
      for (int16_t v : box) PutS16(out, v);
    }
  }
  return out;
}

std::vector<Bytes> WriteSkeletalChunks(SkelModelDesc model) {
  // model is a copy, so forcing the box table leaves the caller's description unchanged.
  model.boxTable = true;
  return EncodeLzmaChunks(WriteSkeletalEntry(model));
}

std::vector<std::vector<BoneKeyDesc>> CompressBoneKeys(const std::vector<std::vector<Quat4>>& frames) {
  std::vector<std::vector<BoneKeyDesc>> out;
  for (size_t f = 0; f < frames.size(); ++f) {
    std::vector<BoneKeyDesc> keys;
    for (size_t b = 0; b < frames[f].size(); ++b) {
      // Frame 0 keeps every key full. Later frames compare each bone with the previous absolute
      // frame, which must have at least as many bones.
      BoneKeyDesc key{true, frames[f][b]};
      if (f != 0) {
        Quat4 delta;
        bool fits = true;
        for (int c = 0; c < 4; ++c) {
          int32_t d = frames[f][b][c] - frames[f - 1][b][c];
          // A delta is kept only if all four components fit in a signed byte. For example, (0, 0,
          // 0, 4096) to (100, -20, 0, 4090) gives deltas 100, -20, 0 and -6, while a move of 200
          // keeps the key full.
          fits = fits && d >= -128 && d <= 127;
          delta[c] = static_cast<int16_t>(d);
        }
        if (fits) key = {false, delta};
      }
      keys.push_back(key);
    }
    out.push_back(keys);
  }
  return out;
}

Bytes WriteNodeAnimEntry(const NodeAnimModelDesc& model) {
  Bytes out;
  PutU16(out, 102);
  PutU16(out, 2);
  PutU16(out, 0);
  PutU16(out, static_cast<uint32_t>(model.nodes.size()));
  for (int i = 0; i < 8; ++i) PutU16(out, 0);
  PutU16(out, static_cast<uint32_t>(model.animations.size()));
  PutU16(out, static_cast<uint32_t>(model.root.size()));
  // Only two zero words follow here, where the sub-kind 1 header has dummy and marker totals, a
  // bone count and a zero.
  PutU16(out, 0);
  PutU16(out, 0);
  for (const NodeAnimDesc& a : model.animations) {
    PutU32(out, a.startClock);
    PutU32(out, a.endClock);
    PutU16(out, a.firstFrame);
    PutU16(out, a.frameCount);
  }
  PutRoot(out, model.root);
  for (const NodeAnimNodeDesc& n : model.nodes) {
    PutU16(out, n.vertexCount);
    PutU16(out, static_cast<uint32_t>(n.polygons.size()));
    PutU16(out, static_cast<uint32_t>(n.frames.size()));
    PutTrackHeader(out, n.tracks);
    PutU16(out, n.dummyCount);
    PutU16(out, n.markerCount);
    PutU16(out, n.flags);
    PutPolygons(out, n.polygons, n.flags);
    for (const NodeFrameDesc& f : n.frames) {
      // Each frame starts with a zero word, then exactly vertexCount points: missing points are
      // written as zeros and surplus ones are dropped.
      PutU16(out, 0);
      for (uint16_t i = 0; i < n.vertexCount; ++i)
        PutPoint(out, i < f.vertices.size() ? f.vertices[i] : Point3{});
      // The dummy and marker sections, each led by a zero word, appear only when their counts are
      // non-zero.
      if (n.dummyCount != 0) {
        PutU16(out, 0);
        for (uint16_t i = 0; i < n.dummyCount; ++i)
          PutPoint(out, i < f.dummies.size() ? f.dummies[i] : Point3{});
      }
      if (n.markerCount != 0) {
        PutU16(out, 0);
        for (uint16_t i = 0; i < n.markerCount; ++i) {
          for (int16_t v : i < f.markers.size() ? f.markers[i] : std::array<int16_t, 7>{}) PutS16(out, v);
        }
      }
    }
    PutMaterialTracks(out, n.tracks, n.flags);
  }
  return out;
}

}  // namespace tools
