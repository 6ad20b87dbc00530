#include "render/vertex_anim_model.h"

CMorphModel::~CMorphModel() {}
int CMorphModel::Load(CDataStream*, const uint16_t*, int32_t, const int16_t*, int32_t, const int16_t*, int32_t, uint8_t,
                      int32_t) {
  return -1;
}
int CMorphModel::ReadHeader(CDataStream*) { return 0; }
int CMorphModel::BuildRenderBatches(CMesh*) { return -2; }
int32_t CMorphModel::GetFrameCount(int32_t) { return 0; }
int32_t CMorphModel::GetAnimDuration(int32_t) { return 0; }
int32_t CMorphModel::GetNodeVertexCount(int32_t) { return 0; }
int32_t CMorphModel::GetNodeFlags(int32_t) { return 0; }
int CMorphModel::HasNodeMesh(int32_t) { return 1; }
int CMorphModel::GetType() { return kModelTypeMorph; }

CModel* CMorphInstance::GetModel() { return model; }
int CMorphInstance::SetTime(int32_t) { return 0; }
int CMorphInstance::BuildPoseAt(int32_t, int32_t) { return 0; }
int CMorphInstance::BuildPose() { return 0; }
int CMorphInstance::GetDummyMatrix(Mat34*, int32_t, int32_t, int32_t) { return 0; }
int CMorphInstance::GetDummyPosition(int32_t*, int32_t*, int32_t*, int32_t, int32_t, int32_t) { return 0; }
int CMorphInstance::GetMarkerMatrix(Mat34*, int32_t, int32_t, int32_t) { return 0; }
int CMorphInstance::GetMarkerPose(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t,
                                  int32_t, int32_t) {
  return -1;
}
int CMorphInstance::GetMarkerPosition(int32_t*, int32_t*, int32_t*, int32_t, int32_t, int32_t) { return -1; }
int CMorphInstance::ApplyFrame(CMeshInstance*, int32_t, int32_t) { return 0; }
int CMorphInstance::GetRootPosition(int32_t* xyz, int32_t, int32_t) {
  xyz[0] = xyz[1] = xyz[2] = 0;
  return 0;
}
int CMorphInstance::GetRootPositionScaled(int32_t* xyz, int32_t, int32_t) {
  xyz[0] = xyz[1] = xyz[2] = 0;
  return 0;
}
int CMorphInstance::GetRootRotation(Quat16* out, int32_t, int32_t) {
  *out = Quat16{0, 0, 0, 4096};
  return 0;
}
