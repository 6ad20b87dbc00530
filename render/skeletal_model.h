// The skeletal model (type 4) and its animation instance: a skeleton whose
// bones are animated by compressed quaternion keys, a root track, and nodes
// that are either rigid (following a bone, another node, the root or their
// own matrix track) or skinned (each vertex a weighted sum of bone
// transforms), with markers, dummies and material tracks.
#pragma once

#include <cstdint>

#include "render/anim_instance.h"
#include "render/model.h"
#include "render/skeletal_math.h"

struct CPoseWorkspace;

// Node flags.
constexpr uint16_t kNodeTextured = 0x001;
constexpr uint16_t kNodeColours = 0x002;
constexpr uint16_t kNodeExtraWord = 0x004;
constexpr uint16_t kNodeAlphaTracks = 0x010;
constexpr uint16_t kNodeScrollTracks = 0x020;
constexpr uint16_t kNodeColourTracks = 0x040;
constexpr uint16_t kNodeFollowsParent = 0x100;
constexpr uint16_t kNodePackedTrack = 0x200;

constexpr int kTextureVertexLists = 128;
constexpr int kMaxTextureGroups = 256;

// One polygon as the models keep it: vertices a, b, c, the texture id, the
// extra word, u and v of a, b, c, and 15-bit corner colours.
struct ModelPolygon {
  uint16_t a, b, c;
  uint16_t texture;
  uint16_t extra;
  uint16_t uv[6];
  uint16_t colour[3];
};

struct AlphaTrack {
  uint16_t texture;
  uint16_t keyCount;
  AlphaKey* keys;
};
struct ScrollTrack {
  uint16_t keyCount;
  ScrollKey* keys;
};
struct ColourTrack {
  uint16_t keyCount;
  ColourKey* keys;
};

// The material tracks of one node and, per kept polygon, the track index of
// each corner (a, b, c) for scroll and colour.
struct MaterialTrackSet {
  uint16_t alphaTrackCount;
  uint16_t alphaKeyCount;
  AlphaTrack* alpha;
  uint16_t scrollTrackCount;
  ScrollTrack* scroll;
  int16_t (*scrollIndices)[3];
  uint16_t colourTrackCount;
  ColourTrack* colour;
  int16_t (*colourIndices)[3];
  // All keys of the node in one block each.
  AlphaKey* alphaKeys;
  ScrollKey* scrollKeys;
  ColourKey* colourKeys;
};

// The texture groups of a node's mesh: texture ids in order of first
// appearance, polygon counts, the polygon order of the mesh (group by group)
// and, per group, the alpha track of its texture (-1 none).
struct TextureGroups {
  int32_t count;
  uint16_t textures[kMaxTextureGroups];
  uint16_t polygons[kMaxTextureGroups];
};

struct BoneDummyKey {
  uint32_t clock;
  int16_t x, y, z;
};
struct BoneMarkerKey {
  uint32_t clock;
  int16_t v[7];
};

// A dummy or marker belongs to a bone (node -1) or to a rigid node (bone -1).
struct BoneDummy {
  int16_t bone;
  int16_t node;
  int16_t x, y, z;
  uint16_t keyCount;
  BoneDummyKey* keys;
};
struct BoneMarker {
  int16_t bone;
  int16_t node;
  int16_t x, y, z;
  Quat16 rotation;
  uint16_t keyCount;
  BoneMarkerKey* keys;
};

// One entry of a rigid node's matrix track: translation and Q12 rotation.
struct NodeTrackEntry {
  int32_t translation[3];
  int16_t rotation[9];
};

struct BoneNode {
  uint16_t skinned;
  uint16_t vertexCount;
  uint16_t polygonCount;  // kept polygons
  uint16_t markerCount;
  uint16_t dummyCount;
  uint16_t flags;
  uint16_t trackLength;
  ModelPolygon* polygons;
  // Rigid nodes.
  int16_t parentKind;  // < 0 root track, 0 bone, >= 1 node
  uint16_t parentIndex;
  int16_t restPosition[3];
  Quat16 restRotation;
  int16_t (*vertices)[3];
  NodeTrackEntry* track;  // null without a kept track
  // Skinned nodes: vertex i's influences are influences[start[i]] up to
  // influences[start[i + 1]].
  uint32_t* influenceStart;
  BoneInfluence* influences;
  BoneDummy** dummies;
  BoneMarker** markers;
  MaterialTrackSet tracks;
  // Per mesh polygon its polygon index, and per group its alpha track.
  uint16_t* meshOrder;
  int16_t* groupAlphaTrack;
  int32_t groupCount;
};

// One animation's bone keys: per key frame the byte offset of its key block
// and its two masks, then the blocks (8 bytes a full key, 4 a delta).
struct AnimKeyStore {
  uint32_t frameCount;
  uint32_t* offsets;
  uint32_t (*masks)[2];
  uint8_t* keys;
  uint32_t keyBytes;
};

struct BoneAnim {
  uint32_t startClock;
  uint32_t endClock;
  uint16_t firstFrame;
  uint16_t frameCount;
  uint16_t fullKeyCount;
  AnimKeyStore* keys;
};

struct BoneLink {
  int8_t rotationParent;
  int8_t positionParent;
  int16_t x, y, z;
};

struct RootKey {
  Quat16 rotation;
  int16_t x, y, z;
};

struct SkeletonBlock {
  int32_t rootLength;  // kept key frames
  int32_t boneCount;
  int32_t markerTotal;
  int32_t dummyTotal;
  int32_t markersRead;
  int32_t dummiesRead;
  BoneNode** nodes;
  BoneAnim* anims;
  BoneLink hierarchy[kMaxBones];
  BoneDummy** dummies;
  BoneMarker** markers;
  RootKey* root;
};

// For node 0 of a level model: per texture id the distinct vertices its
// polygons use.
struct TextureVertexLists {
  uint16_t count[kTextureVertexLists];
  uint16_t* vertices[kTextureVertexLists];
};

class CBoneModel : public CModel {
 public:
  ~CBoneModel() override;
  [[nodiscard]] int Load(CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount,
                         const int16_t* dropTextures, int32_t dropTextureCount, const int16_t* dropGroups,
                         int32_t dropGroupCount, uint8_t levelFlag, int32_t size) override;
  [[nodiscard]] int BuildRenderBatches(CMesh* meshes, int32_t levelFlag) override;
  int32_t GetFrameCount(int32_t animation) override;
  void* GetTextureVertexLists() override;
  int32_t GetAnimDuration(int32_t animation) override;
  int32_t GetNodeVertexCount(int32_t node) override;
  int32_t GetNodeFlags(int32_t node) override;
  int HasNodeMesh(int32_t node) override;
  int GetType() override;
  int32_t GetBoneParent(int32_t bone, int32_t which) override;
  int32_t GetSkeletonWord() override;
  void GetNodeBox(int32_t animation, int32_t time, int32_t node, int32_t* min, int32_t* max) override;

  // The node record, or null for a node outside the model or dropped.
  BoneNode* Node(int32_t node) const;
  const BoneAnim* Anim(int32_t animation) const;
  int32_t BoneCount() const { return skeleton != nullptr ? skeleton->boneCount : 0; }

  // Decodes the pose of an animation at a time into `pose` (bone count
  // quaternions) and the root position (sixteenths of the stored units).
  void DecodePose(int32_t animation, int32_t time, Quat16* pose, Vec3& root) const;
  // Bone matrices of a pose.
  void BuildBoneMatrices(const Quat16* pose, const Vec3& root, bool applyRootOffset, Mat34* bones) const;
  // The matrix of a rigid node at key frame k of an animation, from the bone
  // matrices of that frame's pose; translations from the file are shifted
  // left by `shift`.
  void NodeMatrixAtFrame(int32_t animation, int32_t k, int32_t node, int shift, const Mat34* bones,
                         Mat34& m) const;
  // The root track entry of key frame k of an animation (clamped to the
  // track), or null for an empty track.
  const RootKey* RootEntry(int32_t animation, int32_t k) const;

  uint8_t chunked = 0;  // the body was read in chunk mode
  SkeletonBlock* skeleton = nullptr;
  TextureVertexLists* textureLists = nullptr;
  uint8_t singleBox = 0;  // level model: one box per animation

 private:
  int ComputeBoxes();
  void FreeNode(int32_t node);
};

class CBoneInstance : public CAnimInstance {
 public:
  explicit CBoneInstance(CModel* model) : CAnimInstance(model) {}
  CModel* GetModel() override;
  int SetTime(int32_t time) override;
  int BuildPoseAt(int32_t animation, int32_t time) override;
  int BuildPose() override;
  int GetDummyMatrix(Mat34* out, int32_t node, int32_t dummy, int32_t shift) override;
  int GetDummyPosition(int32_t* x, int32_t* y, int32_t* z, int32_t node, int32_t dummy,
                       int32_t shift) override;
  int GetMarkerMatrix(Mat34* out, int32_t node, int32_t marker, int32_t shift) override;
  int GetMarkerPose(int32_t* x, int32_t* y, int32_t* z, int32_t* qx, int32_t* qy, int32_t* qz, int32_t* qw,
                    int32_t node, int32_t marker, int32_t shift) override;
  int GetMarkerPosition(int32_t* x, int32_t* y, int32_t* z, int32_t node, int32_t marker,
                        int32_t shift) override;
  int32_t GetTrackClock() override;
  int GetAlphaKey(uint32_t clock, int32_t* value, int32_t node, int32_t track) override;
  int GetScrollKey(uint32_t clock, int32_t* u, int32_t* v, int32_t node, int32_t polygon,
                   int32_t corner) override;
  int GetColourKey(uint32_t clock, int32_t* r, int32_t* g, int32_t* b, int32_t node, int32_t polygon,
                   int32_t corner) override;
  int ApplyAlphaTracks(CMeshInstance* mesh, int32_t node) override;
  int ApplyFrame(CMeshInstance* mesh, int32_t node, int32_t texture) override;
  int GetRootPosition(int32_t* xyz, int32_t time, int32_t animation) override;
  int GetRootPositionScaled(int32_t* xyz, int32_t time, int32_t animation) override;
  int GetRootRotation(Quat16* out, int32_t animation, int32_t keyFrame) override;

  // The current node matrix (time interpolated), Q14.
  void GetNodeMatrix(int32_t node, int shift, Mat34& m);

 private:
  CBoneModel* Bones() const { return static_cast<CBoneModel*>(model); }
  int BuildPoseFor(int32_t anim, int32_t t, int32_t prevAnim, int32_t prevT, uint16_t weight);
};

// The pose workspace of the game context (a private one without a game).
CPoseWorkspace& PoseWorkspace();

// Shared by the skeletal and the node-animated instances: key frames x 1024
// of the current animation (0 without one) and the material track rules over
// one node's tracks.
int SetTrackTime(CAnimInstance* instance, int32_t time);
int ApplyNodeAlphaTracks(CAnimInstance* instance, CMeshInstance* mesh, int32_t node);
int32_t TrackClock(int32_t time, uint32_t start, uint32_t end, int32_t frames);
// A root track position at fraction f (of 1024) from entry a to entry b;
// zeros without an entry.
void RootPositionAt(const RootKey* a, const RootKey* b, int32_t f, int32_t* xyz);
int TrackAlphaKey(const MaterialTrackSet& t, uint32_t clock, int32_t* value, int32_t track);
int TrackScrollKey(const MaterialTrackSet& t, int32_t polygonCount, uint32_t clock, int32_t* u, int32_t* v,
                   int32_t polygon, int32_t corner);
int TrackColourKey(const MaterialTrackSet& t, int32_t polygonCount, uint32_t clock, int32_t* c0, int32_t* c1,
                   int32_t* c2, int32_t polygon, int32_t corner);
// Applies the scroll and colour tracks to the polygons of a node's mesh.
void ApplyCornerTracks(CAnimInstance* instance, CMesh* mesh, int32_t node, uint16_t nodeFlags,
                       const uint16_t* meshOrder);
// The vertices ApplyFrame may write into a node's mesh: the node's count
// bounded by the mesh and, for the world's shared array, by its capacity.
uint32_t WritableVertexCount(const CMesh& mesh, uint32_t nodeVertexCount);
// Groups polygons by texture in order of first appearance; false past
// kMaxTextureGroups groups. order (count entries) receives the polygon
// indices group by group.
bool GroupPolygons(const ModelPolygon* polygons, int32_t count, TextureGroups& groups, uint16_t* order);
// Allocates and fills a node's drawing tables at load: the polygon order of
// its mesh and, per texture group, the group's alpha track. They stay with
// the model, so that meshes kept over a reload of the model find them. 0, or
// -1 without memory.
int PrepareNodeGroups(const ModelPolygon* polygons, int32_t polygonCount, uint16_t nodeFlags,
                      const MaterialTrackSet& tracks, uint16_t** meshOrder, int16_t** groupAlphaTrack,
                      int32_t* groupCount);
// Fills a node's mesh from the model polygons (corners b, a, c), with the
// tables PrepareNodeGroups allocated; -2 on failure.
int FillMesh(CMesh& mesh, const ModelPolygon* polygons, int32_t polygonCount, uint32_t vertexCount,
             uint16_t nodeFlags, bool staticMesh, const MaterialTrackSet& tracks, uint16_t* meshOrder,
             int16_t* groupAlphaTrack, int32_t* groupCount);
// Reads the polygons and material tracks shared by the two formats.
class EntryReader;
