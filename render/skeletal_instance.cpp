/*
 * Plays animated model instances back at draw time. PoseWorkspace gives the current render run's
 * workspace, or a file-local one when no run is current. Instance time counts 1024ths of a key
 * frame; it is wrapped to the animation's length and mapped onto the clock of the material tracks.
 * At load, GroupPolygons sorts a node's polygons by texture into an order array and a per-group
 * alpha track. FillMesh builds the mesh's render polygons in that order, and ApplyCornerTracks
 * later uses the same array to map each mesh polygon back to its node polygon.
 * CBoneInstance::BuildPose must fill the workspace's bone matrices before ApplyFrame,
 * GetNodeMatrix or the marker and dummy queries read them.
 */
#include <algorithm>

#include "render/mesh.h"
#include "render/node_anim_model.h"
#include "render/render_run.h"
#include "render/render_scene.h"
#include "render/skeletal_model.h"
#include "render/skeletal_reader.h"

namespace {

// Pose workspace used by every caller while no render run is current, so such callers all share
// one pose, bone matrix set and node matrix.
CPoseWorkspace g_ownWorkspace;

// What the material track rules need of a node of either animated format.
struct NodeTracks {
  // Node flag bits: kNodeAlphaTracks gates the group alpha tracks, and the scroll and colour bits
  // gate the corner tracks.
  uint16_t flags;
  int32_t polygonCount;
  const MaterialTrackSet* tracks;
  const int16_t* groupAlphaTrack;
  int32_t groupCount;
};

// Copies the node's counts and pointers into out without copying the tracks themselves, so out is
// only valid while the model keeps that node. Returns false for a null model, for a node the
// model's Node lookup rejects, and for any model type other than bone or node animation.
bool FindNodeTracks(CModel* model, int32_t node, NodeTracks& out) {
  if (model == nullptr) return false;
  if (model->GetType() == kModelTypeBone) {
    const BoneNode* n = static_cast<CBoneModel*>(model)->Node(node);
    if (n == nullptr) return false;
    out = {n->flags, n->polygonCount, &n->tracks, n->groupAlphaTrack, n->groupCount};
    return true;
  }
  if (model->GetType() == kModelTypeNode) {
    const NodeAnimNode* n = static_cast<CNodeModel*>(model)->Node(node);
    if (n == nullptr) return false;
    out = {n->flags, n->polygonCount, &n->tracks, n->groupAlphaTrack, n->groupCount};
    return true;
  }
  return false;
}

// Q14 node matrix to the Q12 matrix a mesh instance draws with.
void StoreNodeMatrix(const Mat34& m, int translationShift) {
  // The result goes into the shared workspace, so every call overwrites the previous node's
  // matrix; callers copy it out before handling the next node.
  Mat34& out = PoseWorkspace().nodeMatrix;
  // Rotation words go from Q14 to Q12, so 16384 (1.0) becomes 4096. Translation uses the caller's
  // shift: ApplyFrame passes 1 for level geometry and 0 otherwise.
  for (int i = 0; i < 9; ++i) out.m[i] = m.m[i] >> 2;
  for (int i = 9; i < 12; ++i) out.m[i] = m.m[i] >> translationShift;
}

// The influences of vertex v run from influenceStart[v] up to influenceStart[v + 1]. A vertex with
// an empty range sums nothing and is placed at (0, 0, 0). Only the model coordinates of out are
// written.
void SkinInto(const BoneNode& n, int32_t v, ProjVertex& out, const Mat34* bones) {
  Vec3 p = SkinVertex(n.influences + n.influenceStart[v],
                      static_cast<int>(n.influenceStart[v + 1] - n.influenceStart[v]), bones);
  out.modelX = p.x;
  out.modelY = p.y;
  out.modelZ = p.z;
}

}  // namespace

// Without a vertex array nothing can be written, so the result is 0. Otherwise the count is the
// smaller of the node's and the mesh's vertex counts. Example: node 500, mesh 600, a mesh that
// does not own its vertices, and a shared capacity of 400 give 400.
uint32_t WritableVertexCount(const CMesh& mesh, uint32_t nodeVertexCount) {
  if (mesh.Vertices() == nullptr) return 0;
  uint32_t count = std::min(nodeVertexCount, mesh.vertexCount);
  // The world's shared array holds only what it was sized for.
  if (!(mesh.flags & kMeshOwnsVertices)) {
    const uint32_t capacity =
        CurrentRenderScene() != nullptr ? CurrentRenderScene()->SharedVertexCapacity() : 0;
    count = std::min(count, capacity);
  }
  return count;
}

CPoseWorkspace& PoseWorkspace() {
  // The workspace follows the run that is current at call time. A pose built inside one run is
  // therefore not seen by calls made outside it.
  CRenderRun* run = CurrentRenderRun();
  return run != nullptr ? run->pose : g_ownWorkspace;
}

// --- shared by both animated formats -------------------------------------------

int SetTrackTime(CAnimInstance* instance, int32_t time) {
  // When the time equals the stored time, the function returns early and skips the wrap.
  if (time == instance->time) return 0;
  // The length is in 1024ths of a frame. Example: 10 frames give 10240, so a time of 12000 is
  // stored as 1760. Times below the length are stored unchanged.
  int32_t length = instance->model->GetFrameCount(instance->animation) * 1024;
  // An animation without key frames has only time 0.
  if (length <= 0) {
    instance->time = 0;
  } else {
    instance->time = time >= length ? time % length : time;
  }
  return 0;
}

// Maps the wrapped time linearly from start to end. Example: 4 frames give a length of 4096; with
// start 1000, end 3000 and time 2048, the span is 2000 * 2048 / 4096 = 1000, so the clock is 2000.
// An animation with no frames always gives start.
int32_t TrackClock(int32_t time, uint32_t start, uint32_t end, int32_t frames) {
  int32_t length = frames * 1024;
  if (length <= 0) return static_cast<int32_t>(start);
  int32_t t = time >= length ? time % length : time;
  int32_t span = static_cast<int32_t>((end - start) * static_cast<uint32_t>(t));
  return static_cast<int32_t>(start) + span / length;
}

// f is the fraction of the way from key a to key b, out of 1024. When f is 0 only a is read, so b
// may then be null. Example: a.x 100, b.x 200, f 256 give (100 * 768 + 200 * 256) >> 10 = 125.
void RootPositionAt(const RootKey* a, const RootKey* b, int32_t f, int32_t* xyz) {
  if (a == nullptr) {
    xyz[0] = xyz[1] = xyz[2] = 0;
  } else if (f == 0) {
    xyz[0] = a->x;
    xyz[1] = a->y;
    xyz[2] = a->z;
  } else {
    xyz[0] = (a->x * (1024 - f) + b->x * f) >> 10;
    xyz[1] = (a->y * (1024 - f) + b->y * f) >> 10;
    xyz[2] = (a->z * (1024 - f) + b->z * f) >> 10;
  }
}

int TrackAlphaKey(const MaterialTrackSet& t, uint32_t clock, int32_t* value, int32_t track) {
  // Returns 0 and leaves *value untouched for a track index out of range or a track without keys.
  // Returns 1 when the lookup wrote a value.
  if (track < 0 || track >= t.alphaTrackCount) return 0;
  const AlphaTrack& a = t.alpha[track];
  return LookupAlphaKey(a.keys, a.keyCount, clock, *value) ? 1 : 0;
}

namespace {

// The scroll or colour track of a polygon corner: its stored index + 1.
int32_t CornerTrack(const int16_t (*indices)[3], int32_t polygonCount, int32_t trackCount, int32_t polygon,
                    int32_t corner) {
  // Returns -1 for a missing index table, a polygon or corner out of range, or an index + 1
  // outside [0, trackCount). Example: a stored 2 selects track 3, which needs trackCount of at
  // least 4.
  if (indices == nullptr || polygon < 0 || polygon >= polygonCount || corner < 0 || corner > 2) return -1;
  int32_t track = indices[polygon][corner] + 1;
  return track >= 0 && track < trackCount ? track : -1;
}

}  // namespace

int TrackScrollKey(const MaterialTrackSet& t, int32_t polygonCount, uint32_t clock, int32_t* u, int32_t* v,
                   int32_t polygon, int32_t corner) {
  // With no track for this corner the result is 0 and u, v are left untouched.
  int32_t track = CornerTrack(t.scrollIndices, polygonCount, t.scrollTrackCount, polygon, corner);
  if (track < 0) return 0;
  return LookupScrollKey(t.scroll[track].keys, t.scroll[track].keyCount, clock, *u, *v) ? 1 : 0;
}

int TrackColourKey(const MaterialTrackSet& t, int32_t polygonCount, uint32_t clock, int32_t* c0, int32_t* c1,
                   int32_t* c2, int32_t polygon, int32_t corner) {
  // Same scheme as scroll, but with the colour index table and the colour track count.
  int32_t track = CornerTrack(t.colourIndices, polygonCount, t.colourTrackCount, polygon, corner);
  if (track < 0) return 0;
  return LookupColourKey(t.colour[track].keys, t.colour[track].keyCount, clock, *c0, *c1, *c2) ? 1 : 0;
}

int ApplyNodeAlphaTracks(CAnimInstance* instance, CMeshInstance* mesh, int32_t node) {
  NodeTracks n;
  // Does nothing unless the node carries alpha tracks and both the node's group table and the
  // mesh's group alpha array exist. Always returns 0.
  if (mesh == nullptr || !FindNodeTracks(instance->model, node, n) || !(n.flags & kNodeAlphaTracks)) return 0;
  if (n.groupAlphaTrack == nullptr || mesh->groupAlpha == nullptr) return 0;
  uint32_t clock = static_cast<uint32_t>(instance->GetTrackClock());
  // Only groups present in both the node and the mesh are visited, from the last down to the
  // first.
  for (int32_t g = std::min<int32_t>(n.groupCount, mesh->groupCount) - 1; g >= 0; --g) {
    int32_t track = n.groupAlphaTrack[g];
    // A group with track -1 has no alpha track for its texture and keeps whatever alpha the mesh
    // already holds.
    if (track < 0) continue;
    int32_t value = 128;
    // The alpha is written only when a key was found. Lookups clamp it to 0..128, so the uint8_t
    // cast does not truncate.
    if (instance->GetAlphaKey(clock, &value, node, track)) mesh->groupAlpha[g] = static_cast<uint8_t>(value);
  }
  return 0;
}

void ApplyCornerTracks(CAnimInstance* instance, CMesh* mesh, int32_t node, uint16_t nodeFlags,
                       const uint16_t* meshOrder) {
  bool scroll = (nodeFlags & kNodeScrollTracks) != 0;
  // Mesh flag 2 is set by FillMesh when the node has per-corner colours. Without it the mesh has
  // no colours for the colour tracks to replace.
  bool colour = (nodeFlags & kNodeColourTracks) != 0 && (mesh->flags & 2) != 0;
  if (!(scroll || colour) || meshOrder == nullptr || mesh->groups == nullptr) return;
  uint32_t clock = static_cast<uint32_t>(instance->GetTrackClock());
  // Mesh corners 0, 1, 2 are the polygon's corners b, a, c.
  static constexpr int kChannel[3] = {1, 0, 2};
  // Counts mesh polygons across all groups in the same flat order FillMesh used, so it indexes
  // meshOrder directly.
  int32_t counter = 0;
  for (int32_t g = 0; g < mesh->groupCount; ++g) {
    for (int32_t p = 0; p < mesh->polygonCounts[g]; ++p, ++counter) {
      RenderPolygon& rp = mesh->groups[g][p];
      // The mesh keeps the polygons grouped by texture; the tracks are
      // indexed by the polygon's own place in the node.
      int32_t polygon = meshOrder[counter];
      for (int c = 0; c < 3; ++c) {
        if (scroll) {
          int32_t u, v;
          // kChannel maps each mesh corner to the matching polygon corner, the same 1, 0, 2
          // mapping FillMesh used. A track therefore animates the corner it was authored for.
          if (instance->GetScrollKey(clock, &u, &v, node, polygon, kChannel[c])) {
            // Scroll values are kept as their low 16 bits.
            rp.corners[c].u = static_cast<uint16_t>(u);
            rp.corners[c].v = static_cast<uint16_t>(v);
          }
        }
        if (colour) {
          int32_t c0, c1, c2;
          if (instance->GetColourKey(clock, &c0, &c1, &c2, node, polygon, kChannel[c])) {
            // The colour lookups clamp to 0..255 between keys, and outside the keys they read
            // single bytes, so the byte casts lose nothing.
            rp.corners[c].red = static_cast<uint8_t>(c0);
            rp.corners[c].green = static_cast<uint8_t>(c1);
            rp.corners[c].blue = static_cast<uint8_t>(c2);
          }
        }
      }
    }
  }
}

// Groups appear in the order their textures are first met. The search runs from the newest group
// back, so runs of one texture end quickly. Example: textures 5, 7, 5 give groups {5: 2 polygons,
// 7: 1} and order 0, 2, 1. order needs room for count entries.
bool GroupPolygons(const ModelPolygon* polygons, int32_t count, TextureGroups& groups, uint16_t* order) {
  groups.count = 0;
  for (int32_t p = 0; p < count; ++p) {
    int32_t g = groups.count - 1;
    while (g >= 0 && groups.textures[g] != polygons[p].texture) --g;
    if (g < 0) {
      // One texture past kMaxMeshGroups fails the whole grouping. order is then left unwritten,
      // since it is filled only after every group is known.
      if (groups.count == kMaxMeshGroups) return false;
      g = groups.count++;
      groups.textures[g] = polygons[p].texture;
      groups.polygons[g] = 0;
    }
    ++groups.polygons[g];
  }
  int32_t at = 0;
  // The second pass keeps each group's polygons in their original order.
  for (int32_t g = 0; g < groups.count; ++g) {
    for (int32_t p = 0; p < count; ++p) {
      if (polygons[p].texture == groups.textures[g]) order[at++] = static_cast<uint16_t>(p);
    }
  }
  return true;
}

namespace {

// Mesh flag 16: the node's groups follow alpha tracks.
bool AlphaGroups(uint16_t nodeFlags, const MaterialTrackSet& tracks) {
  // Both the node flag and at least one read alpha track are needed, so a flag with zero tracks
  // sets no mesh flag 16.
  return (nodeFlags & kNodeAlphaTracks) && tracks.alphaTrackCount > 0;
}

// Per group the node's last alpha track of the group's texture (-1 none).
void AssignGroupAlphaTracks(const TextureGroups& groups, uint16_t nodeFlags, const MaterialTrackSet& tracks,
                            int16_t* groupAlphaTrack) {
  // Every group starts at -1. A later track with the same texture overwrites an earlier match.
  for (int32_t g = 0; g < groups.count; ++g) {
    groupAlphaTrack[g] = -1;
    if (!AlphaGroups(nodeFlags, tracks)) continue;
    for (int32_t t = 0; t < tracks.alphaTrackCount; ++t) {
      if (tracks.alpha[t].texture == groups.textures[g]) groupAlphaTrack[g] = static_cast<int16_t>(t);
    }
  }
}

}  // namespace

// Returns -1 only when an array cannot be allocated. The two arrays are handed to the caller even
// on failure; the node's FreeNode releases them.
int PrepareNodeGroups(const ModelPolygon* polygons, int32_t polygonCount, uint16_t nodeFlags,
                      const MaterialTrackSet& tracks, uint16_t** meshOrder, int16_t** groupAlphaTrack,
                      int32_t* groupCount) {
  *groupCount = 0;
  *meshOrder = AllocArray<uint16_t>(polygonCount);
  *groupAlphaTrack = AllocArray<int16_t>(kMaxTextureGroups);
  // groupAlphaTrack is sized kMaxTextureGroups however many groups the node turns out to have.
  if (*meshOrder == nullptr || *groupAlphaTrack == nullptr) return -1;
  TextureGroups groups;
  // Too many groups fail the render batches, not the load.
  if (!GroupPolygons(polygons, polygonCount, groups, *meshOrder)) return 0;
  AssignGroupAlphaTracks(groups, nodeFlags, tracks, *groupAlphaTrack);
  *groupCount = groups.count;
  return 0;
}

// Returns -2 when the load left no order or group table, when there are too many texture groups,
// or when the mesh's Init reports 0. The grouping is redone here, so meshOrder matches the mesh
// just built even if it was left unwritten at load.
int FillMesh(CMesh& mesh, const ModelPolygon* polygons, int32_t polygonCount, uint32_t vertexCount,
             uint16_t nodeFlags, bool staticMesh, const MaterialTrackSet& tracks, uint16_t* meshOrder,
             int16_t* groupAlphaTrack, int32_t* groupCount) {
  if (meshOrder == nullptr || groupAlphaTrack == nullptr) return -2;
  TextureGroups groups;
  if (!GroupPolygons(polygons, polygonCount, groups, meshOrder)) return -2;
  // Mesh flag bits: 1 static, 2 per-corner colours, 4 colour tracks, 8 scroll tracks, 16 alpha
  // groups.
  uint8_t flags = 0;
  if (nodeFlags & kNodeColours) flags |= 2;
  if (nodeFlags & kNodeColourTracks) flags |= 4;
  if (nodeFlags & kNodeScrollTracks) flags |= 8;
  if (AlphaGroups(nodeFlags, tracks)) flags |= 16;
  if (staticMesh) flags |= 1;
  if (mesh.Init(vertexCount, groups.count, groups.polygons, groups.textures, flags) == 0) return -2;
  *groupCount = groups.count;
  AssignGroupAlphaTracks(groups, nodeFlags, tracks, groupAlphaTrack);
  // The world's shared array must be able to hold every node built.
  if (CRenderScene* scene = CurrentRenderScene()) {
    scene->NeedSharedVertices(vertexCount);
  }
  int32_t at = 0;
  for (int32_t g = 0; g < groups.count; ++g) {
    for (int32_t i = 0; i < groups.polygons[g]; ++i) {
      const ModelPolygon& p = polygons[meshOrder[at++]];
      RenderPolygon& rp = mesh.groups[g][i];
      // The mesh corners take the polygon's b, a, c vertices. source holds their polygon corner
      // numbers, so the uv and colour come from the same corner as the vertex.
      const uint16_t corner[3] = {p.b, p.a, p.c};
      const int source[3] = {1, 0, 2};
      for (int c = 0; c < 3; ++c) {
        rp.vertexIndex[c] = corner[c];
        if (nodeFlags & kNodeTextured) {
          rp.corners[c].u = p.uv[2 * source[c]];
          rp.corners[c].v = p.uv[2 * source[c] + 1];
        }
        if (flags & 2) {
          uint16_t colour = p.colour[source[c]];
          // Each 5-bit channel is scaled to 8 bits by shifting left 3. Example: 0x7FFF gives 248,
          // 248, 248, and 0x001F gives red 248 with green and blue 0.
          rp.corners[c].red = static_cast<uint8_t>((colour & 0x1F) << 3);
          rp.corners[c].green = static_cast<uint8_t>(((colour >> 5) & 0x1F) << 3);
          rp.corners[c].blue = static_cast<uint8_t>(((colour >> 10) & 0x1F) << 3);
        }
      }
    }
  }
  return 0;
}

// --- CBoneInstance ---------------------------------------------------------------

CModel* CBoneInstance::GetModel() {
  return model;
}

int CBoneInstance::SetTime(int32_t t) {
  return SetTrackTime(this, t);
}

int CBoneInstance::BuildPoseFor(int32_t anim, int32_t t, int32_t prevAnim, int32_t prevT, uint16_t weight) {
  // The pose cache is shared by every instance. A hit needs the same model, the same animation as
  // 16 bits, the same time and the instance's own blend field. prevAnim, prevT and weight are not
  // part of the key.
  PoseCacheKey& key = SharedPoseCache();
  if (key.model == model && key.animation == static_cast<uint16_t>(anim) && key.time == t &&
      key.blend == blend) {
    return 0;
  }
  // The key is updated before decoding. The workspace arrays are then rebuilt for this key in
  // full.
  key = {model, static_cast<uint16_t>(anim), t, blend};
  CBoneModel* m = Bones();
  CPoseWorkspace& ws = PoseWorkspace();
  Vec3 root;
  m->DecodePose(anim, t, ws.pose, root);
  // A blend happens only toward a different animation the model has. weight is out of 1024: 0
  // keeps the current pose, and 256 gives 3/4 current with 1/4 previous, for both the quaternions
  // and the root position.
  if (prevAnim != anim && m->Anim(prevAnim) != nullptr) {
    Vec3 root2;
    m->DecodePose(prevAnim, prevT, ws.previousPose, root2);
    QuatLerpPose(ws.pose, ws.previousPose, weight, m->BoneCount());
    LerpVec3(root, root2.x, root2.y, root2.z, weight);
  }
  // The root's horizontal offset is applied only when applyRootOffset is exactly 1.
  m->BuildBoneMatrices(ws.pose, root, applyRootOffset == 1, ws.boneMatrices);
  return 0;
}

int CBoneInstance::BuildPose() {
  return BuildPoseFor(animation, time, prevAnimation, prevTime, blend);
}

int CBoneInstance::BuildPoseAt(int32_t anim, int32_t t) {
  CBoneModel* m = Bones();
  // An unknown animation falls back to the instance's own. A time outside 0 to frames * 1024 - 1
  // falls back to the instance's time; for example, 8 frames accept 0..8191.
  if (m->Anim(anim) == nullptr) anim = animation;
  if (t < 0 || t >= m->GetFrameCount(anim) * 1024) t = time;
  // Passing the same animation and time as previous, with weight 0, turns off blending.
  return BuildPoseFor(anim, t, anim, t, 0);
}

// Reads the bone matrices of the last BuildPose, but interpolates with the instance's own
// animation and time.
void CBoneInstance::GetNodeMatrix(int32_t node, int shift, Mat34& m) {
  CBoneModel* bones = Bones();
  const BoneNode* n = bones->Node(node);
  const CPoseWorkspace& ws = PoseWorkspace();
  // An unknown node gets the all-zero matrix, and a skinned node gets identity, since its skinned
  // vertices already carry the bone transforms.
  if (n == nullptr) {
    m = Mat34{};
    return;
  }
  if (n->skinned) {
    MatIdentityQ14(m);
    return;
  }
  // A rigid node following a parent bone takes that bone's matrix with no shift applied.
  if (n->parentKind == 0 && (n->flags & kNodeFollowsParent)) {
    m = ws.boneMatrices[n->parentIndex];
    return;
  }
  // Splits the time into key frame k and fraction f. Example: 2560 gives k 2 and f 512, so each
  // word is the average of the matrices at frames 2 and 3.
  int32_t k = time >> 10, f = time & 1023;
  bones->NodeMatrixAtFrame(animation, k, node, shift, ws.boneMatrices, m);
  if (f == 0) return;
  Mat34 b;
  bones->NodeMatrixAtFrame(animation, k + 1, node, shift, ws.boneMatrices, b);
  for (int i = 0; i < 12; ++i) {
    // Mixed in 64 bits, because Q14 words times 1024 pass the 32-bit range.
    m.m[i] = static_cast<int32_t>((int64_t{m.m[i]} * (1024 - f) + int64_t{b.m[i]} * f) >> 10);
  }
}

// Always returns 0, and leaves *out untouched for a bad node or marker index.
int CBoneInstance::GetMarkerMatrix(Mat34* out, int32_t node, int32_t marker, int32_t shift) {
  const BoneNode* n = Bones()->Node(node);
  if (n == nullptr || marker < 0 || marker >= n->markerCount) return 0;
  const BoneMarker& mk = *n->markers[marker];
  Mat34 m;
  // The marker's quaternion is Q12. Shift 2 makes it Q14 for the matrix.
  QuatToMatrixQ14(m, mk.rotation.x, mk.rotation.y, mk.rotation.z, mk.rotation.w, 2);
  MatAddTranslation(m, mk.x << shift, mk.y << shift, mk.z << shift);
  // A marker read from a skinned node has a bone and follows that bone's posed matrix. A marker on
  // a rigid node has bone -1 and stays in node space.
  if (mk.bone >= 0) MatConcatQ14(m, PoseWorkspace().boneMatrices[mk.bone]);
  *out = m;
  return 0;
}

// Gives the marker's stored offset scaled by the shift, with no pose applied. Returns 0 and leaves
// the outputs untouched on a bad index.
int CBoneInstance::GetMarkerPosition(int32_t* x, int32_t* y, int32_t* z, int32_t node, int32_t marker,
                                     int32_t shift) {
  const BoneNode* n = Bones()->Node(node);
  if (n == nullptr || marker < 0 || marker >= n->markerCount) return 0;
  const BoneMarker& mk = *n->markers[marker];
  *x = mk.x << shift;
  *y = mk.y << shift;
  *z = mk.z << shift;
  return 0;
}

// Same as GetMarkerPosition, plus the stored Q12 rotation, unposed.
int CBoneInstance::GetMarkerPose(int32_t* x, int32_t* y, int32_t* z, int32_t* qx, int32_t* qy, int32_t* qz,
                                 int32_t* qw, int32_t node, int32_t marker, int32_t shift) {
  const BoneNode* n = Bones()->Node(node);
  if (n == nullptr || marker < 0 || marker >= n->markerCount) return 0;
  const BoneMarker& mk = *n->markers[marker];
  *x = mk.x << shift;
  *y = mk.y << shift;
  *z = mk.z << shift;
  *qx = mk.rotation.x;
  *qy = mk.rotation.y;
  *qz = mk.rotation.z;
  *qw = mk.rotation.w;
  return 0;
}

// Unlike the marker calls, returns -1 on a bad node or dummy index.
int CBoneInstance::GetDummyMatrix(Mat34* out, int32_t node, int32_t dummy, int32_t shift) {
  const BoneNode* n = Bones()->Node(node);
  if (n == nullptr || dummy < 0 || dummy >= n->dummyCount) return -1;
  const BoneDummy& d = *n->dummies[dummy];
  Mat34 m;
  MatIdentityQ14(m);
  MatAddTranslation(m, d.x << shift, d.y << shift, d.z << shift);
  // A dummy read from a rigid node holds that node's index and follows its current matrix. One
  // from a skinned node holds a bone instead; with neither, it keeps only its offset.
  if (d.node >= 0) {
    Mat34 nm;
    GetNodeMatrix(d.node, shift, nm);
    MatConcatQ14(m, nm);
  } else if (d.bone >= 0) {
    MatConcatQ14(m, PoseWorkspace().boneMatrices[d.bone]);
  }
  *out = m;
  return 0;
}

// Returns -1 when GetDummyMatrix fails. The translation is shifted right by 4; for example, a
// dummy with no parent, an x of 3 and shift 4 has a translation of 48 and gives 3.
int CBoneInstance::GetDummyPosition(int32_t* x, int32_t* y, int32_t* z, int32_t node, int32_t dummy,
                                    int32_t shift) {
  Mat34 m;
  if (GetDummyMatrix(&m, node, dummy, shift) != 0) return -1;
  *x = m.m[9] >> 4;
  *y = m.m[10] >> 4;
  *z = m.m[11] >> 4;
  return 0;
}

int CBoneInstance::GetRootPosition(int32_t* xyz, int32_t t, int32_t anim) {
  CBoneModel* m = Bones();
  // RootEntry clamps to the root track, so at the last frame b reads the last key again.
  const RootKey* a = m->RootEntry(anim, t >> 10);
  const RootKey* b = m->RootEntry(anim, (t >> 10) + 1);
  RootPositionAt(a, b, t & 1023, xyz);
  return 0;
}

// Halves each component of GetRootPosition's result with an arithmetic shift.
int CBoneInstance::GetRootPositionScaled(int32_t* xyz, int32_t t, int32_t anim) {
  GetRootPosition(xyz, t, anim);
  for (int i = 0; i < 3; ++i) xyz[i] >>= 1;
  return 0;
}

int CBoneInstance::GetRootRotation(Quat16* out, int32_t anim, int32_t keyFrame) {
  const RootKey* e = Bones()->RootEntry(anim, keyFrame);
  *out = e != nullptr ? e->rotation : Quat16{0, 0, 0, 4096};
  return 0;
}

int32_t CBoneInstance::GetTrackClock() {
  const BoneAnim* a = Bones()->Anim(animation);
  // Gives clock 0 for an unknown animation.
  return a != nullptr ? TrackClock(time, a->startClock, a->endClock, a->frameCount) : 0;
}

int CBoneInstance::GetAlphaKey(uint32_t clock, int32_t* value, int32_t node, int32_t track) {
  const BoneNode* n = Bones()->Node(node);
  return n != nullptr ? TrackAlphaKey(n->tracks, clock, value, track) : 0;
}

int CBoneInstance::GetScrollKey(uint32_t clock, int32_t* u, int32_t* v, int32_t node, int32_t polygon,
                                int32_t corner) {
  const BoneNode* n = Bones()->Node(node);
  return n != nullptr ? TrackScrollKey(n->tracks, n->polygonCount, clock, u, v, polygon, corner) : 0;
}

int CBoneInstance::GetColourKey(uint32_t clock, int32_t* r, int32_t* g, int32_t* b, int32_t node,
                                int32_t polygon, int32_t corner) {
  const BoneNode* n = Bones()->Node(node);
  return n != nullptr ? TrackColourKey(n->tracks, n->polygonCount, clock, r, g, b, polygon, corner) : 0;
}

int CBoneInstance::ApplyAlphaTracks(CMeshInstance* mesh, int32_t node) {
  return ApplyNodeAlphaTracks(this, mesh, node);
}

// Returns 1 only when a node matrix was stored in the mesh instance. The level-geometry path, bad
// arguments and a missing node return 0.
int CBoneInstance::ApplyFrame(CMeshInstance* mesh, int32_t node, int32_t texture) {
  CBoneModel* m = Bones();
  const BoneNode* n = m->Node(node);
  if (n == nullptr || mesh == nullptr || mesh->mesh == nullptr) return 0;
  CMesh* target = mesh->mesh;
  ProjVertex* vertices = target->Vertices();
  const uint32_t count = WritableVertexCount(*target, n->vertexCount);
  const Mat34* bones = PoseWorkspace().boneMatrices;
  const TextureVertexLists* lists = m->textureLists;
  // Level models keep one vertex list per texture in textureLists, which node 0 alone uses.
  if (lists != nullptr && node == 0) {
    // Level geometry: only the vertices of one texture, skinned.
    if (!n->skinned || texture < 0 || texture >= kTextureVertexLists || vertices == nullptr) return 0;
    for (uint32_t i = 0; i < lists->count[texture]; ++i) {
      uint16_t v = lists->vertices[texture][i];
      // List entries at or above the writable count are skipped, so a small mesh or shared array
      // is never overrun.
      if (v < count) SkinInto(*n, v, vertices[v], bones);
    }
    return 0;
  }
  bool level = lists != nullptr;
  Mat34 nm;
  // Level nodes use translation shift 8 and store with shift 1, while others use 4 and 0. Rigid
  // level vertices are also shifted left 3.
  GetNodeMatrix(node, level ? 8 : 4, nm);
  StoreNodeMatrix(nm, level ? 1 : 0);
  // The mesh instance draws the node with it.
  MatCopy(mesh->animMatrix, PoseWorkspace().nodeMatrix);
  if (vertices != nullptr) {
    for (uint32_t v = 0; v < count; ++v) {
      if (n->skinned) {
        SkinInto(*n, static_cast<int32_t>(v), vertices[v], bones);
      } else {
        int s = level ? 3 : 0;
        vertices[v].modelX = n->vertices[v][0] << s;
        vertices[v].modelY = n->vertices[v][1] << s;
        vertices[v].modelZ = n->vertices[v][2] << s;
      }
    }
  }
  // Corner tracks are applied to the mesh polygons only for non-level models.
  if (!level) ApplyCornerTracks(this, target, node, n->flags, n->meshOrder);
  return 1;
}
