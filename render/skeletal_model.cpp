#include "render/skeletal_model.h"

int CBoneModel::Load(CDataStream*, const uint16_t*, int32_t, const int16_t*, int32_t, const int16_t*, int32_t,
                     uint8_t, int32_t) {
  return -1;
}
int CBoneModel::BuildRenderBatches(CMesh*, int32_t) {
  return -1;
}
int32_t CBoneModel::GetFrameCount(int32_t) {
  return 0;
}
int32_t CBoneModel::GetAnimDuration(int32_t) {
  return 0;
}
int32_t CBoneModel::GetNodeVertexCount(int32_t) {
  return 0;
}
int32_t CBoneModel::GetNodeFlags(int32_t) {
  return 0;
}
int CBoneModel::HasNodeMesh(int32_t) {
  return 0;
}
int CBoneModel::GetType() {
  return kModelTypeBone;
}

CModel* CBoneInstance::GetModel() {
  return model;
}
int CBoneInstance::SetTime(int32_t) {
  return 0;
}
int CBoneInstance::BuildPoseAt(int32_t, int32_t) {
  return 0;
}
int CBoneInstance::BuildPose() {
  return 0;
}
int CBoneInstance::GetDummyMatrix(Mat34*, int32_t, int32_t, int32_t) {
  return -1;
}
int CBoneInstance::GetDummyPosition(int32_t*, int32_t*, int32_t*, int32_t, int32_t, int32_t) {
  return -1;
}
int CBoneInstance::GetMarkerMatrix(Mat34*, int32_t, int32_t, int32_t) {
  return 0;
}
int CBoneInstance::GetMarkerPose(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                                 int32_t, int32_t, int32_t) {
  return 0;
}
int CBoneInstance::GetMarkerPosition(int32_t*, int32_t*, int32_t*, int32_t, int32_t, int32_t) {
  return 0;
}
int CBoneInstance::ApplyFrame(CMeshInstance*, int32_t, int32_t) {
  return 0;
}
int CBoneInstance::GetRootPosition(int32_t* xyz, int32_t, int32_t) {
  xyz[0] = xyz[1] = xyz[2] = 0;
  return 0;
}
int CBoneInstance::GetRootPositionScaled(int32_t* xyz, int32_t, int32_t) {
  xyz[0] = xyz[1] = xyz[2] = 0;
  return 0;
}
int CBoneInstance::GetRootRotation(Quat16* out, int32_t, int32_t) {
  *out = Quat16{0, 0, 0, 4096};
  return 0;
}
