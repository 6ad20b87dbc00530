/*
 * Gives the base node its shared behaviour. Construction packs the model reference and starts from
 * an identity transform. Each turn and placement sets the changed flag. The saved record is the
 * flags word, followed by the other fields only while that flag is set.
 */
#include "render/scene_node.h"

#include "core/save_data.h"

// Only 16 bits of the model id and 12 of the list index are kept: model 0x12345 with list 3 packs
// to 0x32345.
CSceneNode::CSceneNode(int32_t modelId, int32_t listIndex)
    : modelRef(static_cast<uint32_t>(modelId & 0xFFFF) | static_cast<uint32_t>(listIndex & 0xFFF) << 16) {
  MatIdentity(transform);
}

CSceneNode::~CSceneNode() = default;

int CSceneNode::SaveState(CMemStream* stream) {
  stream->WriteU32(flags);
  // Without the changed flag only the flags word is written, and LoadState tests the same flag, so
  // both stay in step.
  if ((flags & kNodeChanged) == 0) return 1;
  stream->WriteU16(scale);
  for (int32_t word : transform.m) stream->WriteU32(static_cast<uint32_t>(word));
  stream->WriteU32(modelRef);
  // Signed counters are stored as 16-bit patterns and cast back on load, so -1 round-trips through
  // 0xFFFF.
  stream->WriteU16(static_cast<uint16_t>(countdown));
  stream->WriteU16(static_cast<uint16_t>(plays));
  stream->WriteU16(static_cast<uint16_t>(delay));
  stream->WriteU16(static_cast<uint16_t>(yaw));
  return 1;
}

int CSceneNode::LoadState(CMemStream* stream) {
  flags = stream->ReadU32();
  if ((flags & kNodeChanged) == 0) return 1;
  scale = stream->ReadU16();
  for (int32_t& word : transform.m) word = static_cast<int32_t>(stream->ReadU32());
  modelRef = stream->ReadU32();
  countdown = static_cast<int16_t>(stream->ReadU16());
  plays = static_cast<int16_t>(stream->ReadU16());
  delay = static_cast<int16_t>(stream->ReadU16());
  yaw = static_cast<int16_t>(stream->ReadU16());
  return 1;
}

void CSceneNode::ClearDirty() {
  flags &= ~kNodeChanged;
}

int CSceneNode::SetModel(int32_t) {
  ClearDirty();
  return 0;
}

int CSceneNode::HasAnimInstance() {
  return 0;
}

void CSceneNode::RotateX(int32_t angle) {
  MatRotateX(transform, angle & kAngleMask);
  flags |= kNodeChanged;
}

void CSceneNode::RotateY(int32_t angle) {
  MatRotateY(transform, angle & kAngleMask);
  flags |= kNodeChanged;
}

void CSceneNode::RotateZ(int32_t angle) {
  MatRotateZ(transform, angle & kAngleMask);
  flags |= kNodeChanged;
}

void CSceneNode::RotateAxis(const Vec3& axis, int32_t angle) {
  MatRotateAxis(transform, axis, angle);
  flags |= kNodeChanged;
}

// Position words are in sixteenths; the shift floors them to world units, so 40 gives 2.
int32_t CSceneNode::GetX() const {
  return transform.m[9] >> 4;
}
int32_t CSceneNode::GetY() const {
  return transform.m[10] >> 4;
}
int32_t CSceneNode::GetZ() const {
  return transform.m[11] >> 4;
}

void CSceneNode::SetPosition(int32_t x, int32_t y, int32_t z) {
  MatSetTranslation(transform, x, y, z);  // stored in sixteenths
  flags |= kNodeChanged;
}

void CSceneNode::SetRotationQuat(const Quat16& q) {
  MatSetRotationQuat(transform, q);
  flags |= kNodeChanged;
}
