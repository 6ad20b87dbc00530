/*
 * Implements the base behaviour shared by world objects. An object builds mesh parts and an
 * animation instance from the world's model library, and draws them through the renderer's matrix
 * stack. It tracks root motion in rootDelta and rootTotal between SetAnimation and
 * AdvanceAnimation. Spatial queries (ContainsPoint, InRange, FindNearest, RayDistance) feed the
 * area effects BlastArea and StunActorsAcross. Navigation works on the world's level records:
 * ReserveNode claims a record or one of its slots, ReleaseReservation gives it back, and PathStep
 * runs a breadth-first search using the world's shared CPathScratch buffers.
 */
#include "world/objects/game_object.h"

#include <cstring>

#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/node_anim_model.h"
#include "render/object_library.h"
#include "render/rasterizer.h"
#include "render/view_camera.h"
#include "world/objects/level_record.h"

namespace {

// Added to z before the floor probe in SnapToGround and HasFloorBelow.
constexpr int32_t kSnapProbeRaise = 180;
// Damage BlastArea deals to each enemy it reaches.
constexpr Harm kBlastDamage{1000};
// The box of StunActorsAcross around the object: half its size in x and y.
constexpr int32_t kStunHalfX = 250;
constexpr int32_t kStunHalfY = 65;
// Animation, AI state and counter value StunActorsAcross gives each enemy it stuns.
constexpr int32_t kStunAnimation = 304;
constexpr int32_t kStunnedState = 109;
constexpr int32_t kStunCounter = 168;

// Enemies that blasts and stuns leave alone.
bool IsBlastProofKind(uint32_t kind) {
  return kind == 16 || kind == 32 || kind == 64 || kind == 128 || kind == 1024;
}

// Prop kinds BlastArea breaks. The kind must match exactly; a mix of bits does not count.
bool IsBombableProp(uint32_t kind) {
  return kind == 0x400000 || kind == 0x8000000 || kind == 0x40000000;
}

// Animations whose start adds the position of node 0 to the root.
bool IsRootMotionAnimation(int32_t a) {
  return a == 17 || a == 30 || (a >= 129 && a <= 134) || (a >= 137 && a <= 140) || (a >= 153 && a <= 159) ||
         a == 237 || a == 244 || a == 245 || (a >= 251 && a <= 256) || (a >= 294 && a <= 297) || a == 314 ||
         a == 315 || a == 385;
}

// Record types a path may pass through.
bool IsPathType(int32_t type) {
  return type == REC_BOSS_T0 || type == REC_ENEMY || type == REC_ENEMY_WOMAN || type == REC_ENEMY_GUARD ||
         type == REC_ENEMY_BRUTE || type == REC_ENEMY_DUELIST || type == REC_FRIENDLY_SHOOTER;
}

// Record types a free neighbour may have.
bool IsNeighbourType(int32_t type) {
  return IsPathType(type) || type == REC_ENEMY_BOWMAN || type == REC_ENEMY_ELITE || type == REC_ENEMY_THROWER;
}

// Reports the lowest slot without kSlotOccupied through *first. A record with no slot array never
// has a free slot.
bool HasFreeSlot(const LevelRecord& record, int32_t* first) {
  if (record.slots == nullptr) return false;
  for (int32_t s = 0; s < record.slotCount; ++s) {
    if ((record.slots[s].flags & kSlotOccupied) == 0) {
      if (first != nullptr) *first = s;
      return true;
    }
  }
  return false;
}

int32_t Abs(int32_t v) {
  // Negates through unsigned arithmetic, so even the most negative value involves no signed
  // overflow.
  return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
}

// Which side of the line from (ax, ay) to (bx, by) the point lies: 1 left,
// -1 right, 0 on it.
int SideOf(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
  // Differences of the inputs need more than 32 bits, and their products need more than 64, hence
  // the 128-bit cross product. Example: a=(0,0), b=(10,0), p=(0,5) gives 10*5-0*0=50, so the
  // result is 1 (left).
  const __int128 cross =
      static_cast<__int128>(bx - ax) * (py - ay) - static_cast<__int128>(by - ay) * (px - ax);
  return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

}  // namespace

CPathScratch::~CPathScratch() {
  Free();
}

void CPathScratch::Free() {
  GameFree(queue);
  GameFree(visited);
  queue = nullptr;
  visited = nullptr;
  capacity = 0;
}

int CPathScratch::Reserve(int32_t records) {
  // The buffers only grow, and their old contents are never copied.
  if (records <= capacity) return 0;
  auto* newQueue =
      static_cast<PathQueueEntry*>(GameAlloc(sizeof(PathQueueEntry) * static_cast<size_t>(records)));
  auto* newVisited = static_cast<uint8_t*>(GameAlloc(static_cast<size_t>(records)));
  // Both buffers are allocated before the old ones are released, so a failure keeps the previous
  // buffers and capacity intact.
  if (newQueue == nullptr || newVisited == nullptr) {
    GameFree(newQueue);
    GameFree(newVisited);
    return -1;
  }
  Free();
  queue = newQueue;
  visited = newVisited;  // zero-filled
  capacity = records;
  return 0;
}

CGameObject::CGameObject(CObjectWorld* world) : world(world) {}

CGameObject::~CGameObject() {
  FreeModel();
}

void CGameObject::FreeModel() {
  // The animation instance goes first, then each part, then the part array. Afterwards the object
  // has no model and can be rebuilt.
  FreeAnimInstance(anim);
  anim = nullptr;
  if (meshParts != nullptr) {
    for (int32_t i = 0; i < meshPartCount; ++i) GameDelete(meshParts[i]);
    GameFree(meshParts);
  }
  meshParts = nullptr;
  meshPartCount = 0;
}

int CGameObject::SetModel(int32_t modelId) {
  return BuildModelParts(modelId, 0, -1);
}

// A negative count builds a part for every node of the model. Otherwise it builds count parts,
// starting at model node firstNode. A failure after the array is allocated returns with the parts
// built so far still attached; FreeModel releases them.
int CGameObject::BuildModelParts(int32_t modelId, int32_t firstNode, int32_t count) {
  FreeModel();
  // The cast to unsigned makes negative ids fail here too.
  if (static_cast<uint32_t>(modelId) > kMaxModelId) return kModelIdTooLarge;
  const int32_t id = modelId & 0xFFFF;
  CObjectLibrary* library = world != nullptr ? world->ObjectLibrary() : nullptr;
  if (library == nullptr) return kModelNotLoadable;
  CModel* model = library->GetModelById(id);
  if (model == nullptr) {
    // A model missing from the library is loaded once, then looked up again.
    if (library->LoadById(id) != 0) return kModelNotLoadable;
    model = library->GetModelById(id);
    if (model == nullptr) return kModelNotLoadable;
  }

  // A negative node count is treated as none, so every part slot stays empty.
  const int32_t nodes = model->nodeCount > 0 ? model->nodeCount : 0;
  if (count < 0) {
    firstNode = 0;
    count = nodes;
  }
  meshParts =
      static_cast<CMeshInstance**>(GameAlloc(sizeof(CMeshInstance*) * static_cast<size_t>(count + 1)));
  if (meshParts == nullptr) return -1;
  meshPartCount = count;  // the array comes zeroed
  CMesh* meshes = library->GetMeshesById(id);
  // Nodes at or beyond the count of built meshes get a null mesh, and SetMesh decides whether that
  // fails.
  const uint32_t built = MeshArrayCount(meshes);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t node = firstNode + i;
    // Parts the model has no node for stay empty.
    if (node < 0 || node >= nodes) continue;
    meshParts[i] = GameNew<CMeshInstance>(static_cast<int16_t>(node));
    if (meshParts[i] == nullptr) return -4;
    // A node whose mesh was not built cannot be bound.
    if (meshParts[i]->SetMesh(static_cast<uint32_t>(node) < built ? &meshes[node] : nullptr) != 0) return -5;
  }

  anim = CreateAnimInstance(model);
  if (anim == nullptr) return kModelNoInstance;
  anim->SetAnimation(kFirstAnimation, kLoopFlags, 0);
  // A model with one animation of fewer than two frames never moves: the pose is baked into the
  // parts once, and anim ends up null. Later calls such as SetAnimation and AdvanceAnimation then
  // do nothing.
  if (model->animCount == 1 && model->GetFrameCount(0) < 2) {
    // A still model: its parts keep the one pose and the instance goes.
    anim->BuildPose();
    for (int32_t i = 0; i < count; ++i) {
      if (meshParts[i] == nullptr) continue;
      anim->UpdateMeshBounds(meshParts[i], meshParts[i]->node);
      anim->ApplyFrame(meshParts[i], meshParts[i]->node, 0);
    }
    FreeAnimInstance(anim);
    anim = nullptr;
  } else {
    for (int32_t i = 0; i < count; ++i) {
      if (meshParts[i] != nullptr) meshParts[i]->anim = anim;
    }
  }
  // Textures are bound from the last part back to the first.
  for (int32_t i = count - 1; i >= 0; --i) {
    if (meshParts[i] != nullptr) meshParts[i]->BindTextures();
  }

  if ((id == 187 || id == 232) && model->GetType() == kModelTypeNode) {
    auto* nodeModel = static_cast<CNodeModel*>(model);
    // Node bounds are computed only when the model has no frame boxes yet, so repeated builds
    // reuse them.
    if (nodeModel->frameBoxes == nullptr) nodeModel->ComputeNodeBounds();
  }
  return 0;
}

int CGameObject::AttachScript(int32_t) {
  return 0;
}

// rootDelta becomes the root position at the instance's current time after the switch. For
// root-motion animations the frame-0 position is added as well. rootTotal restarts from that
// value.
void CGameObject::SetAnimation(int32_t animation, int32_t animFlags) {
  if (anim == nullptr) return;
  anim->SetAnimation(animation, animFlags, anim->applyRootOffset);
  anim->GetRootPosition(rootDelta, anim->time, anim->animation);
  if (IsRootMotionAnimation(animation)) {
    // These animations carry the body away from its place: the root's
    // position at the animation's first frame counts in as well.
    int32_t start[3] = {};
    anim->GetRootPosition(start, 0, animation);
    for (int i = 0; i < 3; ++i) rootDelta[i] += start[i];
  }
  for (int i = 0; i < 3; ++i) rootTotal[i] = rootDelta[i];
}

// The rootMotion flag is stored on the instance before it advances. Each step's root delta is then
// added to rootTotal, which holds the sum since the last SetAnimation. The result is the
// instance's Advance result.
int CGameObject::AdvanceAnimation(int32_t, int32_t rootMotion) {
  if (anim == nullptr) return 0;
  anim->applyRootOffset = static_cast<uint8_t>(rootMotion);
  const int result = anim->Advance(0);
  for (int i = 0; i < 3; ++i) {
    rootDelta[i] = anim->rootDelta[i];
    rootTotal[i] += rootDelta[i];
  }
  return result;
}

// The pushed matrix places, turns and scales the object, and every part renders under it. The Pop
// must match the Push, or later objects inherit this transform.
void CGameObject::Render(CRasterizer* renderer) {
  if (renderer == nullptr) return;
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, heading);
  MatScaleUniform(*top, scale);
  for (int32_t i = 0; i < meshPartCount; ++i) {
    if (meshParts[i] != nullptr) meshParts[i]->Render(renderer, kDrawCullBack, 1, 0);
  }
  renderer->matrices.Pop();
}

namespace {

constexpr uint32_t kDebugRed = 0xFF0000;
constexpr uint32_t kDebugGreen = 0x00FF00;
constexpr uint32_t kDebugBlue = 0x0000FF;

// A line is drawn only if both ends lie inside the view.
void DebugLine(CWorldQueries* world, const ProjVertex& a, const ProjVertex& b, uint32_t colour) {
  if (world == nullptr || a.clipFlags != 0 || b.clipFlags != 0) return;
  world->DrawDebugLine(a.screenX, a.screenY, b.screenX, b.screenY, colour);
}

}  // namespace

// Projects a model-space point through the renderer's current top matrix.
ProjVertex TransformPoint(CRasterizer* renderer, int32_t px, int32_t py, int32_t pz) {
  ProjVertex v;
  v.modelX = px;
  v.modelY = py;
  v.modelZ = pz;
  renderer->TransformVertex(v);
  return v;
}

// Draws the object's local axes, 100 units long, without scale. Each axis pair's triangle is
// submitted in both vertex orders, so it shows from either side whatever the winding rule. The
// coloured axis lines are drawn only when the origin is in view.
void CGameObject::DebugRender(CRasterizer* renderer) {
  if (renderer == nullptr) return;
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, heading);
  ProjVertex origin = TransformPoint(renderer, 0, 0, 0);
  ProjVertex axes[3] = {TransformPoint(renderer, 100, 0, 0), TransformPoint(renderer, 0, 100, 0),
                        TransformPoint(renderer, 0, 0, 100)};
  for (int i = 0; i < 3; ++i) {
    ProjVertex a = origin;
    ProjVertex b = axes[i];
    ProjVertex c = axes[(i + 1) % 3];
    renderer->DrawColoredTriangle(&a, &b, &c, 0, 0, 0, 0);
    a = origin;
    b = axes[i];
    c = axes[(i + 1) % 3];
    renderer->DrawColoredTriangle(&a, &c, &b, 0, 0, 0, 0);
  }
  if (origin.clipFlags == 0) {
    const uint32_t colours[3] = {kDebugRed, kDebugGreen, kDebugBlue};
    for (int i = 0; i < 3; ++i) DebugLine(world, origin, axes[i], colours[i]);
  }
  renderer->matrices.Pop();
}

// Uses whatever matrix is current; no matrix is pushed. For each axis, a line joins each corner
// with that bit clear to the corner with it set, giving 12 edges. Example: axis 0 joins corner 2
// (x0,y1,z0) to corner 3 (x1,y1,z0).
void CGameObject::DrawDebugBox(CRasterizer* renderer, int32_t x0, int32_t y0, int32_t z0, int32_t x1,
                               int32_t y1, int32_t z1) {
  if (renderer == nullptr) return;
  // Corner c has x1 for bit 0, y1 for bit 1, z1 for bit 2.
  ProjVertex corners[8];
  for (int c = 0; c < 8; ++c) {
    corners[c] = TransformPoint(renderer, c & 1 ? x1 : x0, c & 2 ? y1 : y0, c & 4 ? z1 : z0);
  }
  const uint32_t colours[3] = {kDebugRed, kDebugGreen, kDebugBlue};
  for (int axis = 0; axis < 3; ++axis) {
    const int bit = 1 << axis;
    for (int c = 0; c < 8; ++c) {
      if (c & bit) continue;
      DebugLine(world, corners[c], corners[c | bit], colours[axis]);
    }
  }
}

uint32_t CGameObject::HandleInput(uint32_t, uint32_t) {
  return 0;
}

int CGameObject::Update() {
  return 0;
}

void CGameObject::Animate() {}

void CGameObject::UpdateViewCamera() {
  CViewCamera* camera = world != nullptr ? world->ViewCamera() : nullptr;
  if (camera != nullptr) camera->Update();
}

int CGameObject::IsTargetable() {
  return 1;
}

// Tests whether the point lies within margin of the object in x and y, boundary included. The
// cheap box test runs before the squared distance. Example: margin 10 and an offset of (6,8) give
// 36+64=100, so the result is 1.
int CGameObject::ContainsPoint(const int32_t* point, int32_t margin) {
  const int64_t dx = static_cast<int64_t>(point[0]) - x;
  const int64_t dy = static_cast<int64_t>(point[1]) - y;
  if (dx > margin || -dx > margin || dy > margin || -dy > margin) return 0;
  return dx * dx + dy * dy <= static_cast<int64_t>(margin) * margin ? 1 : 0;
}

// c runs from the ray origin to the object's position plus offset. With direction scaled so that
// 4096 is one unit, t is c's length along the ray. The ray passes within radius when t²+r² ≥ |c|².
// Example: direction (4096,0,0), c=(100,30,0), radius 40 gives 11600 ≥ 10900, so it returns 10900.
// Radius 20 gives 10400 and returns -1.
int64_t CGameObject::RayDistance(const int32_t* origin, const int32_t* direction, const int32_t* offset,
                                 int32_t radius) {
  const int64_t c[3] = {static_cast<int64_t>(x) + offset[0] - origin[0],
                        static_cast<int64_t>(y) + offset[1] - origin[1],
                        static_cast<int64_t>(z) + offset[2] - origin[2]};
  const int64_t t = (direction[0] * c[0] + direction[1] * c[1] + direction[2] * c[2]) >> 12;
  const int64_t d2 = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
  return t * t + static_cast<int64_t>(radius) * radius >= d2 ? d2 : -1;
}

int CGameObject::OnHit(int32_t, int32_t, int32_t, int32_t) {
  return 0;
}

int CGameObject::CanBeHit() {
  return 0;
}

int CGameObject::IsPositionFree(const int32_t*) {
  return 0;
}

void CGameObject::SnapToGround() {
  if (snapToGround == 0 || world == nullptr) return;
  const int32_t floor = world->GetFloorHeightAt(x, y, z + kSnapProbeRaise);
  // With no floor below there is nothing to stand on: the object stays.
  if (floor != kNoFloorLevel) z = floor;
}

bool CGameObject::HasFloorBelow() {
  return world != nullptr && world->GetFloorHeightAt(x, y, z + kSnapProbeRaise) != kNoFloorLevel;
}

void CGameObject::FaceTowards(int32_t px, int32_t py) {
  heading = (Atan2(px - x, py - y) + 1024) & kAngleMask;
}

void CGameObject::TakeNode(int32_t node, int32_t nodeSlot) {
  // The object starts at and heads for the same node. No record or slot is reserved here.
  homeNode = nextNode = node;
  slot = nodeSlot;
}

int32_t CGameObject::GetRootOffsetX(int32_t always) {
  if (anim == nullptr) return 0;
  const int32_t a = anim->animation;
  // Unless always is nonzero, only these four animations report a root offset; every other
  // animation reports 0.
  if (always == 0 && a != 2 && a != 123 && a != 141 && a != 210) return 0;
  int32_t root[3];
  anim->GetRootPosition(root, anim->time, a);
  return root[0];
}

int32_t CGameObject::GetRootOffsetY(int32_t always) {
  if (anim == nullptr) return 0;
  const int32_t a = anim->animation;
  if (always == 0 && a != 2 && a != 123 && a != 141 && a != 210) return 0;
  int32_t root[3];
  anim->GetRootPosition(root, anim->time, a);
  return root[1];
}

void CGameObject::GetRotatedRootOffset(int32_t* outX, int32_t* outY, int32_t angle, int32_t rootScale) {
  // Rotates and scales the root motion accumulated since the last SetAnimation.
  RotateScaleOffset(outX, outY, angle, rootTotal[0], rootTotal[1], rootScale);
}

LevelRecord* CGameObject::RecordAt(int32_t index) {
  if (world == nullptr || index < 0) return nullptr;
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  // Out-of-range or negative indices, or a world without records, yield null.
  return records != nullptr && index < count ? &records[index] : nullptr;
}

int CGameObject::IsEnabled() {
  const LevelRecord* record = RecordAt(recordIndex);
  // An object without a valid record counts as enabled; only the disabled flag on an existing
  // record turns it off.
  return record != nullptr && (record->flags & kRecordDisabled) != 0 ? 0 : 1;
}

// Tests a vertical cylinder: within height above or below, and within radius in the plane, limits
// included. Example: radius 5 and dx=3, dy=4 give 25 ≤ 25, so it is in range.
bool CGameObject::InRange(const int32_t* pos, const CGameObject* other, int32_t radius,
                          int32_t height) const {
  const int64_t dx = static_cast<int64_t>(other->x) - pos[0];
  const int64_t dy = static_cast<int64_t>(other->y) - pos[1];
  const int64_t dz = static_cast<int64_t>(other->z) - pos[2];
  if (dz > height || -dz > height || dx > radius || -dx > radius || dy > radius || -dy > radius) return false;
  return dx * dx + dy * dy <= static_cast<int64_t>(radius) * radius;
}

// Objects are scanned in list order, skipping self, inactive and broken ones. With nearest 0 the
// first match wins; otherwise the match with the smallest planar squared distance wins, and ties
// keep the earlier one.
CGameObject* CGameObject::FindNearest(const int32_t* pos, int32_t dirHeading, int32_t list, int32_t filter,
                                      int32_t radius, int32_t cone, int32_t height, int32_t nearest) {
  if (world == nullptr) return nullptr;
  CGameObject* best = nullptr;
  int64_t bestDistance = 0;
  const int32_t count = world->ObjectCount(list);
  for (int32_t i = 0; i < count; ++i) {
    CGameObject* other = world->ObjectAt(list, i);
    if (other == nullptr || other == this) continue;
    if ((other->flags & kObjectActive) == 0 || (other->flags & kObjectBroken) != 0) continue;
    // Dead enemies are skipped unless the filter is kFilterSelect102.
    if (list == LIST_ACTORS && filter != kFilterSelect102) {
      CEnemyTarget* enemy = world->EnemyAt(i);
      if (enemy != nullptr && enemy->IsDead()) continue;
    }
    bool keep = true;
    switch (filter) {
      case kFilterAll:
        break;
      case kFilterScriptMark:
        keep = other->scriptMark != 0;
        break;
      case kFilterSelect101:
        keep = (other->flags & kObjectSelect101) != 0;
        break;
      case kFilterSelect102:
        keep = (other->flags & kObjectSelect102) != 0;
        break;
      // Any other filter value is a kind: props must match it exactly, actors need one shared bit,
      // and objects in other lists are kept.
      default:
        if (list == LIST_PROPS) keep = other->kind == static_cast<uint32_t>(filter);
        if (list == LIST_ACTORS) keep = (other->kind & static_cast<uint32_t>(filter)) != 0;
        break;
    }
    if (!keep || !InRange(pos, other, radius, height)) continue;
    const int32_t dx = other->x - pos[0];
    const int32_t dy = other->y - pos[1];
    // A cone of 2048 or more turns off the facing test.
    if (cone < 2048) {
      // The turn rounded down to a multiple of 256.
      const int32_t turn = HeadingDelta(dx, dy, dirHeading) & ~0xFF;
      if (Abs(turn) > cone) continue;
    }
    if (nearest == 0) return other;
    const int64_t distance = static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy;
    if (best == nullptr || distance < bestDistance) {
      best = other;
      bestDistance = distance;
    }
  }
  return best;
}

CGameObject* CGameObject::FindNearestFromSelf(int32_t list, int32_t filter, int32_t radius, int32_t cone,
                                              int32_t height, int32_t nearest) {
  const int32_t pos[3] = {x, y, z};
  return FindNearest(pos, heading, list, filter, radius, cone, height, nearest);
}

// First breaks every active, unbroken bombable prop in range, by its index in the prop list. Then
// each active enemy in range that is neither blast-proof, broken nor immune takes kBlastDamage.
// The alarm is raised once per enemy hit.
void CGameObject::BlastArea(int32_t radius, int32_t height) {
  if (world == nullptr) return;
  const int32_t pos[3] = {x, y, z};
  const int32_t props = world->ObjectCount(LIST_PROPS);
  for (int32_t i = 0; i < props; ++i) {
    CGameObject* prop = world->ObjectAt(LIST_PROPS, i);
    if (prop == nullptr || !IsBombableProp(prop->kind)) continue;
    if ((prop->flags & kObjectActive) == 0 || (prop->flags & kObjectBroken) != 0) continue;
    if (InRange(pos, prop, radius, height)) world->BreakProp(i);
  }
  const int32_t actors = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < actors; ++i) {
    CGameObject* actor = world->ObjectAt(LIST_ACTORS, i);
    CEnemyTarget* enemy = world->EnemyAt(i);
    if (actor == nullptr || enemy == nullptr || IsBlastProofKind(actor->kind)) continue;
    if ((actor->flags & kObjectActive) == 0 || (actor->flags & (kObjectBroken | kObjectBlastImmune)) != 0)
      continue;
    if (!InRange(pos, actor, radius, height)) continue;
    enemy->TakeDamage(kBlastDamage, kDamageExplosion);
    world->RaiseAlarm();
  }
}

// The hero's box is 500 by 130 units around this object. An enemy in range is stunned when the
// hero stands in the box, or when the line from the hero to the enemy meets the box. Pairs lying
// beyond the same side of the box are dropped first.
void CGameObject::StunActorsAcross(int32_t radius, int32_t height) {
  if (world == nullptr) return;
  const CGameObject* hero = world->ObjectAt(LIST_HERO, 0);
  if (hero == nullptr) return;
  const int64_t hx = hero->x, hy = hero->y;
  const int64_t minX = static_cast<int64_t>(x) - kStunHalfX, maxX = static_cast<int64_t>(x) + kStunHalfX;
  const int64_t minY = static_cast<int64_t>(y) - kStunHalfY, maxY = static_cast<int64_t>(y) + kStunHalfY;
  const bool heroInside = hx >= minX && hx <= maxX && hy >= minY && hy <= maxY;
  const int32_t pos[3] = {x, y, z};
  const int32_t actors = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < actors; ++i) {
    CGameObject* actor = world->ObjectAt(LIST_ACTORS, i);
    CEnemyTarget* enemy = world->EnemyAt(i);
    if (actor == nullptr || enemy == nullptr || IsBlastProofKind(actor->kind)) continue;
    if ((actor->flags & kObjectActive) == 0 || (actor->flags & kObjectBlastImmune) != 0) continue;
    if (!InRange(pos, actor, radius, height)) continue;
    const int64_t ax = actor->x, ay = actor->y;
    if ((hy < minY && ay < minY) || (hy > maxY && ay > maxY) || (hx < minX && ax < minX) ||
        (hx > maxX && ax > maxX)) {
      continue;
    }
    if (!heroInside) {
      // The line through the hero and the enemy meets the closed box unless
      // all four corners lie strictly on one side of it. A zero-length line
      // never gets here: a point outside the box is beyond one of its sides.
      const int s0 = SideOf(hx, hy, ax, ay, minX, minY);
      const int s1 = SideOf(hx, hy, ax, ay, maxX, minY);
      const int s2 = SideOf(hx, hy, ax, ay, minX, maxY);
      const int s3 = SideOf(hx, hy, ax, ay, maxX, maxY);
      if ((s0 > 0 && s1 > 0 && s2 > 0 && s3 > 0) || (s0 < 0 && s1 < 0 && s2 < 0 && s3 < 0)) continue;
    }
    // The current AI state is saved before it is replaced, so the enemy can return to it later.
    enemy->SetPreviousAIState(enemy->GetAIState());
    enemy->ClearMotion();
    enemy->CmdPlayAnimation(kStunAnimation, kLoopFlags);
    enemy->SetAIState(kStunnedState);
    enemy->SetStunCounters(0, kStunCounter);
  }
}

void CGameObject::GetNodePosition(int32_t* outX, int32_t* outY, int32_t* outZ) {
  // A negative next node falls back to the home node, and that choice is kept.
  if (nextNode < 0) nextNode = homeNode;
  const LevelRecord* node = nextNode >= 0 ? RecordAt(nextNode) : nullptr;
  if (node == nullptr) {
    *outX = *outY = *outZ = 0;
    return;
  }
  // A valid slot gives the slot's position; otherwise the node's own. Coordinates pass through
  // int16, so only their low 16 bits survive, sign-extended.
  if (node->slotCount > 0 && node->slots != nullptr && slot >= 0 && slot < node->slotCount) {
    *outX = static_cast<int16_t>(node->slots[slot].x);
    *outY = static_cast<int16_t>(node->slots[slot].y);
  } else {
    *outX = static_cast<int16_t>(node->x);
    *outY = static_cast<int16_t>(node->y);
  }
  *outZ = static_cast<int16_t>(node->z);
}

// Returns the first link of the home node, other than itself, that is enabled, of a neighbour type
// and has a free slot. Records without slots never qualify.
int32_t CGameObject::FindFreeNeighbourNode() {
  const LevelRecord* home = RecordAt(homeNode);
  if (home == nullptr || home->links == nullptr) return -1;
  for (int32_t k = 0; k < home->linkCount; ++k) {
    const int32_t link = home->links[k];
    if (link == homeNode) continue;
    const LevelRecord* node = RecordAt(link);
    if (node == nullptr || (node->flags & kRecordDisabled) != 0 || !IsNeighbourType(node->type)) continue;
    if (HasFreeSlot(*node, nullptr)) return link;
  }
  return -1;
}

// A breadth-first search from `from` toward homeNode. It returns the first link taken out of
// `from` on a shortest route, or -1 when from is the home node, no route exists or the scratch
// buffers cannot be sized. Example: from A, linked to B, which links to home: B is queued with
// first step B, and B's link to home returns B. Home must itself be enabled and of a path type.
int32_t CGameObject::PathStep(int32_t from) {
  if (from < 0 || from == homeNode || world == nullptr) return -1;
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  CPathScratch* scratch = world->PathScratch();
  if (records == nullptr || scratch == nullptr || from >= count || homeNode < 0 || homeNode >= count)
    return -1;
  if (scratch->Reserve(count) != 0) return -1;
  PathQueueEntry* queue = scratch->queue;
  uint8_t* visited = scratch->visited;
  int32_t tail = 0;
  queue[tail++] = {from, 0, -1};
  visited[from] = 1;
  int32_t result = -1;
  // Each record is queued at most once, so tail never exceeds count, the size Reserve guaranteed.
  for (int32_t head = 0; head < tail && result < 0; ++head) {
    const PathQueueEntry entry = queue[head];
    const LevelRecord& record = records[entry.node];
    if (record.links == nullptr) continue;
    for (int32_t k = 0; k < record.linkCount; ++k) {
      const int32_t link = record.links[k];
      if (link < 0 || link >= count || visited[link] != 0) continue;
      const LevelRecord& next = records[link];
      if ((next.flags & kRecordDisabled) != 0 || !IsPathType(next.type)) continue;
      const int32_t first = entry.depth == 0 ? link : entry.firstStep;
      if (link == homeNode) {
        result = first;
        break;
      }
      visited[link] = 1;
      queue[tail++] = {link, entry.depth + 1, first};
    }
  }
  // Only the nodes that were queued carry a mark.
  for (int32_t i = 0; i < tail; ++i) visited[queue[i].node] = 0;
  return result;
}

// Clears the slot or record-wide claim only if this object, by its 16-bit list index, is the
// holder.
void CGameObject::ReleaseReservation() {
  LevelRecord* old = RecordAt(homeNode);
  if (old == nullptr) return;
  // Slot occupants and the record's propIndex store only 16 bits of the list index.
  const auto self = static_cast<uint16_t>(listIndex);
  if (slot >= 0) {
    if (old->slots == nullptr || slot >= old->slotCount) return;
    RecordSlot& s = old->slots[slot];
    if ((s.flags & kSlotOccupied) == 0 || s.occupant != self) return;
    s.flags = static_cast<uint16_t>(s.flags & ~kSlotOccupied);
    s.occupant = kNoOccupant;
  } else {
    if ((old->flags & kRecordOccupied) == 0 || static_cast<uint16_t>(old->propIndex) != self) return;
    old->flags &= ~kRecordOccupied;
    old->propIndex = static_cast<int16_t>(kNoOccupant);
  }
}

int32_t CGameObject::ReserveNode(int32_t node) {
  LevelRecord* record = RecordAt(node);
  if (record == nullptr) return -1;
  // A record without slots is claimed as a whole: the old claim is released, slot becomes -1 and
  // the return is -1. nextNode is left unchanged.
  if (record->slotCount <= 0 || record->slots == nullptr) {
    ReleaseReservation();
    record->flags |= kRecordOccupied;
    record->propIndex = static_cast<int16_t>(listIndex);
    slot = -1;
    homeNode = node;
    return -1;
  }
  int32_t free = -1;
  // With every slot taken, nothing changes and the current slot is returned.
  if (!HasFreeSlot(*record, &free)) return slot;
  // The release must happen before homeNode and slot change, since it reads them to find the old
  // claim.
  ReleaseReservation();
  nextNode = homeNode;
  homeNode = node;
  slot = free;
  record->slots[free].flags = static_cast<uint16_t>(record->slots[free].flags | kSlotOccupied);
  record->slots[free].occupant = static_cast<uint16_t>(listIndex);
  // nextNode becomes the first step on the route from the old home to the new one, or -1 when none
  // is found.
  nextNode = PathStep(nextNode);
  return free;
}

// Fixed-point rotation with 12 fractional bits; adding 2048 before the shift rounds to nearest.
void RotateVector2D(int32_t* v, int32_t angle) {
  const int32_t s = Sin(angle);
  const int32_t c = Cos(angle);
  const int32_t vx = v[0], vy = v[1];
  v[0] = (vx * c - vy * s + 2048) >> 12;
  v[1] = (vy * c + vx * s + 2048) >> 12;
}

void RotateScaleOffset(int32_t* outX, int32_t* outY, int32_t angle, int32_t dx, int32_t dy,
                       int32_t rootScale) {
  const int64_t s = Sin(angle);
  const int64_t c = Cos(angle);
  *outX = static_cast<int32_t>(((dx * c - dy * s) * rootScale / 32) >> 16);
  *outY = static_cast<int32_t>(((dy * c + dx * s) * rootScale / 32) >> 16);
}
