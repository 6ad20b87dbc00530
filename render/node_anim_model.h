// The node-animated model and its animation instance.
#pragma once

#include "render/anim_instance.h"
#include "render/model.h"

// Stand-in: loads nothing yet (every Load fails) and has no pose.
class CNodeModel : public CModel {
 public:
  int Load(CDataStream* stream, const uint16_t* skipAnims, int32_t skipCount, const int16_t* dropTextures,
           int32_t dropTextureCount, const int16_t* dropGroups, int32_t dropGroupCount, uint8_t levelFlag,
           int32_t size) override;
  int BuildRenderBatches(CMesh* meshes, int32_t levelFlag) override;
  int32_t GetFrameCount(int32_t animation) override;
  int32_t GetAnimDuration(int32_t animation) override;
  int32_t GetNodeVertexCount(int32_t node) override;
  int32_t GetNodeFlags(int32_t node) override;
  int HasNodeMesh(int32_t node) override;
  int GetType() override;
};

// Stand-in: answers no pose, marker or root query yet.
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
  int ApplyFrame(CMeshInstance* mesh, int32_t node, int32_t flag) override;
  int GetRootPosition(int32_t* xyz, int32_t time, int32_t animation) override;
  int GetRootPositionScaled(int32_t* xyz, int32_t time, int32_t animation) override;
  int GetRootRotation(Quat16* out, int32_t animation, int32_t keyFrame) override;
};
