#include "render/node_anim_model.h"

int CNodeModel::Load(CDataStream*, const uint16_t*, int32_t, const int16_t*, int32_t, const int16_t*, int32_t,
                     uint8_t, int32_t) {
  return -1;
}
int CNodeModel::BuildRenderBatches(CMesh*, int32_t) {
  return -1;
}
int32_t CNodeModel::GetFrameCount(int32_t) {
  return 0;
}
int32_t CNodeModel::GetAnimDuration(int32_t) {
  return 0;
}
int32_t CNodeModel::GetNodeVertexCount(int32_t) {
  return 0;
}
int32_t CNodeModel::GetNodeFlags(int32_t) {
  return 0;
}
int CNodeModel::HasNodeMesh(int32_t) {
  return 0;
}
int CNodeModel::GetType() {
  return kModelTypeNode;
}

CModel* CNodeInstance::GetModel() {
  return model;
}
int CNodeInstance::SetTime(int32_t) {
  return 0;
}
int CNodeInstance::BuildPoseAt(int32_t, int32_t) {
  return 0;
}
int CNodeInstance::BuildPose() {
  return 0;
}
int CNodeInstance::GetDummyMatrix(Mat34*, int32_t, int32_t, int32_t) {
  return -1;
}
int CNodeInstance::GetDummyPosition(int32_t*, int32_t*, int32_t*, int32_t, int32_t, int32_t) {
  return -1;
}
int CNodeInstance::GetMarkerMatrix(Mat34*, int32_t, int32_t, int32_t) {
  return 0;
}
int CNodeInstance::GetMarkerPose(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                                 int32_t, int32_t, int32_t) {
  return 0;
}
int CNodeInstance::GetMarkerPosition(int32_t*, int32_t*, int32_t*, int32_t, int32_t, int32_t) {
  return 0;
}
int CNodeInstance::ApplyFrame(CMeshInstance*, int32_t, int32_t) {
  return 0;
}
int CNodeInstance::GetRootPosition(int32_t* xyz, int32_t, int32_t) {
  xyz[0] = xyz[1] = xyz[2] = 0;
  return 0;
}
int CNodeInstance::GetRootPositionScaled(int32_t* xyz, int32_t, int32_t) {
  xyz[0] = xyz[1] = xyz[2] = 0;
  return 0;
}
int CNodeInstance::GetRootRotation(Quat16* out, int32_t, int32_t) {
  *out = Quat16{0, 0, 0, 4096};
  return 0;
}
