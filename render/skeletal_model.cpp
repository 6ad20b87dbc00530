/*
 * Loads a skeletal model and answers pose queries on it. Load runs a BoneModelLoad in order: the
 * header, the animation table with the root track, then each node with its polygons, its rigid or
 * skinned data, dummies, markers, material tracks and texture groups. It then drops node groups
 * for levels and reads or computes the bounding boxes. Each animation's bone rotations are kept in
 * an AnimKeyStore; frame 0 is all full keys and later frames mix 8-byte full keys with 4-byte
 * signed deltas. DecodePose rebuilds a pose from it, BuildBoneMatrices chains the bones into Q14
 * matrices, and NodeMatrixAtFrame places rigid nodes. All storage comes from GameAlloc and goes
 * back through FreeNode and the destructor.
 */
#include "render/skeletal_model.h"

#include <algorithm>
#include <cstring>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "render/mesh.h"
#include "render/render_run.h"
#include "render/skeletal_reader.h"

namespace {

bool InList(const int16_t* list, int32_t count, int32_t value) {
  for (int32_t i = 0; i < count; ++i) {
    if (list[i] == value) return true;
  }
  return false;
}

// The key of `bone` in key frame j of a key store: 4 values, full or delta.
inline const uint8_t* KeyAt(const AnimKeyStore& s, uint32_t j, int bone) {
  return s.keys + s.offsets[j] + KeyOffset(s.masks[j], bone);
}

inline Quat16 FullKey(const uint8_t* p) {
  int16_t v[4];
  std::memcpy(v, p, sizeof v);
  return {v[0], v[1], v[2], v[3]};
}

// Adds each signed byte delta to its component, wrapping at 16 bits.
inline Quat16 AddDelta(const Quat16& q, const uint8_t* p) {
  auto s = [&](int i) { return static_cast<int8_t>(p[i]); };
  return {static_cast<int16_t>(q.x + s(0)), static_cast<int16_t>(q.y + s(1)),
          static_cast<int16_t>(q.z + s(2)), static_cast<int16_t>(q.w + s(3))};
}

// The bone's quaternion at key frame k: back to its last full key, adding the
// deltas on the way.
Quat16 BoneAtFrame(const AnimKeyStore& s, uint32_t k, int bone) {
  // Sums in 32 bits and truncates to 16 at the end. Example: deltas +3 at frame 2 and -1 at frame
  // 1 over a full key of 100 at frame 0 give 102. ReadKeyStore marks frame 0 all-full, so the walk
  // stops there at the latest.
  int32_t acc[4] = {0, 0, 0, 0};
  for (int64_t j = k; j >= 0; --j) {
    const uint8_t* p = KeyAt(s, static_cast<uint32_t>(j), bone);
    if (BoneKeyIsFull(s.masks[j], bone)) {
      Quat16 q = FullKey(p);
      acc[0] += q.x;
      acc[1] += q.y;
      acc[2] += q.z;
      acc[3] += q.w;
      break;
    }
    for (int c = 0; c < 4; ++c) acc[c] += static_cast<int8_t>(p[c]);
  }
  return {static_cast<int16_t>(acc[0]), static_cast<int16_t>(acc[1]), static_cast<int16_t>(acc[2]),
          static_cast<int16_t>(acc[3])};
}

void FreeKeyStore(AnimKeyStore*& s) {
  // Nulls the pointer, so the destructor does not free the store again.
  GameFree(s);
  s = nullptr;
}

// Reads one animation's bone keys of a skinned node. 0, -1.
int ReadKeyStore(EntryReader& r, const BoneAnim& anim, int32_t boneCount, AnimKeyStore*& out) {
  // perFrame counts bones 1 and up, since bone 0 is driven by the root track.
  uint32_t frames = anim.frameCount;
  int32_t perFrame = boneCount - 1;
  // Room for every key to be full: the full key count of the table is not
  // trusted to size the store.
  int64_t keyBytes = int64_t{frames} * perFrame * 8;
  if (frames == 0 || perFrame <= 0) {
    keyBytes = 0;
  } else if (!r.Need(int64_t{frames - 1} * 8 + int64_t{frames} * perFrame * 4)) {
    return -1;
  }
  size_t header = sizeof(AnimKeyStore);
  size_t offsets = sizeof(uint32_t) * frames;
  size_t masks = sizeof(uint32_t) * 2 * frames;
  // The header, offsets, masks and keys sit in one block, so a single GameFree releases them all.
  auto* block = static_cast<uint8_t*>(GameAlloc(header + offsets + masks + static_cast<size_t>(keyBytes)));
  if (block == nullptr) return -1;
  auto* s = reinterpret_cast<AnimKeyStore*>(block);
  s->frameCount = frames;
  s->offsets = reinterpret_cast<uint32_t*>(block + header);
  s->masks = reinterpret_cast<uint32_t(*)[2]>(block + header + offsets);
  s->keys = block + header + offsets + masks;
  // out is set before the keys are read, so a failed read still leaves the block for FreeKeyStore
  // to release.
  out = s;
  uint32_t used = 0;
  for (uint32_t f = 0; f < frames && perFrame > 0; ++f) {
    if (f == 0) {
      // Frame 0 has no masks in the stream. Every bone gets a full key there, which gives
      // BoneAtFrame its stopping point.
      s->masks[0][0] = s->masks[0][1] = 0xFFFFFFFFu;
    } else {
      s->masks[f][0] = r.U32();
      s->masks[f][1] = r.U32();
    }
    s->offsets[f] = used;
    for (int b = 1; b < boneCount; ++b) {
      bool full = BoneKeyIsFull(s->masks[f], b);
      uint32_t n = full ? 8 : 4;
      if (full) {
        int16_t v[4] = {r.S16(), r.S16(), r.S16(), r.S16()};
        std::memcpy(s->keys + used, v, sizeof v);
      } else {
        for (int c = 0; c < 4; ++c) s->keys[used + c] = static_cast<uint8_t>(r.S8());
      }
      used += n;
    }
  }
  s->keyBytes = used;
  return r.Bad() ? -1 : 0;
}

}  // namespace

// --- reading shared with the node-animated model -----------------------------

void ReadModelPolygon(EntryReader& r, uint16_t flags, ModelPolygon& p) {
  // Fields are read in stream order. The extra word, uvs and colours appear only when their node
  // flags are set, and stay zero otherwise.
  p = ModelPolygon{};
  p.a = static_cast<uint16_t>(r.U16());
  p.b = static_cast<uint16_t>(r.U16());
  p.c = static_cast<uint16_t>(r.U16());
  p.texture = static_cast<uint16_t>(r.U16());
  if (flags & kNodeExtraWord) p.extra = static_cast<uint16_t>(r.U16());
  if (flags & kNodeTextured) {
    for (uint16_t& v : p.uv) v = static_cast<uint16_t>(r.U16());
  }
  if (flags & kNodeColours) {
    for (uint16_t& c : p.colour) c = Colour15(r.U32());
  }
}

// Each kind of track is read only when its node flag is set. The tracks of one kind share one key
// array, with each track pointing at its own slice. A track whose keys would run past the declared
// key total fails with -1. On failure the arrays already allocated stay in t for
// FreeMaterialTracks.
int ReadMaterialTracks(EntryReader& r, uint16_t flags, int32_t polygonCount, const TrackCounts& counts,
                       MaterialTrackSet& t) {
  const int32_t alphaKeys = counts.alphaKeys, alphaTracks = counts.alphaTracks;
  const int32_t scrollKeys = counts.scrollKeys, scrollTracks = counts.scrollTracks;
  const int32_t colourKeys = counts.colourKeys, colourTracks = counts.colourTracks;
  if (flags & kNodeAlphaTracks) {
    if (!r.Need(int64_t{alphaTracks} * 4 + int64_t{alphaKeys} * 6)) return -1;
    t.alpha = AllocArray<AlphaTrack>(alphaTracks);
    t.alphaKeys = AllocArray<AlphaKey>(alphaKeys);
    if (t.alpha == nullptr || t.alphaKeys == nullptr) return -1;
    t.alphaTrackCount = static_cast<uint16_t>(alphaTracks);
    t.alphaKeyCount = static_cast<uint16_t>(alphaKeys);
    int32_t used = 0;
    for (int32_t i = 0; i < alphaTracks; ++i) {
      AlphaTrack& track = t.alpha[i];
      track.texture = static_cast<uint16_t>(r.U16());
      track.keyCount = static_cast<uint16_t>(r.U16());
      if (used + track.keyCount > alphaKeys) return -1;
      track.keys = t.alphaKeys + used;
      for (int k = 0; k < track.keyCount; ++k) {
        track.keys[k].clock = r.U32();
        track.keys[k].alpha = r.S16();
      }
      used += track.keyCount;
    }
  }
  // Reads a leading word that is not used, then three signed indices per polygon. At least one
  // entry is allocated, so a node without polygons still gets a table.
  auto readIndices = [&](int16_t(*&indices)[3]) {
    r.U16();
    if (!r.Need(int64_t{polygonCount} * 6)) return false;
    indices = static_cast<int16_t(*)[3]>(
        GameAlloc(sizeof(int16_t[3]) * static_cast<size_t>(std::max(polygonCount, 1))));
    if (indices == nullptr) return false;
    for (int32_t p = 0; p < polygonCount; ++p) {
      for (int c = 0; c < 3; ++c) indices[p][c] = r.S16();
    }
    return true;
  };
  if (flags & kNodeScrollTracks) {
    if (!readIndices(t.scrollIndices)) return -1;
    if (!r.Need(int64_t{scrollTracks} * 2 + int64_t{scrollKeys} * 8)) return -1;
    t.scroll = AllocArray<ScrollTrack>(scrollTracks);
    t.scrollKeys = AllocArray<ScrollKey>(scrollKeys);
    if (t.scroll == nullptr || t.scrollKeys == nullptr) return -1;
    t.scrollTrackCount = static_cast<uint16_t>(scrollTracks);
    int32_t used = 0;
    for (int32_t i = 0; i < scrollTracks; ++i) {
      ScrollTrack& track = t.scroll[i];
      track.keyCount = static_cast<uint16_t>(r.U16());
      if (used + track.keyCount > scrollKeys) return -1;
      track.keys = t.scrollKeys + used;
      for (int k = 0; k < track.keyCount; ++k) {
        track.keys[k].clock = r.U32();
        track.keys[k].u = r.S16();
        track.keys[k].v = r.S16();
      }
      used += track.keyCount;
    }
  }
  if (flags & kNodeColourTracks) {
    if (!readIndices(t.colourIndices)) return -1;
    if (!r.Need(int64_t{colourTracks} * 2 + int64_t{colourKeys} * 8)) return -1;
    t.colour = AllocArray<ColourTrack>(colourTracks);
    t.colourKeys = AllocArray<ColourKey>(colourKeys);
    if (t.colour == nullptr || t.colourKeys == nullptr) return -1;
    t.colourTrackCount = static_cast<uint16_t>(colourTracks);
    int32_t used = 0;
    for (int32_t i = 0; i < colourTracks; ++i) {
      ColourTrack& track = t.colour[i];
      track.keyCount = static_cast<uint16_t>(r.U16());
      if (used + track.keyCount > colourKeys) return -1;
      track.keys = t.colourKeys + used;
      for (int k = 0; k < track.keyCount; ++k) {
        track.keys[k].clock = r.U32();
        track.keys[k].colour = r.U32();
      }
      used += track.keyCount;
    }
  }
  return r.Bad() ? -1 : 0;
}

// Resets the set afterwards, so a second call finds only null pointers.
void FreeMaterialTracks(MaterialTrackSet& t) {
  GameFree(t.alpha);
  GameFree(t.alphaKeys);
  GameFree(t.scroll);
  GameFree(t.scrollKeys);
  GameFree(t.scrollIndices);
  GameFree(t.colour);
  GameFree(t.colourKeys);
  GameFree(t.colourIndices);
  t = MaterialTrackSet{};
}

// --- CBoneModel ----------------------------------------------------------------

void CBoneModel::FreeNode(int32_t i) {
  // Frees the node and its own arrays, then clears its slot so Node reports it gone. Its dummies
  // and markers are freed through the skeleton's lists; only the node's pointer arrays are freed
  // here.
  BoneNode*& n = skeleton->nodes[i];
  if (n == nullptr) return;
  GameFree(n->polygons);
  GameFree(n->vertices);
  GameFree(n->track);
  GameFree(n->influenceStart);
  GameFree(n->influences);
  GameFree(n->dummies);
  GameFree(n->markers);
  GameFree(n->meshOrder);
  GameFree(n->groupAlphaTrack);
  FreeMaterialTracks(n->tracks);
  GameFree(n);
  n = nullptr;
}

CBoneModel::~CBoneModel() {
  if (skeleton != nullptr) {
    if (skeleton->nodes != nullptr) {
      // Covers nodes already freed by level group dropping, since FreeNode skips empty slots.
      for (int32_t i = 0; i < nodeCount; ++i) FreeNode(i);
    }
    for (int32_t i = 0; skeleton->dummies != nullptr && i < skeleton->dummyTotal; ++i)
      GameFree(skeleton->dummies[i]);
    for (int32_t i = 0; skeleton->markers != nullptr && i < skeleton->markerTotal; ++i)
      GameFree(skeleton->markers[i]);
    for (int32_t a = 0; skeleton->anims != nullptr && a < animCount; ++a)
      FreeKeyStore(skeleton->anims[a].keys);
    GameFree(skeleton->nodes);
    GameFree(skeleton->anims);
    GameFree(skeleton->dummies);
    GameFree(skeleton->markers);
    GameFree(skeleton->root);
    GameFree(skeleton);
    skeleton = nullptr;
  }
  if (textureLists != nullptr) {
    for (uint16_t* list : textureLists->vertices) GameFree(list);
    GameFree(textureLists);
    textureLists = nullptr;
  }
}

namespace {

// One load of a bone model (CBoneModel::Load) and its steps: the reader, the
// model, what the load leaves out, the counts of the header and the node
// being read.
struct BoneModelLoad {
  EntryReader& r;
  CBoneModel& model;
  SkeletonBlock*& skeleton;
  // Animations whose bone keys are freed after reading. For levels they are also left out of the
  // root-frame marking.
  const uint16_t* skipAnims;
  int32_t skipCount;
  // Textures whose polygons the load leaves out of every node.
  const int16_t* dropTextures;
  int32_t dropTextureCount;
  // Nonzero for level geometry. It compacts the root track, builds texture vertex lists for node
  // 0, keeps one box per animation and lets node groups be dropped.
  uint8_t levelFlag;
  // The header's counts.
  int32_t nodes = 0, anims = 0, rootLength = 0, dummyTotal = 0, markerTotal = 0, boneCount = 0;
  // The node being read: its index, its head's counts, what a level keeps of
  // it, and its record.
  int32_t i = 0, skin = 0, vertexCount = 0, polygonCount = 0, trackLength = 0, dummyCount = 0,
          markerCount = 0;
  uint16_t flags = 0;
  int32_t keptPolygons = 0, keptInfluences = 0;
  // Allocated only for node 0 while textures are dropped. It marks the vertices of kept polygons
  // so that ReadSkinnedNode can skip the others' influences.
  uint8_t* vertexUsed = nullptr;
  // Once stored in skeleton->nodes, the node is owned there and freed by FreeNode even when its
  // read fails.
  BoneNode* n = nullptr;

  // 1. The header and the skeleton block: 0 or -1.
  int ReadHeader();
  // 2-4. The animation table and the root track: 0 or a negative code.
  int ReadAnimationsAndRoot();
  // 5. A node: 0 or a negative code.
  int ReadNode(int32_t node);
  // Level geometry: the polygons and influences node 0 keeps when textures
  // are dropped, counted ahead of reading them; the reader goes back.
  void CountKeptPolygons();
  // A node's dummies and markers, each on a bone or on the node: 0 or -1.
  int ReadDummies(bool withBone);
  int ReadMarkers(bool withBone);
  // The rest of a rigid or a skinned node: 0 or the failure's code.
  int ReadRigidNode();
  int ReadSkinnedNode();
  // The failure of a node, with what it holds freed.
  int Fail(int code) {
    GameFree(vertexUsed);
    return code;
  }
};

int BoneModelLoad::ReadHeader() {
  // The layout is a word that is not used, the node count, 16 skipped bytes, five counts, then a
  // word that is not used.
  r.U16();
  nodes = r.U16();
  r.Skip(16);
  anims = r.U16();
  rootLength = r.U16();
  dummyTotal = r.U16();
  markerTotal = r.U16();
  boneCount = r.U16();
  r.U16();
  // Counts must fit the model's fields and the pose workspace.
  if (r.Bad() || nodes > 0x7FFF || anims > 0x7FFF || boneCount > kMaxBones) return -1;
  // Checks the smallest stream the table implies: 14 bytes per animation, 18 per root frame and 28
  // per node head.
  if (!r.Need(int64_t{anims} * 14 + int64_t{rootLength} * 18 + int64_t{nodes} * 28)) return -1;
  skeleton = AllocArray<SkeletonBlock>(1);
  if (skeleton == nullptr) return -1;
  model.nodeCount = static_cast<int16_t>(nodes);
  model.animCount = static_cast<int16_t>(anims);
  skeleton->boneCount = boneCount;
  skeleton->nodes = AllocArray<BoneNode*>(nodes);
  skeleton->anims = AllocArray<BoneAnim>(anims);
  skeleton->dummies = AllocArray<BoneDummy*>(dummyTotal);
  skeleton->markers = AllocArray<BoneMarker*>(markerTotal);
  if (!skeleton->nodes || !skeleton->anims || !skeleton->dummies || !skeleton->markers) return -1;
  skeleton->dummyTotal = dummyTotal;
  skeleton->markerTotal = markerTotal;
  return 0;
}

int BoneModelLoad::ReadAnimationsAndRoot() {
  uint8_t* animEnabled = nullptr;
  uint8_t* frameUsed = nullptr;
  // Only levels compact the root track. Without levelFlag, frameUsed stays null and every frame is
  // kept.
  if (levelFlag) {
    animEnabled = AllocArray<uint8_t>(anims);
    frameUsed = AllocArray<uint8_t>(rootLength);
    if (animEnabled == nullptr || frameUsed == nullptr) {
      GameFree(animEnabled);
      GameFree(frameUsed);
      return -9998;
    }
    std::memset(animEnabled, 1, static_cast<size_t>(std::max(anims, 1)));
    for (int32_t i = 0; i < skipCount; ++i) {
      if (skipAnims[i] < anims) animEnabled[skipAnims[i]] = 0;
    }
  }
  for (int32_t a = 0; a < anims; ++a) {
    BoneAnim& anim = skeleton->anims[a];
    anim.startClock = r.U32();
    anim.endClock = r.U32();
    anim.firstFrame = static_cast<uint16_t>(r.U16());
    anim.frameCount = static_cast<uint16_t>(r.U16());
    anim.fullKeyCount = static_cast<uint16_t>(r.U16());
    // An animation's frames must lie inside the root track.
    if (anim.frameCount != 0 && anim.firstFrame + anim.frameCount > rootLength) {
      GameFree(animEnabled);
      GameFree(frameUsed);
      return -1;
    }
    if (levelFlag && animEnabled[a]) {
      for (int32_t f = anim.firstFrame; f < anim.firstFrame + anim.frameCount; ++f) frameUsed[f] = 1;
    }
  }
  int32_t kept = rootLength;
  if (levelFlag) {
    // before[f] counts the kept frames ahead of frame f. Example: 6 frames with animation 1
    // (frames 2-3) skipped give used 1,1,0,0,1,1, before 0,1,2,2,2,3,4 and kept 4. Animation 2's
    // first frame, 4, becomes 2.
    int32_t* before = AllocArray<int32_t>(rootLength + 1);
    if (before == nullptr) {
      GameFree(animEnabled);
      GameFree(frameUsed);
      return -898;
    }
    for (int32_t f = 0; f < rootLength; ++f) before[f + 1] = before[f] + frameUsed[f];
    kept = before[rootLength];
    for (int32_t a = 0; a < anims; ++a) {
      BoneAnim& anim = skeleton->anims[a];
      anim.firstFrame =
          static_cast<uint16_t>(before[anim.firstFrame < rootLength ? anim.firstFrame : rootLength]);
    }
    GameFree(before);
  }

  // 4. Root track.
  skeleton->root = AllocArray<RootKey>(kept);
  if (skeleton->root == nullptr) {
    GameFree(animEnabled);
    GameFree(frameUsed);
    return -9876;
  }
  skeleton->rootLength = kept;
  // Each root frame is 18 bytes: a 32-bit word that is not used, a position and a Q12 rotation.
  // Frames left out are skipped in the stream.
  for (int32_t f = 0, out = 0; f < rootLength; ++f) {
    if (frameUsed != nullptr && !frameUsed[f]) {
      r.Skip(18);
      continue;
    }
    RootKey& k = skeleton->root[out++];
    r.U32();
    k.x = r.S16();
    k.y = r.S16();
    k.z = r.S16();
    k.rotation = {r.S16(), r.S16(), r.S16(), r.S16()};
  }
  GameFree(animEnabled);
  GameFree(frameUsed);
  if (r.Bad()) return -1;
  return 0;
}

int BoneModelLoad::ReadNode(int32_t node) {
  i = node;
  skin = r.U16();
  vertexCount = r.U16();
  polygonCount = r.U16();
  trackLength = r.U16();
  TrackCounts counts = ReadTrackCounts(r);
  dummyCount = r.U16();
  markerCount = r.U16();
  flags = static_cast<uint16_t>(r.U16());
  int32_t influenceCount = r.U16();
  int64_t polygonBytes = PolygonBytes(flags);
  // The polygons of the whole node must be present before any are read.
  if (r.Bad() || !r.Need(polygonBytes * polygonCount)) return -1;
  // Keeps the skeleton's dummy and marker lists within the totals they were sized for.
  if (skeleton->dummiesRead + dummyCount > dummyTotal || skeleton->markersRead + markerCount > markerTotal) {
    return -1;
  }

  // Level geometry: polygons of dropped textures are left out of every
  // node; node 0 is counted first, so that the influences of vertices only
  // they use are left out too. Other nodes count their kept polygons while
  // they read them.
  keptPolygons = polygonCount;
  keptInfluences = influenceCount;
  vertexUsed = nullptr;
  const bool dropping = dropTextureCount > 0;
  if (dropping && i == 0) {
    vertexUsed = AllocArray<uint8_t>(vertexCount);
    if (vertexUsed == nullptr) return -9696;
    CountKeptPolygons();
    if (r.Bad()) {
      GameFree(vertexUsed);
      return -1;
    }
  }

  n = AllocArray<BoneNode>(1);
  if (n == nullptr) return Fail(-1);
  skeleton->nodes[i] = n;
  n->skinned = static_cast<uint16_t>(skin != 0);
  n->vertexCount = static_cast<uint16_t>(vertexCount);
  n->flags = flags;
  n->trackLength = static_cast<uint16_t>(trackLength);
  n->dummyCount = static_cast<uint16_t>(dummyCount);
  n->markerCount = static_cast<uint16_t>(markerCount);
  // One slot more than is kept. A dropped polygon read after the last kept one lands in that slot,
  // and the next read overwrites it.
  n->polygons = AllocArray<ModelPolygon>(keptPolygons + 1);
  if (n->polygons == nullptr) return Fail(-785);
  int32_t count = 0;
  for (int32_t p = 0; p < polygonCount; ++p) {
    ModelPolygon& poly = n->polygons[count];
    ReadModelPolygon(r, flags, poly);
    // Every polygon is checked, even one that is dropped, because it is read before the texture
    // test.
    if (poly.a >= vertexCount || poly.b >= vertexCount || poly.c >= vertexCount) return Fail(-1);
    if (dropping && InList(dropTextures, dropTextureCount, poly.texture)) continue;
    if (count < keptPolygons) ++count;
  }
  n->polygonCount = static_cast<uint16_t>(count);
  n->dummies = AllocArray<BoneDummy*>(dummyCount);
  n->markers = AllocArray<BoneMarker*>(markerCount);
  if (n->dummies == nullptr || n->markers == nullptr) return Fail(-1);

  const int result = !skin ? ReadRigidNode() : ReadSkinnedNode();
  if (result != 0) return result;
  // By now the skinned read has used vertexUsed, so it is released here.
  GameFree(vertexUsed);
  vertexUsed = nullptr;
  // 6. Material tracks.
  if (ReadMaterialTracks(r, flags, n->polygonCount, counts, n->tracks) != 0) {
    return -1;
  }
  if (r.Bad()) return -1;
  // Texture grouping and alpha-track assignment use the kept polygons only.
  if (PrepareNodeGroups(n->polygons, n->polygonCount, n->flags, n->tracks, &n->meshOrder, &n->groupAlphaTrack,
                        &n->groupCount) != 0) {
    return -1;
  }
  return 0;
}

void BoneModelLoad::CountKeptPolygons() {
  // Reads ahead from a mark and returns to it, so ReadNode then reads the same bytes again for
  // real.
  EntryReader::Mark mark = r.Here();
  keptPolygons = 0;
  int32_t previous = -1;
  bool previousDropped = false;
  for (int32_t p = 0; p < polygonCount; ++p) {
    ModelPolygon poly;
    ReadModelPolygon(r, flags, poly);
    // Only a change of texture repeats the InList search; a run of one texture reuses the last
    // answer.
    if (poly.texture != previous) previousDropped = InList(dropTextures, dropTextureCount, poly.texture);
    previous = poly.texture;
    if (previousDropped) continue;
    ++keptPolygons;
    for (uint16_t v : {poly.a, poly.b, poly.c}) {
      if (v < vertexCount) vertexUsed[v] = 1;
    }
  }
  // For a skinned node the influence table follows the polygons directly. Only the influences of
  // vertices that kept polygons use are counted.
  if (skin) {
    keptInfluences = 0;
    for (int32_t v = 0; v < vertexCount; ++v) {
      int32_t n = r.U16();
      if (vertexUsed[v]) keptInfluences += n;
      r.Skip(int64_t{n} * 10);
    }
  }
  r.Return(mark);
}

// withBone is true for skinned nodes. Their dummies carry a bone and node -1; rigid nodes' dummies
// get bone -1 and the node's index.
int BoneModelLoad::ReadDummies(bool withBone) {
  for (int32_t d = 0; d < dummyCount; ++d) {
    int32_t bone = withBone ? r.U16() : -1;
    int16_t x = r.S16(), y = r.S16(), z = r.S16();
    int32_t keys = r.U16();
    if (r.Bad() || (withBone && bone >= boneCount) || !r.Need(int64_t{keys} * 10)) return -1;
    // The keys sit in the same allocation right after the dummy, so freeing the dummy frees them.
    // Each key takes 10 bytes in the stream.
    auto* dummy = static_cast<BoneDummy*>(GameAlloc(sizeof(BoneDummy) + sizeof(BoneDummyKey) * keys));
    if (dummy == nullptr) return -1;
    // The skeleton's list owns the dummy; the node's array only points at it.
    skeleton->dummies[skeleton->dummiesRead++] = dummy;
    n->dummies[d] = dummy;
    *dummy = {static_cast<int16_t>(bone),  static_cast<int16_t>(withBone ? -1 : i),   x, y, z,
              static_cast<uint16_t>(keys), reinterpret_cast<BoneDummyKey*>(dummy + 1)};
    for (int32_t k = 0; k < keys; ++k) dummy->keys[k] = {r.U32(), r.S16(), r.S16(), r.S16()};
  }
  return 0;
}

int BoneModelLoad::ReadMarkers(bool withBone) {
  for (int32_t m = 0; m < markerCount; ++m) {
    int32_t bone = withBone ? r.U16() : -1;
    int16_t x = r.S16(), y = r.S16(), z = r.S16();
    Quat16 q{r.S16(), r.S16(), r.S16(), r.S16()};
    int32_t keys = r.U16();
    if (r.Bad() || (withBone && bone >= boneCount) || !r.Need(int64_t{keys} * 18)) return -1;
    // Marker and keys share one allocation, with 18 stream bytes per key.
    auto* marker = static_cast<BoneMarker*>(GameAlloc(sizeof(BoneMarker) + sizeof(BoneMarkerKey) * keys));
    if (marker == nullptr) return -1;
    skeleton->markers[skeleton->markersRead++] = marker;
    n->markers[m] = marker;
    *marker = {static_cast<int16_t>(bone),  static_cast<int16_t>(withBone ? -1 : i),     x, y, z, q,
               static_cast<uint16_t>(keys), reinterpret_cast<BoneMarkerKey*>(marker + 1)};
    for (int32_t k = 0; k < keys; ++k) {
      marker->keys[k].clock = r.U32();
      for (int16_t& v : marker->keys[k].v) v = r.S16();
    }
  }
  return 0;
}

int BoneModelLoad::ReadRigidNode() {
  if (!r.Need(int64_t{vertexCount} * 6)) return Fail(-1);
  n->vertices = static_cast<int16_t(*)[3]>(
      GameAlloc(sizeof(int16_t[3]) * static_cast<size_t>(std::max(vertexCount, 1))));
  if (n->vertices == nullptr) return Fail(-783);
  for (int32_t v = 0; v < vertexCount; ++v) {
    for (int c = 0; c < 3; ++c) n->vertices[v][c] = r.S16();
  }
  n->parentKind = r.S16();
  // parentKind below 0 means the root track, 0 a bone and above 0 an earlier node. Only kinds 0
  // and up store a parent index.
  if (n->parentKind >= 0) n->parentIndex = static_cast<uint16_t>(r.U16());
  // A parent bone must exist; a parent node must come before the node.
  if (n->parentKind == 0 && n->parentIndex >= boneCount) return Fail(-1);
  if (n->parentKind > 0 && n->parentIndex >= i) return Fail(-1);
  for (int16_t& v : n->restPosition) v = r.S16();
  n->restRotation = {r.S16(), r.S16(), r.S16(), r.S16()};
  // A following node has its vertices baked into its rest pose at load. They are scaled by 256 for
  // precision and shifted back by 8. Example: vertex (1, 0, 0), identity rotation and rest
  // position (2, 0, 0) give 256 + 512 = 768, which becomes 3.
  if (flags & kNodeFollowsParent) {
    Mat34 m;
    QuatToMatrixQ14(m, n->restRotation.x, n->restRotation.y, n->restRotation.z, n->restRotation.w, 2);
    MatAddTranslation(m, n->restPosition[0] * 256, n->restPosition[1] * 256, n->restPosition[2] * 256);
    for (int32_t v = 0; v < vertexCount; ++v) {
      Vec3 p =
          MatTransformQ14({n->vertices[v][0] * 256, n->vertices[v][1] * 256, n->vertices[v][2] * 256}, m);
      n->vertices[v][0] = static_cast<int16_t>(p.x >> 8);
      n->vertices[v][1] = static_cast<int16_t>(p.y >> 8);
      n->vertices[v][2] = static_cast<int16_t>(p.z >> 8);
    }
  }
  int32_t trackFlag = r.U16();
  if (trackFlag != 0 && !(flags & kNodeFollowsParent)) {
    if (flags & kNodePackedTrack) {
      // A packed track is not kept: the node gets no matrix of its own.
      uint32_t packed = r.U32();
      r.Skip((int64_t{trackLength} * 2 + 7) >> 8);
      r.Skip(packed);
    } else {
      // Each entry is 30 bytes: a 32-bit translation per axis and nine Q12 rotation words.
      if (!r.Need(int64_t{trackLength} * 30)) return Fail(-1);
      n->track = AllocArray<NodeTrackEntry>(trackLength);
      if (n->track == nullptr) return Fail(-1);
      for (int32_t e = 0; e < trackLength; ++e) {
        NodeTrackEntry& t = n->track[e];
        for (int32_t& w : t.translation) w = static_cast<int32_t>(r.U32());
        for (int16_t& w : t.rotation) w = r.S16();
      }
    }
  }
  if (ReadDummies(false) != 0 || ReadMarkers(false) != 0) return Fail(-1);
  return 0;
}

int BoneModelLoad::ReadSkinnedNode() {
  if (!r.Need(int64_t{vertexCount} * 2 + int64_t{keptInfluences} * 10)) return Fail(-1);
  // Holds vertexCount + 1 starts, so each vertex's range ends at the next start. A skipped vertex
  // gets an empty range.
  n->influenceStart = AllocArray<uint32_t>(vertexCount + 1);
  n->influences = AllocArray<BoneInfluence>(keptInfluences);
  if (n->influenceStart == nullptr || n->influences == nullptr) return Fail(-783);
  int32_t stored = 0;
  for (int32_t v = 0; v < vertexCount; ++v) {
    int32_t count = r.U16();
    n->influenceStart[v] = static_cast<uint32_t>(stored);
    if (vertexUsed != nullptr && !vertexUsed[v]) {
      r.Skip(int64_t{count} * 10);
      continue;
    }
    // Keeps the stored influences within the count CountKeptPolygons found.
    if (stored + count > keptInfluences) return Fail(-1);
    for (int32_t k = 0; k < count; ++k) {
      BoneInfluence& in = n->influences[stored++];
      in = {r.S16(), r.S16(), r.S16(), r.S16(), r.S16()};
      if (in.bone < 0 || in.bone >= boneCount) return Fail(-1);
    }
  }
  n->influenceStart[vertexCount] = static_cast<uint32_t>(stored);
  // Bone 0 has no link. Every later bone names a rotation parent, a position parent and an offset
  // in the position parent's space. A later skinned node overwrites the shared hierarchy.
  for (int32_t b = 1; b < boneCount; ++b) {
    int32_t rotation = r.U16(), position = r.U16();
    if (rotation >= boneCount || position >= boneCount) return Fail(-1);
    BoneLink& link = skeleton->hierarchy[b];
    link = {static_cast<int8_t>(rotation), static_cast<int8_t>(position), r.S16(), r.S16(), r.S16()};
  }
  if (ReadDummies(true) != 0 || ReadMarkers(true) != 0) return Fail(-1);
  for (int32_t a = 0; a < anims; ++a) {
    // A later skinned node's keys replace the earlier ones.
    FreeKeyStore(skeleton->anims[a].keys);
    if (ReadKeyStore(r, skeleton->anims[a], boneCount, skeleton->anims[a].keys) != 0) return Fail(-1);
  }
  // Skipped animations lose their keys, so DecodePose gives their bones zero quaternions.
  for (int32_t s = 0; s < skipCount; ++s) {
    if (skipAnims[s] < anims) FreeKeyStore(skeleton->anims[skipAnims[s]].keys);
  }
  // For node 0 of a level, this builds per texture a list of the distinct vertices its polygons
  // use. The list is sized at 3 per polygon, the most it can need. seen is cleared per texture, so
  // a vertex shared by two textures is in both lists.
  if (i == 0 && levelFlag) {
    GameFree(model.textureLists);
    model.textureLists = AllocArray<TextureVertexLists>(1);
    if (model.textureLists == nullptr) return Fail(-1);
    uint8_t* seen = AllocArray<uint8_t>(vertexCount);
    if (seen == nullptr) return Fail(-1);
    for (int tex = 0; tex < kTextureVertexLists; ++tex) {
      int32_t listed = 0;
      for (int32_t p = 0; p < n->polygonCount; ++p) listed += n->polygons[p].texture == tex ? 3 : 0;
      if (listed == 0) continue;
      uint16_t* list = AllocArray<uint16_t>(listed);
      if (list == nullptr) {
        GameFree(seen);
        return Fail(-1);
      }
      model.textureLists->vertices[tex] = list;
      std::memset(seen, 0, static_cast<size_t>(std::max(vertexCount, 1)));
      for (int32_t p = 0; p < n->polygonCount; ++p) {
        const ModelPolygon& poly = n->polygons[p];
        if (poly.texture != tex) continue;
        for (uint16_t v : {poly.a, poly.b, poly.c}) {
          if (!seen[v]) {
            seen[v] = 1;
            list[model.textureLists->count[tex]++] = v;
          }
        }
      }
    }
    GameFree(seen);
  }
  return 0;
}

}  // namespace

int CBoneModel::Load(CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount,
                     const int16_t* dropTextures, int32_t dropTextureCount, const int16_t* dropGroups,
                     int32_t dropGroupCount, uint8_t levelFlag, int32_t size) {
  // The size of a chunk run is that of its first chunk; the run's length is
  // not known before its last chunk is decoded, so its reads are bounded by
  // the longest run the chunk table can hold.
  EntryReader r(stream, chunked ? kBarMaxPositions * kChunkSize : size);
  // A null list counts as empty whatever count was passed.
  if (skipAnims == nullptr) skipCount = 0;
  if (dropTextures == nullptr) dropTextureCount = 0;
  if (dropGroups == nullptr) dropGroupCount = 0;
  BoneModelLoad load{r, *this, skeleton, skipAnims, skipCount, dropTextures, dropTextureCount, levelFlag};

  // 1. Header and the skeleton block.
  if (load.ReadHeader() != 0) return -1;
  // 2-4. Animation table and root track.
  const int result = load.ReadAnimationsAndRoot();
  if (result != 0) return result;
  // 5. Nodes.
  for (int32_t i = 0; i < load.nodes; ++i) {
    const int node = load.ReadNode(i);
    // The first failing node's code is returned. Nodes read so far stay for the destructor.
    if (node != 0) return node;
  }
  const int32_t nodes = load.nodes, anims = load.anims;

  // 7. Node groups a level leaves out.
  if (levelFlag) {
    for (int32_t g = 0; g < dropGroupCount; ++g) {
      // Group g covers nodes 15g + 1 through 15g + 15, clipped to the node count. Example: group 2
      // frees nodes 31 to 45.
      int32_t first = 15 * dropGroups[g] + 1;
      for (int32_t k = std::max(first, 0); k < first + 15 && k < nodes; ++k) FreeNode(k);
    }
  }

  // Boxes: stored after the nodes, or computed from the poses.
  singleBox = levelFlag ? 1 : 0;
  // A level keeps one box per animation, and other models one per animation and node. Each box is
  // six int16 values: min x, y, z then max x, y, z.
  int64_t boxes = levelFlag ? anims : int64_t{anims} * nodes;
  // A stored box table follows the nodes when bytes remain or the stream is chunked. It starts
  // with a word that is not used.
  if (r.Left() > 0 || chunked) {
    r.U16();
    if (!r.Need(boxes * 12)) return -1;
    nodeBoxes = AllocArray<int16_t>(boxes * 6);
    if (nodeBoxes == nullptr) return -1;
    for (int64_t b = 0; b < boxes * 6; ++b) nodeBoxes[b] = r.S16();
    return r.Bad() ? -1 : 0;
  }
  nodeBoxes = AllocArray<int16_t>(boxes * 6);
  if (nodeBoxes == nullptr) return -1;
  return ComputeBoxes();
}

int CBoneModel::ComputeBoxes() {
  // Overwrites the shared workspace's pose and matrices, so an instance's cached pose must be
  // rebuilt afterwards.
  CPoseWorkspace& ws = PoseWorkspace();
  for (int32_t a = 0; a < animCount; ++a) {
    const BoneAnim& anim = skeleton->anims[a];
    for (int32_t k = 0; k < anim.frameCount; ++k) {
      Vec3 root;
      DecodePose(a, k * 1024, ws.pose, root);
      // Boxes hold the pose without the root's horizontal offset, as a fresh
      // instance draws it.
      BuildBoneMatrices(ws.pose, root, false, ws.boneMatrices);
      for (int32_t i = 0; i < nodeCount; ++i) {
        // A level's single box per animation covers node 0 only.
        if (singleBox && i != 0) break;
        BoneNode* n = Node(i);
        if (n == nullptr) continue;
        int16_t* box = nodeBoxes + 6 * (singleBox ? a : a * nodeCount + i);
        Mat34 m;
        if (!n->skinned) NodeMatrixAtFrame(a, k, i, singleBox ? 8 : 4, ws.boneMatrices, m);
        for (int32_t v = 0; v < n->vertexCount; ++v) {
          Vec3 p;
          if (n->skinned) {
            p = SkinVertex(n->influences + n->influenceStart[v],
                           static_cast<int>(n->influenceStart[v + 1] - n->influenceStart[v]),
                           ws.boneMatrices);
            // Level scaling matches ApplyFrame. Skinned points are shifted left 3; rigid ones go
            // in at shift 8 and come back by 5, for the same net shift of 3.
            if (singleBox) p = {p.x << 3, p.y << 3, p.z << 3};
          } else {
            int s = singleBox ? 8 : 4;
            p = MatTransformQ14({n->vertices[v][0] << s, n->vertices[v][1] << s, n->vertices[v][2] << s}, m);
            int back = singleBox ? 5 : 4;
            p = {p.x >> back, p.y >> back, p.z >> back};
          }
          int32_t c[3] = {p.x, p.y, p.z};
          // The first frame's first vertex starts the box. A node with no vertices leaves its box
          // unwritten. Values are cut to 16 bits.
          bool first = k == 0 && v == 0;
          for (int axis = 0; axis < 3; ++axis) {
            int16_t value = static_cast<int16_t>(c[axis]);
            if (first || value < box[axis]) box[axis] = value;
            if (first || value > box[3 + axis]) box[3 + axis] = value;
          }
        }
      }
    }
  }
  return 0;
}

BoneNode* CBoneModel::Node(int32_t node) const {
  // Also null for a node freed by level group dropping.
  if (skeleton == nullptr || node < 0 || node >= nodeCount) return nullptr;
  return skeleton->nodes[node];
}

const BoneAnim* CBoneModel::Anim(int32_t animation) const {
  if (skeleton == nullptr || animation < 0 || animation >= animCount) return nullptr;
  return &skeleton->anims[animation];
}

const RootKey* CBoneModel::RootEntry(int32_t animation, int32_t k) const {
  const BoneAnim* anim = Anim(animation);
  if (anim == nullptr || skeleton->rootLength == 0) return nullptr;
  // Times past the animation's frames stay on the track.
  int32_t index = std::clamp(anim->firstFrame + k, 0, skeleton->rootLength - 1);
  return &skeleton->root[index];
}

void CBoneModel::DecodePose(int32_t animation, int32_t time, Quat16* pose, Vec3& root) const {
  int32_t bones = BoneCount();
  const BoneAnim* anim = Anim(animation);
  // With no bones or an unknown animation, pose and root are left as they were.
  if (bones == 0 || anim == nullptr) return;
  int32_t k = time >> 10;
  int32_t f = time & 1023;
  int32_t last = anim->frameCount > 0 ? anim->frameCount - 1 : 0;
  // Key frames outside the animation are held at its ends.
  k = std::clamp(k, 0, last);
  int32_t next = std::min(k + 1, last);
  const RootKey* a = RootEntry(animation, k);
  const RootKey* b = RootEntry(animation, next);
  if (a == nullptr) {
    pose[0] = Quat16{};
    root = {};
  } else if (f == 0) {
    pose[0] = a->rotation;
    // Root positions are scaled by 16. The blended form divides by 1024 and multiplies by 16 in
    // one shift right by 6.
    root = {a->x * 16, a->y * 16, a->z * 16};
  } else {
    pose[0] = QuatBlend(a->rotation, b->rotation, 1024 - f, f);
    root = {(b->x * f + a->x * (1024 - f)) >> 6, (b->y * f + a->y * (1024 - f)) >> 6,
            (b->z * f + a->z * (1024 - f)) >> 6};
  }
  const AnimKeyStore* s = anim->keys;
  for (int32_t bone = bones - 1; bone >= 1; --bone) {
    // Bones without a key store get zero quaternions.
    if (s == nullptr || s->frameCount == 0) {
      pose[bone] = Quat16{};
      continue;
    }
    Quat16 qa = BoneAtFrame(*s, static_cast<uint32_t>(k), bone);
    if (f == 0) {
      pose[bone] = qa;
      continue;
    }
    const uint8_t* p = KeyAt(*s, static_cast<uint32_t>(next), bone);
    // The next frame's key is either full, or a delta added to the key just rebuilt at k.
    Quat16 qb = BoneKeyIsFull(s->masks[next], bone) ? FullKey(p) : AddDelta(qa, p);
    pose[bone] = QuatBlend(qa, qb, 1024 - f, f);
  }
}

void CBoneModel::BuildBoneMatrices(const Quat16* pose, const Vec3& root, bool applyRootOffset,
                                   Mat34* bones) const {
  int32_t count = BoneCount();
  if (count == 0) return;
  QuatToMatrixQ14(bones[0], pose[0].x, pose[0].y, pose[0].z, pose[0].w, 2);
  // Without the offset only z is kept, so the root's x and y movement is left out.
  if (applyRootOffset) {
    MatAddTranslation(bones[0], root.x, root.y, root.z);
  } else {
    MatAddTranslation(bones[0], 0, 0, root.z);
  }
  // Bones are built in index order. A parent with a lower index already holds this pose's matrix.
  for (int32_t b = 1; b < count; ++b) {
    const BoneLink& link = skeleton->hierarchy[b];
    Mat34& m = bones[b];
    QuatToMatrixQ14(m, pose[b].x, pose[b].y, pose[b].z, pose[b].w, 2);
    // The rotation parent turns the bone's own rotation, and the position parent's full matrix
    // places the link offset.
    MatRotateByQ14(m, bones[static_cast<uint8_t>(link.rotationParent)]);
    Vec3 offset = MatTransformQ14({link.x, link.y, link.z}, bones[static_cast<uint8_t>(link.positionParent)]);
    MatAddTranslation(m, offset.x, offset.y, offset.z);
  }
}

void CBoneModel::NodeMatrixAtFrame(int32_t animation, int32_t k, int32_t node, int shift, const Mat34* bones,
                                   Mat34& m) const {
  // Starts from the all-zero matrix. A missing node, a packed-track node or a track index out of
  // range return it as it is.
  m = Mat34{};
  const BoneNode* n = Node(node);
  if (n == nullptr) return;
  if (n->skinned) {
    MatIdentityQ14(m);
    return;
  }
  Mat34 parent;
  if (n->parentKind < 0) {
    const RootKey* e = RootEntry(animation, k);
    if (e != nullptr) {
      QuatToMatrixQ14(parent, e->rotation.x, e->rotation.y, e->rotation.z, e->rotation.w, 2);
      MatAddTranslation(parent, e->x << shift, e->y << shift, e->z << shift);
    }
  } else if (n->parentKind == 0) {
    parent = bones[n->parentIndex];
  } else {
    // Parents come before their children (checked at load), so this ends.
    NodeMatrixAtFrame(animation, k, n->parentIndex, shift, bones, parent);
  }
  if (n->flags & kNodeFollowsParent) {
    m = parent;
    return;
  }
  if (n->flags & kNodePackedTrack) return;
  const BoneAnim* anim = Anim(animation);
  if (n->track == nullptr || anim == nullptr) {
    // Without a track of its own the node follows its parent.
    m = parent;
    return;
  }
  int32_t index = anim->firstFrame + k;
  if (index < 0 || index >= n->trackLength) return;
  const NodeTrackEntry& e = n->track[index];
  // The track's Q12 rotation words become Q14. The translation is scaled by shift, and then the
  // result is placed after the parent.
  for (int i = 0; i < 9; ++i) m.m[i] = e.rotation[i] << 2;
  for (int i = 0; i < 3; ++i) m.m[9 + i] = e.translation[i] << shift;
  MatConcatQ14(m, parent);
}

int32_t CBoneModel::GetFrameCount(int32_t animation) {
  const BoneAnim* anim = Anim(animation);
  return anim != nullptr ? anim->frameCount : 0;
}

void* CBoneModel::GetTextureVertexLists() {
  return textureLists;
}

int32_t CBoneModel::GetAnimDuration(int32_t animation) {
  const BoneAnim* anim = Anim(animation);
  // The difference is taken unsigned, then returned as int32_t.
  return anim != nullptr ? static_cast<int32_t>(anim->endClock - anim->startClock) : 0;
}

int32_t CBoneModel::GetNodeVertexCount(int32_t node) {
  BoneNode* n = Node(node);
  return n != nullptr ? n->vertexCount : 0;
}

int32_t CBoneModel::GetNodeFlags(int32_t node) {
  BoneNode* n = Node(node);
  return n != nullptr ? n->flags : 0;
}

int CBoneModel::HasNodeMesh(int32_t node) {
  return Node(node) != nullptr ? 1 : 0;
}

int CBoneModel::GetType() {
  return kModelTypeBone;
}

int32_t CBoneModel::GetBoneParent(int32_t bone, int32_t which) {
  if (skeleton == nullptr || bone < 0 || bone >= skeleton->boneCount) return 0;
  const BoneLink& link = skeleton->hierarchy[bone];
  // which 0 asks for the rotation parent, and any other value for the position parent. A bad bone
  // gives 0.
  return which == 0 ? link.rotationParent : link.positionParent;
}

int32_t CBoneModel::GetSkeletonWord() {
  if (skeleton == nullptr) return 0;
  // The marker total goes in the low 16 bits and the dummy total in the high 16. Example: 3
  // dummies and 5 markers give 0x00030005.
  return static_cast<int32_t>((static_cast<uint32_t>(skeleton->markerTotal) & 0xFFFF) |
                              (static_cast<uint32_t>(skeleton->dummyTotal) << 16));
}

void CBoneModel::GetNodeBox(int32_t animation, int32_t time, int32_t node, int32_t* min, int32_t* max) {
  // Per-node boxes are handled by the base class. A level's single box ignores time and node.
  if (!singleBox) {
    CModel::GetNodeBox(animation, time, node, min, max);
    return;
  }
  const int16_t* box =
      nodeBoxes != nullptr && animation >= 0 && animation < animCount ? nodeBoxes + 6 * animation : nullptr;
  for (int i = 0; i < 3; ++i) {
    min[i] = box != nullptr ? box[i] : 0;
    max[i] = box != nullptr ? box[3 + i] : 0;
  }
}

int CBoneModel::BuildRenderBatches(CMesh* meshes, int32_t /*levelFlag*/) {
  // A mesh counts as static only with exactly one animation of fewer than two frames. anims[0] is
  // read only in that case.
  bool staticMesh = animCount == 1 && skeleton->anims[0].frameCount < 2;
  for (int32_t i = 0; i < nodeCount; ++i) {
    BoneNode* n = Node(i);
    if (n == nullptr) continue;
    // Meshes are indexed by node, and dropped nodes leave their mesh untouched. The first failing
    // FillMesh code ends the build.
    int result = FillMesh(meshes[i], n->polygons, n->polygonCount, n->vertexCount, n->flags, staticMesh,
                          n->tracks, n->meshOrder, n->groupAlphaTrack, &n->groupCount);
    if (result != 0) return result;
  }
  return 0;
}
