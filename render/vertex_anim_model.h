// The vertex-animated model: every key frame holds the position of every
// vertex of every node, and playback blends two key frames linearly.
#pragma once

#include <cstdint>

#include "render/anim_instance.h"
#include "render/model.h"

// Node flag word bits.
constexpr uint16_t kMorphNodeTextured = 1;
constexpr uint16_t kMorphNodeColoured = 2;
constexpr uint16_t kMorphNodeExtraWord = 4;
constexpr uint8_t kMorphNodePacked = 16;     // in the file's flag byte only
constexpr uint8_t kMorphPolygonPalette = 8;  // packed runs: palette byte present

// A static mesh wider than this is sliced along x.
constexpr int32_t kMorphSliceWidth = 7000;

struct MorphPolygon {
  uint16_t vertex[3];  // a, b, c within the node
  uint16_t textureId;
  uint8_t paletteIndex;
  uint16_t uv[6];      // u, v of a, then b, then c
  uint32_t colour[3];  // 24-bit
  uint16_t flags;
  uint16_t extra;
};

struct MorphNode {
  int32_t vertexCount;
  int32_t polygonCount;
  int32_t extraCount;
  uint16_t flags;
  int32_t firstPoint;  // in a key frame's points
  MorphPolygon* polygons;
};

struct MorphAnimation {
  int32_t frameCount;
  uint8_t* loaded;   // per key frame, 1 when read
  int16_t** frames;  // per key frame: 3 values per point, then 7 per marker
  int16_t* values;   // the key frames' values, contiguous
};

struct MorphData {
  int32_t vertexCount;  // rounded up to even
  int32_t extraCount;
  MorphNode* nodes;
  MorphAnimation** animations;  // null for a left-out animation
  int32_t rootPosition[3];      // used when only the header was read
  int32_t pointCount;           // points per key frame, root included
  int32_t frameValues;          // values per key frame
};

class CMorphModel : public CModel {
 public:
  ~CMorphModel() override;
  [[nodiscard]] int Load(CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount,
                         const int16_t* dropTextures, int32_t dropTextureCount, const int16_t* dropGroups,
                         int32_t dropGroupCount, uint8_t levelFlag, int32_t size) override;
  [[nodiscard]] int ReadHeader(CDataStream* stream) override;
  [[nodiscard]] int BuildRenderBatches(CMesh* meshes, int32_t levelFlag) override;
  int32_t GetFrameCount(int32_t animation) override;
  int32_t GetAnimDuration(int32_t animation) override;
  int32_t GetNodeVertexCount(int32_t node) override;
  int32_t GetNodeFlags(int32_t node) override;
  int HasNodeMesh(int32_t node) override;
  int GetType() override;

  // The loaded record of an animation, or null.
  const MorphAnimation* GetAnimation(int32_t animation) const;
  // Point `point` of a key frame (3 values).
  const int16_t* GetPoint(const MorphAnimation& anim, int32_t frame, int32_t point) const;

  MorphData* data = nullptr;
};

class CMorphInstance : public CAnimInstance {
 public:
  explicit CMorphInstance(CModel* model) : CAnimInstance(model) {}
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
  int ApplyFrame(CMeshInstance* mesh, int32_t node, int32_t flag) override;
  int GetRootPosition(int32_t* xyz, int32_t time, int32_t animation) override;
  int GetRootPositionScaled(int32_t* xyz, int32_t time, int32_t animation) override;
  int GetRootRotation(Quat16* out, int32_t animation, int32_t keyFrame) override;

 private:
  CMorphModel* Morph() const;
  // The first `count` values of a marker at the current time: 0; -1 for an
  // index or time outside the model (nothing written); -2 for an animation
  // that was not loaded (zeros written).
  int ReadMarker(int32_t marker, int32_t* out, int32_t count);
};
