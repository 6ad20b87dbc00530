/*
 * Node-animated model: each node keeps its own key frames of vertex positions, dummies and
 * markers, plus material tracks and polygon groups. A shared table holds root keys, and each
 * animation names a run of key frames in it. Load checks the counts against the bytes left before
 * each allocation, fills the tables, then boxes every node over each animation's key frames.
 * BuildRenderBatches fills the library's meshes from the nodes. CNodeInstance then poses them by
 * blending key frame time >> 10 with the next one by the fraction time & 1023.
 */
#include "render/node_anim_model.h"

#include <algorithm>

#include "core/alloc.h"
#include "render/mesh.h"
#include "render/skeletal_reader.h"

namespace {

// Box start values; a node without vertices keeps their 16-bit remainders.
constexpr int32_t kBoxStartMin = 99999999;
constexpr int32_t kBoxStartMax = -99999999;

}  // namespace

// nodeCount is set only after the three block arrays exist, so a Load that failed before that
// point skips the per-node loop.
CNodeModel::~CNodeModel() {
  if (block != nullptr) {
    for (int32_t i = 0; block->nodes != nullptr && i < nodeCount; ++i) {
      NodeAnimNode& n = block->nodes[i];
      GameFree(n.polygons);
      GameFree(n.frames);
      GameFree(n.meshOrder);
      GameFree(n.groupAlphaTrack);
      FreeMaterialTracks(n.tracks);
    }
    GameFree(block->nodes);
    GameFree(block->root);
    GameFree(block->anims);
    GameFree(block);
    block = nullptr;
  }
  GameFree(frameBoxes);
  frameBoxes = nullptr;
}

int CNodeModel::Load(CDataStream* stream, const uint16_t*, int32_t, const int16_t*, int32_t, const int16_t*,
                     int32_t, uint8_t, int32_t size) {
  // Header: a skipped u16, the node count, 16 skipped bytes, the animation and root key counts,
  // then 4 more skipped bytes.
  EntryReader r(stream, size);
  r.U16();
  int32_t nodes = r.U16();
  r.Skip(16);
  int32_t anims = r.U16();
  int32_t frames = r.U16();
  r.Skip(4);
  // Counts above 0x7FFF would not fit the int16 nodeCount and animCount.
  if (r.Bad() || nodes > 0x7FFF || anims > 0x7FFF) return -1;
  // A lower bound, checked in 64 bits before allocating: 12 bytes per animation and 18 per root
  // key, as read below, and 24 per node. For example, 2 animations, 10 keys and 3 nodes need 276
  // bytes.
  if (!r.Need(int64_t{anims} * 12 + int64_t{frames} * 18 + int64_t{nodes} * 24)) return -1;
  block = AllocArray<NodeAnimBlock>(1);
  if (block == nullptr) return -1;
  block->nodes = AllocArray<NodeAnimNode>(nodes);
  block->root = AllocArray<RootKey>(frames);
  block->anims = AllocArray<NodeAnimAnim>(anims);
  if (!block->nodes || !block->root || !block->anims) return -1;
  nodeCount = static_cast<int16_t>(nodes);
  animCount = static_cast<int16_t>(anims);
  block->frameCount = frames;

  for (int32_t a = 0; a < anims; ++a) {
    NodeAnimAnim& anim = block->anims[a];
    anim.startClock = r.U32();
    anim.endClock = r.U32();
    anim.firstFrame = static_cast<uint16_t>(r.U16());
    anim.frameCount = static_cast<uint16_t>(r.U16());
    // An animation's run must lie in the root table: firstFrame 8 with 4 frames in a 10-key table
    // fails. An empty run is not checked.
    if (anim.frameCount != 0 && anim.firstFrame + anim.frameCount > frames) return -1;
  }
  for (int32_t f = 0; f < frames; ++f) {
    RootKey& k = block->root[f];
    // The leading u32 of each root key is read and dropped.
    r.U32();
    k.x = r.S16();
    k.y = r.S16();
    k.z = r.S16();
    k.rotation = {r.S16(), r.S16(), r.S16(), r.S16()};
  }

  for (int32_t i = 0; i < nodes; ++i) {
    NodeAnimNode& n = block->nodes[i];
    int32_t vertexCount = r.U16();
    int32_t polygonCount = r.U16();
    int32_t nodeFrames = r.U16();
    TrackCounts counts = ReadTrackCounts(r);
    int32_t dummyCount = r.U16();
    int32_t markerCount = r.U16();
    uint16_t flags = static_cast<uint16_t>(r.U16());
    int64_t polygonBytes = PolygonBytes(flags);
    // Bytes per node key frame: a 2-byte lead word and 6 per vertex, then each present block with
    // its own lead word. 100 vertices, 2 dummies and 1 marker give 2 + 600 + 14 + 16 = 632.
    int64_t frameBytes = 2 + int64_t{vertexCount} * 6 + (dummyCount ? 2 + int64_t{dummyCount} * 6 : 0) +
                         (markerCount ? 2 + int64_t{markerCount} * 14 : 0);
    if (r.Bad() || !r.Need(polygonBytes * polygonCount + frameBytes * nodeFrames)) return -1;
    n.vertexCount = static_cast<uint16_t>(vertexCount);
    n.polygonCount = static_cast<uint16_t>(polygonCount);
    n.frameCount = static_cast<uint16_t>(nodeFrames);
    n.dummyCount = static_cast<uint16_t>(dummyCount);
    n.markerCount = static_cast<uint16_t>(markerCount);
    n.flags = flags;
    // s16 values per stored key frame, rounded up to a multiple of 4: 300 + 6 + 7 = 313 becomes
    // 316. Frame and FrameValuesAt use this as the stride.
    int32_t values = (3 * vertexCount + 3 * dummyCount + 7 * markerCount + 3) & ~3;
    n.frameValues = static_cast<uint32_t>(values);
    n.polygons = AllocArray<ModelPolygon>(polygonCount);
    n.frames = AllocArray<int16_t>(int64_t{nodeFrames} * values);
    if (n.polygons == nullptr || n.frames == nullptr) return -1;
    for (int32_t p = 0; p < polygonCount; ++p) {
      ModelPolygon& poly = n.polygons[p];
      ReadModelPolygon(r, flags, poly);
      // Each corner index must name one of the node's vertices.
      if (poly.a >= vertexCount || poly.b >= vertexCount || poly.c >= vertexCount) return -1;
    }
    for (int32_t j = 0; j < nodeFrames; ++j) {
      int16_t* out = n.frames + int64_t{j} * values;
      // Lead words are dropped; the stored frame holds vertices, then dummies, then markers, which
      // is the order FrameValuesAt's offsets assume.
      r.U16();
      for (int32_t v = 0; v < 3 * vertexCount; ++v) *out++ = r.S16();
      if (dummyCount != 0) {
        r.U16();
        for (int32_t v = 0; v < 3 * dummyCount; ++v) *out++ = r.S16();
      }
      if (markerCount != 0) {
        r.U16();
        for (int32_t v = 0; v < 7 * markerCount; ++v) *out++ = r.S16();
      }
    }
    if (ReadMaterialTracks(r, flags, polygonCount, counts, n.tracks) != 0) {
      return -1;
    }
    if (r.Bad() || PrepareNodeGroups(n.polygons, n.polygonCount, n.flags, n.tracks, &n.meshOrder,
                                     &n.groupAlphaTrack, &n.groupCount) != 0) {
      return -1;
    }
  }
  if (r.Bad()) return -1;

  // Boxes per animation and node over the animation's key frames.
  nodeBoxes = AllocArray<int16_t>(int64_t{anims} * nodes * 6);
  if (nodeBoxes == nullptr) return -1;
  for (int32_t a = 0; a < anims; ++a) {
    const NodeAnimAnim& anim = block->anims[a];
    // The boxes of an animation with no key frames are not written.
    if (anim.frameCount == 0) continue;
    for (int32_t i = 0; i < nodes; ++i) {
      const NodeAnimNode& n = block->nodes[i];
      int32_t lo[3] = {kBoxStartMin, kBoxStartMin, kBoxStartMin};
      int32_t hi[3] = {kBoxStartMax, kBoxStartMax, kBoxStartMax};
      for (int32_t k = 0; k < anim.frameCount; ++k) {
        // Frame clamps, so keys past the node's own count repeat its last one. A node without key
        // frames yields null, and its box keeps the start values' 16-bit remainders.
        const int16_t* f = Frame(n, anim.firstFrame + k);
        for (int32_t v = 0; f != nullptr && v < n.vertexCount; ++v) {
          for (int c = 0; c < 3; ++c) {
            lo[c] = std::min<int32_t>(lo[c], f[3 * v + c]);
            hi[c] = std::max<int32_t>(hi[c], f[3 * v + c]);
          }
        }
      }
      // Same animation-major index as CModel::GetNodeBox.
      int16_t* box = nodeBoxes + 6 * (int64_t{a} * nodes + i);
      for (int c = 0; c < 3; ++c) {
        box[c] = static_cast<int16_t>(lo[c]);
        box[3 + c] = static_cast<int16_t>(hi[c]);
      }
    }
  }
  return 0;
}

// Boxes for node 0 only, one per key frame of animation 0, stored as min/max pairs per axis. They
// replace any earlier result, and without animation 0 the count is 0.
int CNodeModel::ComputeNodeBounds() {
  GameFree(frameBoxes);
  frameBoxes = nullptr;
  frameBoxCount = 0;
  const NodeAnimAnim* anim = Anim(0);
  int32_t count = anim != nullptr ? anim->frameCount : 0;
  frameBoxes = AllocArray<FrameBox>(count);
  if (frameBoxes == nullptr) return -1;
  frameBoxCount = count;
  const NodeAnimNode* n = Node(0);
  for (int32_t k = 0; k < count; ++k) {
    FrameBox& box = frameBoxes[k];
    box = {{kBoxStartMin, kBoxStartMax, kBoxStartMin, kBoxStartMax, kBoxStartMin, kBoxStartMax}};
    const int16_t* f = n != nullptr ? Frame(*n, anim->firstFrame + k) : nullptr;
    for (int32_t v = 0; f != nullptr && v < n->vertexCount; ++v) {
      for (int c = 0; c < 3; ++c) {
        box.v[2 * c] = std::min<int32_t>(box.v[2 * c], f[3 * v + c]);
        box.v[2 * c + 1] = std::max<int32_t>(box.v[2 * c + 1], f[3 * v + c]);
      }
    }
  }
  return 0;
}

NodeAnimNode* CNodeModel::Node(int32_t node) const {
  if (block == nullptr || node < 0 || node >= nodeCount) return nullptr;
  return &block->nodes[node];
}

const NodeAnimAnim* CNodeModel::Anim(int32_t animation) const {
  if (block == nullptr || animation < 0 || animation >= animCount) return nullptr;
  return &block->anims[animation];
}

const int16_t* CNodeModel::Frame(const NodeAnimNode& node, int32_t j) const {
  if (node.frameCount == 0) return nullptr;
  // A key frame past the node's own frames shows its last one.
  j = std::clamp<int32_t>(j, 0, node.frameCount - 1);
  return node.frames + int64_t{j} * node.frameValues;
}

const RootKey* CNodeModel::RootEntry(int32_t animation, int32_t k) const {
  const NodeAnimAnim* anim = Anim(animation);
  if (anim == nullptr || block->frameCount == 0) return nullptr;
  // The index is clamped to the whole root table, not to this animation's run, so a k past the run
  // reads the next animation's keys.
  return &block->root[std::clamp(anim->firstFrame + k, 0, block->frameCount - 1)];
}

int CNodeModel::BuildRenderBatches(CMesh* meshes, int32_t /*levelFlag*/) {
  // Same static test as CModelNode::SetModel; block must exist, so this follows a successful Load,
  // and meshes must hold nodeCount entries.
  bool staticMesh = animCount == 1 && block->anims[0].frameCount < 2;
  for (int32_t i = 0; i < nodeCount; ++i) {
    NodeAnimNode& n = block->nodes[i];
    int result = FillMesh(meshes[i], n.polygons, n.polygonCount, n.vertexCount, n.flags, staticMesh, n.tracks,
                          n.meshOrder, n.groupAlphaTrack, &n.groupCount);
    // The first failing node stops the pass; meshes already filled keep their data.
    if (result != 0) return result;
  }
  return 0;
}

int32_t CNodeModel::GetFrameCount(int32_t animation) {
  const NodeAnimAnim* a = Anim(animation);
  return a != nullptr ? a->frameCount : 0;
}

int32_t CNodeModel::GetAnimDuration(int32_t animation) {
  const NodeAnimAnim* a = Anim(animation);
  return a != nullptr ? static_cast<int32_t>(a->endClock - a->startClock) : 0;
}

int32_t CNodeModel::GetNodeVertexCount(int32_t node) {
  const NodeAnimNode* n = Node(node);
  return n != nullptr ? n->vertexCount : 0;
}

int32_t CNodeModel::GetNodeFlags(int32_t node) {
  const NodeAnimNode* n = Node(node);
  return n != nullptr ? n->flags : 0;
}

int CNodeModel::HasNodeMesh(int32_t) {
  // Every node of this format reports a mesh.
  return 1;
}

int CNodeModel::GetType() {
  return kModelTypeNode;
}

// --- CNodeInstance -----------------------------------------------------------------

CModel* CNodeInstance::GetModel() {
  return model;
}
int CNodeInstance::SetTime(int32_t t) {
  return SetTrackTime(this, t);
}
// This format has no pose to build and no dummy or marker matrices; these calls answer 0 without
// writing anything.
int CNodeInstance::BuildPoseAt(int32_t, int32_t) {
  return 0;
}
int CNodeInstance::BuildPose() {
  return 0;
}
int CNodeInstance::GetDummyMatrix(Mat34*, int32_t, int32_t, int32_t) {
  return 0;
}
int CNodeInstance::GetMarkerMatrix(Mat34*, int32_t, int32_t, int32_t) {
  return 0;
}

// This format keeps its dummies and markers in every node key frame, after
// the vertices. The queries answer at the instance's current time, with the
// same key frames and fraction as the vertices that ApplyFrame places, so
// an attachment moves with the node it sits on. Index checks as for the
// skeletal twins: nothing is written on a bad node or index.
bool CNodeInstance::FrameValuesAt(int32_t node, int32_t first, int32_t count, int32_t* out) const {
  CNodeModel* m = Nodes();
  const NodeAnimNode* n = m->Node(node);
  if (n == nullptr || n->frameCount == 0) return false;
  const NodeAnimAnim* anim = m->Anim(animation);
  // time 2560 gives key 2 and fraction 512, which is halfway: values 100 and 200 blend to (100 *
  // 512 + 200 * 512) >> 10 = 150. Fraction 0 takes the first key exactly. Without the animation,
  // the run starts at key 0.
  const int32_t k = time >> 10, f = time & 1023;
  const int32_t j = (anim != nullptr ? anim->firstFrame : 0) + k;
  const int16_t* a = m->Frame(*n, j) + first;
  // At the last key, Frame clamps j + 1 to the same frame, so the value holds.
  const int16_t* b = m->Frame(*n, j + 1) + first;
  for (int32_t i = 0; i < count; ++i) out[i] = f == 0 ? a[i] : (a[i] * (1024 - f) + b[i] * f) >> 10;
  return true;
}

int CNodeInstance::GetDummyPosition(int32_t* x, int32_t* y, int32_t* z, int32_t node, int32_t dummy,
                                    int32_t shift) {
  const NodeAnimNode* n = Nodes()->Node(node);
  if (n == nullptr || dummy < 0 || dummy >= n->dummyCount) return -1;
  int32_t p[3];
  // Dummy values follow the node's 3 * vertexCount vertex values; with shift 0 a stored 160 comes
  // back as 10, and a node without key frames gives -1.
  if (!FrameValuesAt(node, 3 * n->vertexCount + 3 * dummy, 3, p)) return -1;
  // As the skeletal twin: the position shifted left by shift is the
  // translation, which comes back in whole units (right by 4).
  *x = (p[0] << shift) >> 4;
  *y = (p[1] << shift) >> 4;
  *z = (p[2] << shift) >> 4;
  return 0;
}

int CNodeInstance::GetMarkerPose(int32_t* x, int32_t* y, int32_t* z, int32_t* qx, int32_t* qy, int32_t* qz,
                                 int32_t* qw, int32_t node, int32_t marker, int32_t shift) {
  const NodeAnimNode* n = Nodes()->Node(node);
  // A bad index and success both return 0; on a bad index the outputs are left unwritten.
  if (n == nullptr || marker < 0 || marker >= n->markerCount) return 0;
  int32_t v[7];
  // Markers follow vertices and dummies, 7 values each: the position, then four rotation values
  // blended one by one like the position.
  if (!FrameValuesAt(node, 3 * n->vertexCount + 3 * n->dummyCount + 7 * marker, 7, v)) return 0;
  *x = v[0] << shift;
  *y = v[1] << shift;
  *z = v[2] << shift;
  *qx = v[3];
  *qy = v[4];
  *qz = v[5];
  *qw = v[6];
  return 0;
}

int CNodeInstance::GetMarkerPosition(int32_t* x, int32_t* y, int32_t* z, int32_t node, int32_t marker,
                                     int32_t shift) {
  int32_t q[4];
  // The rotation is read into a local and dropped.
  return GetMarkerPose(x, y, z, &q[0], &q[1], &q[2], &q[3], node, marker, shift);
}

int32_t CNodeInstance::GetTrackClock() {
  const NodeAnimAnim* a = Nodes()->Anim(animation);
  return a != nullptr ? TrackClock(time, a->startClock, a->endClock, a->frameCount) : 0;
}

int CNodeInstance::GetAlphaKey(uint32_t clock, int32_t* value, int32_t node, int32_t track) {
  const NodeAnimNode* n = Nodes()->Node(node);
  return n != nullptr ? TrackAlphaKey(n->tracks, clock, value, track) : 0;
}

int CNodeInstance::GetScrollKey(uint32_t clock, int32_t* u, int32_t* v, int32_t node, int32_t polygon,
                                int32_t corner) {
  const NodeAnimNode* n = Nodes()->Node(node);
  return n != nullptr ? TrackScrollKey(n->tracks, n->polygonCount, clock, u, v, polygon, corner) : 0;
}

int CNodeInstance::GetColourKey(uint32_t clock, int32_t* r, int32_t* g, int32_t* b, int32_t node,
                                int32_t polygon, int32_t corner) {
  const NodeAnimNode* n = Nodes()->Node(node);
  return n != nullptr ? TrackColourKey(n->tracks, n->polygonCount, clock, r, g, b, polygon, corner) : 0;
}

int CNodeInstance::ApplyAlphaTracks(CMeshInstance* mesh, int32_t node) {
  return ApplyNodeAlphaTracks(this, mesh, node);
}

int CNodeInstance::ApplyFrame(CMeshInstance* mesh, int32_t node, int32_t) {
  CNodeModel* m = Nodes();
  const NodeAnimNode* n = m->Node(node);
  const NodeAnimAnim* anim = m->Anim(animation);
  // Returns 0 without writing when the node, animation, instance or mesh is missing.
  if (n == nullptr || anim == nullptr || mesh == nullptr || mesh->mesh == nullptr) return 0;
  ProjVertex* vertices = mesh->mesh->Vertices();
  int32_t k = time >> 10, f = time & 1023;
  int32_t j = anim->firstFrame + k;
  const int16_t* a = m->Frame(*n, j);
  const int16_t* b = m->Frame(*n, j + 1);
  // At most as many vertices as the mesh can take are written.
  const uint32_t count = WritableVertexCount(*mesh->mesh, n->vertexCount);
  // A node with no key frames, or a mesh with no vertex array, writes no vertices, but its corner
  // tracks are still applied below.
  for (uint32_t v = 0; a != nullptr && vertices != nullptr && v < count; ++v) {
    int32_t p[3];
    for (int c = 0; c < 3; ++c) {
      p[c] = f == 0 ? a[3 * v + c] : (a[3 * v + c] * (1024 - f) + b[3 * v + c] * f) >> 10;
    }
    vertices[v].modelX = p[0];
    vertices[v].modelY = p[1];
    vertices[v].modelZ = p[2];
  }
  ApplyCornerTracks(this, mesh->mesh, node, n->flags, n->meshOrder);
  return 0;
}

int CNodeInstance::GetRootPosition(int32_t* xyz, int32_t t, int32_t anim) {
  const RootKey* a = Nodes()->RootEntry(anim, t >> 10);
  const RootKey* b = Nodes()->RootEntry(anim, (t >> 10) + 1);
  // Root keys k and k + 1 are clamped in RootEntry and blended by the 10-bit fraction.
  RootPositionAt(a, b, t & 1023, xyz);
  return 0;
}

int CNodeInstance::GetRootPositionScaled(int32_t* xyz, int32_t t, int32_t anim) {
  GetRootPosition(xyz, t, anim);
  // Arithmetic shift by 4: 160 becomes 10, and -17 becomes -2.
  for (int i = 0; i < 3; ++i) xyz[i] >>= 4;
  return 0;
}

int CNodeInstance::GetRootRotation(Quat16* out, int32_t anim, int32_t keyFrame) {
  const RootKey* e = Nodes()->RootEntry(anim, keyFrame);
  *out = e != nullptr ? e->rotation : Quat16{0, 0, 0, 4096};
  return 0;
}
