/*
 * Sets up a solid, unmoving prop. Init stands it on the floor found under its record, chooses its
 * model from its kind, and builds a collision box from the model's first mesh part, offset by the
 * prop's position and added to the world's collision set. The destructor takes that box out again
 * before freeing it, and Render draws every mesh part under a translation and heading rotation.
 */
#include "world/objects/static_prop.h"

#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "world/collision/collision_world.h"
#include "world/objects/prop.h"

namespace {

// The floor under a static prop is probed from 1 m above its record.
constexpr int32_t kFloorProbeLift = 100;
// Every face of a static prop blocks.
constexpr int32_t kSolidFace = 1;

}  // namespace

// The kind is matched as a whole value, so a listed kind with any extra bit set gets the default
// model.
int32_t StaticPropModel(uint32_t kind) {
  switch (kind) {
    case 2048:
      return 73;
    case 16777216:
      return 77;
    case 33554432:
      return 76;
    case 67108864:
      return 74;
    default:
      return 72;  // 4096 and any other kind
  }
}

CStaticProp::CStaticProp(CObjectWorld* world) : CGameObject(world) {}

CStaticProp::~CStaticProp() {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  // Removing the box before freeing it means the collision world never holds a pointer to freed
  // memory.
  if (box != nullptr && collision != nullptr) collision->RemoveBox(box);
  GameFree(box);
  box = nullptr;
}

int CStaticProp::Init(int32_t px, int32_t py, int32_t pz, int32_t propKind, int32_t secondParameter) {
  kind = static_cast<uint32_t>(propKind);
  parameter = secondParameter;
  x = px;
  y = py;
  z = world != nullptr ? world->GetFloorHeightAt(px, py, pz + kFloorProbeLift) : pz;
  SetModel(StaticPropModel(kind));
  if (MeshPartCount() < 1 || MeshParts() == nullptr || MeshParts()[0] == nullptr) return 0;

  // The first part's bounds around the position.
  int32_t min[3], max[3];
  // An animated model reports its current bounds; otherwise part 0's box supplies the mins at 0..2
  // and the maxes at 3..5.
  if (anim != nullptr) {
    anim->GetBounds(0, min, max);
  } else {
    for (int a = 0; a < 3; ++a) {
      min[a] = MeshParts()[0]->box[a];
      max[a] = MeshParts()[0]->box[3 + a];
    }
  }
  if (box == nullptr) box = static_cast<CollisionBox*>(GameAlloc(sizeof(CollisionBox)));
  if (box == nullptr) return 0;
  // The bounds are relative, so the position is added before conversion: x 300 with min -40 gives
  // a box starting at level x 260.
  box->minX = LevelToFixed(x + min[0]);
  box->maxX = LevelToFixed(x + max[0]);
  box->minY = LevelToFixed(y + min[1]);
  box->maxY = LevelToFixed(y + max[1]);
  box->minZ = LevelToFixed(z + min[2]);
  box->maxZ = LevelToFixed(z + max[2]);
  for (int32_t& code : box->codes) code = kSolidFace;
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision != nullptr) collision->AddBox(box);
  return 0;
}

void CStaticProp::Render(CRasterizer* renderer) {
  if (renderer == nullptr) return;
  // The pushed matrix is popped after drawing, so this prop's transform does not carry over into
  // later objects.
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, heading);
  for (int32_t i = 0; i < MeshPartCount(); ++i) {
    if (MeshParts()[i] != nullptr) MeshParts()[i]->Render(renderer, kDrawCullBack, 1, 0);
  }
  renderer->matrices.Pop();
}
