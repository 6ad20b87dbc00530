// What the Lady asks of the level's props: the placeable prop she lifts,
// carries and throws, the lever she pulls and the slider she casts. Each
// answer goes to the prop of that kind; an object of any other class is
// left alone. Her state changes go to the run log.
#include "host/file.h"
#include "world/objects/prop_kinds.h"
#include "world/objects/prop_mechanisms.h"
#include "world/world.h"

namespace {

CPropPlaceable* AsPlaceable(CGameObject* prop) {
  return dynamic_cast<CPropPlaceable*>(prop);
}

}  // namespace

bool CWorld::IsPlaceablePropResting(CGameObject* prop) {
  const CPropPlaceable* placeable = AsPlaceable(prop);
  return placeable != nullptr && placeable->IsResting() != 0;
}

void CWorld::PlacePlaceableProp(CGameObject* prop, int32_t px, int32_t py, int32_t pz) {
  if (CPropPlaceable* placeable = AsPlaceable(prop)) placeable->SetPosition(px, py, pz);
}

void CWorld::LaunchPlaceableProp(CGameObject* prop) {
  if (CPropPlaceable* placeable = AsPlaceable(prop)) placeable->Launch();
}

int32_t CWorld::PullLever(CGameObject* lever) {
  auto* prop = dynamic_cast<CPropLever*>(lever);
  if (prop == nullptr) return -1;
  const int32_t before = prop->state;
  prop->Use();
  return before;
}

void CWorld::CastSlider(CGameObject* slider, const int32_t* from, const int32_t* to) {
  auto* prop = dynamic_cast<CPropSlider*>(slider);
  if (prop == nullptr || from == nullptr || to == nullptr) return;
  // The item sockets and boss traps look for it as the delivered object.
  SetDeliveredObject(prop);
  prop->Start(from, to);
}

void CWorld::LogLadyState(int32_t state, int32_t px, int32_t py, int32_t pz) {
  host::RunLog("lady %d %d %d %d", state, px, py, pz);
}
