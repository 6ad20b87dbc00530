// Scene nodes: placed, transformable, savable pieces of scenery. CSceneNode
// is the abstract base (placement, scale, yaw, node flags, model reference,
// countdowns and the saved record); CModelNode (render/model_node.h) shows a
// model of the object library.
#pragma once

#include <cstdint>

#include "render/matrix.h"

class CAnimInstance;
class CMemStream;
class CRasterizer;

// Node flags.
constexpr uint32_t kNodeModel28 = 0x1;
constexpr uint32_t kNodeCullBack = 0x2;
constexpr uint32_t kNodeFade = 0x8;
constexpr uint32_t kNodeAnimating = 0x10;
constexpr uint32_t kNodeFaceCamera = 0x20;
constexpr uint32_t kNodeTurnToCamera = 0x40;
constexpr uint32_t kNodeActive = 0x80;
constexpr uint32_t kNodeBit8 = 0x100;
constexpr uint32_t kNodeBit9 = 0x200;
constexpr uint32_t kNodeVisible = 0x400;
constexpr uint32_t kNodeVisibleTarget = 0x800;
constexpr uint32_t kNodeFollowCamera = 0x1000;
constexpr uint32_t kNodeChanged = 0x8000;
constexpr uint32_t kNodeNewFlags = kNodeChanged | kNodeVisibleTarget | kNodeVisible | kNodeActive;

// SetAnimation's mode that plays forward and loops.
constexpr int32_t kNodeLoopMode = 1;

// Bytes of the full node record (flags and the rest).
constexpr int32_t kNodeRecordBytes = 4 + 2 + 48 + 4 + 2 + 2 + 2 + 2;

class CSceneNode {
 public:
  CSceneNode(int32_t modelId, int32_t listIndex);
  CSceneNode(const CSceneNode&) = delete;
  CSceneNode& operator=(const CSceneNode&) = delete;

  // Slots 0-4.
  virtual ~CSceneNode();
  virtual int SaveState(CMemStream* stream);
  virtual int LoadState(CMemStream* stream);
  virtual void ClearDirty();
  virtual int SetModel(int32_t modelId);
  // Slots 5-16.
  virtual void Update() = 0;
  virtual void Render(CRasterizer* ctx, uint32_t flags, int32_t windowMinX, int32_t windowMaxX) = 0;
  virtual void BindTextures() = 0;
  virtual void MarkTexturesUsed() = 0;
  virtual int SetAnimation(int32_t animation, int32_t mode, int32_t plays, int32_t delay) = 0;
  virtual CAnimInstance* GetAnimInstance() = 0;
  virtual int HasAnimInstance();
  virtual int GetBonePosition(Vec3* out) = 0;
  virtual int GetRootBonePosition(int32_t* x, int32_t* y, int32_t* z) = 0;
  virtual void SetMeshFlags(uint32_t v) = 0;
  virtual void SetBackfaceCull(int on) = 0;
  virtual void SetAnimTime(int32_t t) = 0;
  // Slots 17-23: every turn marks the node changed.
  virtual void RotateX(int32_t angle);
  virtual void RotateY(int32_t angle);
  virtual void RotateZ(int32_t angle);
  virtual void RotateAxis(const Vec3& axis, int32_t angle);
  virtual int32_t GetX() const;
  virtual int32_t GetY() const;
  virtual int32_t GetZ() const;

  // World units.
  void SetPosition(int32_t x, int32_t y, int32_t z);
  void SetRotationQuat(const Quat16& q);
  int32_t ModelId() const { return static_cast<int32_t>(modelRef & 0xFFFF); }

  int16_t yaw = 0;
  Mat34 transform;
  uint16_t scale = 256;
  uint32_t flags = kNodeNewFlags;
  uint32_t modelRef = 0;  // bits 0-15 model id, 16-27 list index
  int16_t countdown = -1;
  int16_t plays = -1;
  int16_t delay = 0;
};
