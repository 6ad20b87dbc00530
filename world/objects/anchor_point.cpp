/*
 * Places an anchor point from level units, keeps a 16.16 copy of the place, and sets its hang
 * height 8 above the floor under it; Restore writes the saved fields back without looking up the
 * floor.
 */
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
  // Without a world the floor is kNoFloorLevel, and the hang height still adds 8 to that value.
  const int32_t floor = world != nullptr ? world->GetFloorHeightAt(px, py, pz) : kNoFloorLevel;
  hangHeight = floor + kHangAboveFloor;
  return 0;
}

void CAnchorPoint::Restore(uint32_t savedFlags, const int32_t* place, const int32_t* fixedPlace,
                           int32_t savedHeading, int32_t hang, int32_t event, uint32_t savedKind,
                           int32_t record) {
  flags = savedFlags;
  x = place[0];
  y = place[1];
  z = place[2];
  for (int i = 0; i < 3; ++i) pos[i] = fixedPlace[i];
  heading = savedHeading;
  hangHeight = hang;
  eventIndex = event;
  kind = savedKind;
  recordIndex = record;
}
