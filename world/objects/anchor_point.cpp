#include "world/objects/anchor_point.h"

#include "world/objects/prop.h"

namespace {
constexpr int32_t kHangAboveFloor = 8;
}  // namespace

CAnchorPoint::CAnchorPoint(CObjectWorld* world) : CGameObject(world) {}

int CAnchorPoint::Init(int32_t px, int32_t py, int32_t pz) {
  x = px;
  y = py;
  z = pz;
  pos[0] = LevelToFixed(px);
  pos[1] = LevelToFixed(py);
  pos[2] = LevelToFixed(pz);
  const int32_t floor = world != nullptr ? world->GetFloorHeightAt(px, py, pz) : kNoFloorLevel;
  hangHeight = floor + kHangAboveFloor;
  return 0;
}
