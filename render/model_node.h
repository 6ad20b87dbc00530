// CModelNode: a scene node that shows a model of the object library as one
// mesh instance per model node, drives the model's animation, can turn toward
// or follow the camera and fades while the hero walks behind it.
#pragma once

#include <cstdint>

#include "render/scene_node.h"

class CMeshInstance;

// Model drawn with its vertex colours ignored.
constexpr int32_t kModelIgnoringVertexColours = 4650;

class CModelNode : public CSceneNode {
 public:
  CModelNode(int32_t modelId, int32_t listIndex);

  ~CModelNode() override;
  int SaveState(CMemStream* stream) override;
  int LoadState(CMemStream* stream) override;
  void ClearDirty() override;
  // 0, or -101 model not loadable, -105 no animation instance, -2, -4, -5
  // mesh instances.
  int SetModel(int32_t modelId) override;
  void Update() override;
  void Render(CRasterizer* ctx, uint32_t flags, int32_t windowMinX, int32_t windowMaxX) override;
  void BindTextures() override;
  void MarkTexturesUsed() override;
  int SetAnimation(int32_t animation, int32_t mode, int32_t plays, int32_t delay) override;
  CAnimInstance* GetAnimInstance() override;
  int HasAnimInstance() override;
  int GetBonePosition(Vec3* out) override;
  int GetRootBonePosition(int32_t* x, int32_t* y, int32_t* z) override;
  void SetMeshFlags(uint32_t v) override;
  void SetBackfaceCull(int on) override;
  void SetAnimTime(int32_t t) override;

  uint32_t animOn = 0;
  int16_t boxX0 = 0, boxX1 = 0;
  int16_t boxY0 = 0, boxY1 = 0;
  int16_t depth = 0;
  int16_t top = 0;
  uint8_t alpha = 31;
  uint8_t meshCount = 0;
  CMeshInstance** meshes = nullptr;
  CAnimInstance* anim = nullptr;

 private:
  void FreeParts();
};
