// The node-animated model (type 3) and its animation instance: every node
// stores its vertices, dummies and markers in every key frame, with a root
// track and the material tracks of the skeletal format.
#pragma once

#include <cstdint>

#include "render/anim_instance.h"
#include "render/model.h"
#include "render/skeletal_model.h"

struct NodeAnimNode {
  uint16_t vertexCount;
  uint16_t polygonCount;
  uint16_t markerCount;
  uint16_t dummyCount;
  uint16_t flags;
  uint16_t frameCount;   // key frames stored for this node
  uint32_t frameValues;  // values of one key frame (3 a vertex, 3 a dummy, 7 a marker, rounded to 4)
  ModelPolygon* polygons;
  int16_t* frames;  // frameCount x frameValues
  MaterialTrackSet tracks;
  uint16_t* meshOrder;
  int16_t* groupAlphaTrack;
  int32_t groupCount;
};

struct NodeAnimAnim {
  uint32_t startClock;
  uint32_t endClock;
  uint16_t firstFrame;
  uint16_t frameCount;
};

struct NodeAnimBlock {
  int32_t frameCount;  // root track entries
  NodeAnimNode* nodes;
  RootKey* root;
  NodeAnimAnim* anims;
};

// A frame box: min x, max x, min y, max y, min z, max z.
struct FrameBox {
  int32_t v[6];
};

class CNodeModel : public CModel {
 public:
  ~CNodeModel() override;
  [[nodiscard]] int Load(CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount,
                         const int16_t* dropTextures, int32_t dropTextureCount, const int16_t* dropGroups,
                         int32_t dropGroupCount, uint8_t levelFlag, int32_t size) override;
  [[nodiscard]] int BuildRenderBatches(CMesh* meshes, int32_t levelFlag) override;
  int32_t GetFrameCount(int32_t animation) override;
  int32_t GetAnimDuration(int32_t animation) override;
  int32_t GetNodeVertexCount(int32_t node) override;
  int32_t GetNodeFlags(int32_t node) override;
  int HasNodeMesh(int32_t node) override;
  int GetType() override;

  // Per key frame of animation 0 the box of node 0; 0, or -1 without memory.
  int ComputeNodeBounds();

  NodeAnimNode* Node(int32_t node) const;
  const NodeAnimAnim* Anim(int32_t animation) const;
  // The values of a node's key frame j, clamped to the frames it stores;
  // null for a node without frames.
  const int16_t* Frame(const NodeAnimNode& node, int32_t j) const;
  const RootKey* RootEntry(int32_t animation, int32_t k) const;

  NodeAnimBlock* block = nullptr;
  FrameBox* frameBoxes = nullptr;
  int32_t frameBoxCount = 0;
};

class CNodeInstance : public CAnimInstance {
 public:
  explicit CNodeInstance(CModel* model) : CAnimInstance(model) {}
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

 private:
  CNodeModel* Nodes() const { return static_cast<CNodeModel*>(model); }
  // count values of a node key frame from value first on, at the current
  // time (interpolated as the vertices are); false for a node without frames.
  bool FrameValuesAt(int32_t node, int32_t first, int32_t count, int32_t* out) const;
};
