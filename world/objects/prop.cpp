/*
 * Implements the level's props: pickups, traps, platforms, breakables, ledges and other placed
 * pieces, each run as a small state machine keyed by its kind. Init places a prop, sizes its
 * collision box and registers it with the collision world. Update runs once per frame and branches
 * on the prop's state; idle props then branch again on their kind in UpdateIdle. The Test methods
 * answer the hero's environment probes in 16.16 coordinates, while x, y and z stay in level units,
 * with pos16 as their fixed-point copy. Save and Load write and read one record per prop, whose
 * layout depends on the active flag, dirty and the kind.
 */
#include "world/objects/prop.h"

#include "core/alloc.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "host/file.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "render/trail_mesh.h"
#include "world/collision/collision_world.h"
#include "world/collision/fixed_vector.h"
#include "world/objects/level_record.h"
#include "world/objects/object_ref.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop_kinds.h"

namespace {

// Fade taken off fadeLevel per frame in the fading state.
constexpr int32_t kFadeStep = 512;
// The hero's animations at the pull switch: struck by the hanging prop (his
// second struck blow's animation), and dropping off the hang.
constexpr int32_t kHeroAnimHangPropHit = 203;
constexpr int32_t kHeroAnimHangPropDrop = 204;
// Tolerances in 16.16.
constexpr int32_t kTwo = 2 * 65536;
// 16.16 values: 65536 is one whole unit, so 98304 is 1.5.
constexpr int32_t kPoleReach = 98304;       // 1.5
constexpr int32_t kHeavyRest = 0x4CCD;      // 0.3: a heavy prop this close to its floor stays
constexpr int32_t kTopDepth = 668468;       // 10.2
constexpr int32_t kStandProbeDrop = 31457;  // 0.48
constexpr int32_t kFreeMargin = 6553;       // 0.1
constexpr int32_t kPoleBottom = 117964;     // 1.8
constexpr int32_t kPoleTop = 0xA0000;       // 10.0
constexpr int32_t kBarShort = 144180;       // 2.2
constexpr int32_t kBarLong = 340788;        // 5.2
// Added below and above a timed floor's box along z only.
constexpr int32_t kStandBoxWiden = 90;      // level units
// A bomb also detonates once its fuse counter reaches this, so a fuse that starts at 0 or below
// still ends.
constexpr int32_t kBombLastFuse = -99;
// Frames a pickup takes to reach its collector; see UpdateToCollector.
constexpr int32_t kCollectSteps = 10;
// Height above a rider that a pickup heads for, in level units.
constexpr int32_t kRidingCollectRise = 150;
// Potions heal the maximum health divided by this, by size.
constexpr int32_t kPotionDivisor[5] = {50, 20, 5, 3, 1};
// Pool number passed to PropPoolIndex to find the projectiles a trigger plate reacts to.
constexpr int32_t kPropPoolHeavyProjectiles = 4;
constexpr int32_t kPlatePoolSize = 4;
constexpr int32_t kPlateReach = 100;

// Clamps a potion size into 0..4, the index range of kPotionDivisor and of the potion's mesh-part
// pairs.
int32_t ClampVariant(int32_t v) {
  return v < 0 ? 0 : v > 4 ? 4 : v;
}

// Kinds that stand on the ground when placed.
bool SnapsToGround(uint32_t kind) {
  switch (kind) {
    case PROP_CHEST:
    case PROP_HEAVY:
    case PROP_ORB:
    case PROP_FALLING_PIECE:
    case PROP_BREAKABLE:
    case PROP_BREAKABLE_WALL:
    case PROP_POTION:
    case PROP_TRIGGER_MARKER:
    case PROP_ONE_SHOT:
      return true;
    default:
      return false;
  }
}

// Kinds that get a CollisionBox allocated in Init.
bool HasBoxKind(uint32_t kind) {
  switch (kind) {
    case PROP_CHEST:
    case PROP_TIMED_TRAP:
    case PROP_MOVING_PLATFORM:
    case PROP_CRUSHER:
    case PROP_BOBBING_BOX:
    case PROP_ITEM_SOCKET:
    case PROP_STAND_AREA:
    case PROP_SINKING_PLATFORM:
    case PROP_HEAVY:
    case PROP_BLOCK:
    case PROP_TIMED_FLOOR:
    case PROP_BARRIER:
    case PROP_BREAKABLE:
    case PROP_BREAKABLE_WALL:
      return true;
    default:
      return false;
  }
}

// Kinds whose record keeps position and motion.
bool SavesMotion(uint32_t kind) {
  switch (kind) {
    case PROP_CHEST:
    case PROP_PLACEABLE:
    case PROP_HEAVY:
    case PROP_ORB:
    case PROP_FALLING_PIECE:
    case PROP_POTION:
    case PROP_BOMB:
      return true;
    default:
      return false;
  }
}

// Fills six surface codes: the first for codes[0], the other for codes[1..5]. Barriers and sinking
// platforms mark only the first as a ledge.
void SurfaceCodes(uint32_t kind, int32_t* codes) {
  int32_t first = kSurfacePlain, rest = kSurfacePlain;
  if (kind == PROP_TIMED_TRAP || kind == PROP_BOBBING_BOX) first = rest = kSurfaceLedge;
  if (kind == PROP_MOVING_PLATFORM) first = rest = kSurfacePlatform;
  if (kind == PROP_BARRIER || kind == PROP_SINKING_PLATFORM) first = kSurfaceLedge;
  if (kind == PROP_BLOCK) first = rest = kSurfaceBlock;
  codes[0] = first;
  for (int i = 1; i < 6; ++i) codes[i] = rest;
}

// a is laid out as minX, maxX, minY, maxY, minZ, maxZ. Touching faces count as overlap because
// every comparison is inclusive.
bool BoxesOverlap(const int32_t* a, const CollisionBox& b) {
  return a[0] <= b.maxX && a[1] >= b.minX && a[2] <= b.maxY && a[3] >= b.minY && a[4] <= b.maxZ &&
         a[5] >= b.minZ;
}

}  // namespace

// A full turn is 4096 heading units, so 90 degrees gives 90*4096/360 = 1024. The 64-bit product
// keeps large inputs from overflowing.
int32_t DegreesToHeading(int32_t degrees) {
  return static_cast<int32_t>(static_cast<int64_t>(degrees) * 4096 / 360);
}

// 100 level units make one 16.16 unit; for example, 150 becomes 150*65536/100 = 98304.
int32_t LevelToFixed(int32_t v) {
  return static_cast<int32_t>(static_cast<int64_t>(v) * 65536 / 100);
}

// Inverse of LevelToFixed, rounding down through the shift: 98304 returns 150, but 655 (one level
// unit converted) returns 0, so a round trip can lose a unit.
int32_t FixedToLevel(int32_t w) {
  return static_cast<int32_t>((static_cast<int64_t>(w) * 100) >> 16);
}

// The matrix is reset first, then translated to the object and turned about z by its heading.
void BuildObjectMatrix(const CGameObject* object, Mat34* matrix) {
  *matrix = Mat34{};
  MatMakeTranslation(*matrix, object->X(), object->Y(), object->Z());
  MatRotateZ(*matrix, object->Heading());
}

CProp::CProp(CObjectWorld* w) : CGameObject(w) {}

// The box is taken out of the collision world before its memory is freed, so the world does not
// hold a freed box.
CProp::~CProp() {
  RemoveCollisionBox();
  GameFree(box);
  box = nullptr;
}

void CProp::SyncPos16() {
  pos16[0] = LevelToFixed(x);
  pos16[1] = LevelToFixed(y);
  pos16[2] = LevelToFixed(z);
}

void CProp::SyncFromPos16() {
  x = FixedToLevel(pos16[0]);
  y = FixedToLevel(pos16[1]);
  z = FixedToLevel(pos16[2]);
}

// Only the state and the active flag change here; the collision box stays registered.
void CProp::Deactivate() {
  // Taken out of play in the air (by a script): the flight ends here.
  NoteFlightEnd("cut");
  state = PROP_IDLE;
  flags &= ~kObjectActive;
}

int CProp::Init(int32_t px, int32_t py, int32_t pz, int32_t modelId, int32_t p1, int32_t p2, int32_t kindLow,
                int32_t kindHigh, int32_t script, int32_t parameter) {
  // The low 16 bits come from kindLow and the high bits from kindHigh; for example, kindLow
  // 0x12345 keeps only 0x2345.
  kind = (static_cast<uint32_t>(kindLow) & 0xFFFF) | static_cast<uint32_t>(kindHigh) << 16;
  x = px;
  y = py;
  z = pz;
  variant = p1;
  param2 = p2;
  scriptIndex = script;
  owner = nullptr;
  state = PROP_IDLE;
  param = parameter;
  if (modelId > 0) SetModel(modelId);
  if (SnapsToGround(kind)) SnapToGround();

  // The box is allocated only once, so re-running Init on the same prop reuses it.
  if (HasBoxKind(kind) && box == nullptr) {
    box = static_cast<CollisionBox*>(GameAlloc(sizeof(CollisionBox)));
  }
  if (HasBoxKind(kind) && box != nullptr) {
    // With an animated first part, the local box comes from the animation's bounds for clip 0.
    // Otherwise it is widened to cover every mesh part's box, starting from whatever localBox
    // already holds.
    if (MeshPartCount() > 0 && MeshParts()[0] != nullptr && MeshParts()[0]->anim != nullptr &&
        anim != nullptr) {
      int32_t min[3], max[3];
      anim->GetBounds(0, min, max);
      for (int i = 0; i < 3; ++i) {
        localBox[2 * i] = min[i];
        localBox[2 * i + 1] = max[i];
      }
    } else {
      for (int32_t i = 0; i < MeshPartCount(); ++i) {
        const CMeshInstance* part = MeshParts()[i];
        if (part == nullptr) continue;
        for (int a = 0; a < 3; ++a) {
          if (part->box[a] < localBox[2 * a]) localBox[2 * a] = part->box[a];
          if (part->box[3 + a] > localBox[2 * a + 1]) localBox[2 * a + 1] = part->box[3 + a];
        }
      }
    }
    // Nothing measured (no parts): the box is the prop's point.
    for (int a = 0; a < 3; ++a) {
      if (localBox[2 * a] > localBox[2 * a + 1]) localBox[2 * a] = localBox[2 * a + 1] = 0;
    }
    SurfaceCodes(kind, box->codes);
    // Stand areas and timed floors only get their box filled in and are never added to the
    // collision world here. TestStandBox reads the box directly, and a timed floor's box is
    // widened by 90 level units below and above.
    if (kind == PROP_STAND_AREA || kind == PROP_TIMED_FLOOR) {
      const int32_t widen = kind == PROP_TIMED_FLOOR ? kStandBoxWiden : 0;
      box->minX = LevelToFixed(x + localBox[0]);
      box->maxX = LevelToFixed(x + localBox[1]);
      box->minY = LevelToFixed(y + localBox[2]);
      box->maxY = LevelToFixed(y + localBox[3]);
      box->minZ = LevelToFixed(z + localBox[4] - widen);
      box->maxZ = LevelToFixed(z + localBox[5] + widen);
    } else {
      UpdateCollisionBox();
      AddCollisionBox();
    }
  }
  propScale = 256;
  // Poles and hang bars get a z band used by TestPole and TestHangBar. A pole spans 1.8 to 10.0
  // above its base; a hang bar hangs below its z by 2.2 when param is set, otherwise 5.2.
  const int32_t z16 = LevelToFixed(z);
  if (kind == PROP_HAZARD_POLE) {
    bottomZ = z16 + kPoleBottom;
    topZ = z16 + kPoleTop;
  } else if (kind == PROP_HANG_BAR) {
    topZ = z16;
    bottomZ = z16 - (param != 0 ? kBarShort : kBarLong);
  }
  // Cleared last because SetModel, SnapToGround and the box calls above can set it. Save writes
  // the full record only for dirty props.
  dirty = 0;
  drifting = 0;
  return 0;
}

void CProp::SetHeadingDegrees(int32_t degrees) {
  heading = DegreesToHeading(degrees);
}

void CProp::SetPosition(int32_t px, int32_t py, int32_t pz) {
  x = px;
  y = py;
  z = pz;
  SyncPos16();
  dirty = 1;
}

// Moves only the y extent of the box; the collision world is not told, unlike in
// UpdateCollisionBox.
void CProp::CarryBoxAlongY() {
  box->minY = LevelToFixed(y + localBox[2]);
  box->maxY = LevelToFixed(y + localBox[3]);
}

// Rebuilds the world-space box from position plus localBox, in 16.16, and pushes it to the
// collision world only while it is registered.
void CProp::UpdateCollisionBox() {
  dirty = 1;
  if (box == nullptr) return;
  box->minX = LevelToFixed(x + localBox[0]);
  box->maxX = LevelToFixed(x + localBox[1]);
  box->minY = LevelToFixed(y + localBox[2]);
  box->maxY = LevelToFixed(y + localBox[3]);
  box->minZ = LevelToFixed(z + localBox[4]);
  box->maxZ = LevelToFixed(z + localBox[5]);
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (boxRegistered != 0 && collision != nullptr) collision->UpdateBox(box);
}

// Does nothing without a box or a collision world, or when the box is already registered, so
// repeated calls are harmless.
void CProp::AddCollisionBox() {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (box == nullptr || boxRegistered != 0 || collision == nullptr) return;
  collision->AddBox(box);
  boxRegistered = 1;
  dirty = 1;
}

void CProp::RemoveCollisionBox() {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (box == nullptr || boxRegistered == 0 || collision == nullptr) return;
  collision->RemoveBox(box);
  boxRegistered = 0;
  dirty = 1;
}

// Hide and Show toggle once each, guarded by hidden; Show restores the active flag and the box.
void CProp::Hide() {
  if (hidden != 0) return;
  flags &= ~kObjectActive;
  dirty = 1;
  RemoveCollisionBox();
  hidden = 1;
}

void CProp::Show() {
  if (hidden == 0) return;
  flags |= kObjectActive;
  dirty = 1;
  AddCollisionBox();
  hidden = 0;
}

// Restores the first animation looping and shows the prop again, for reuse as if newly placed.
void CProp::ReturnAsNew() {
  state = PROP_IDLE;
  SetAnimation(kFirstAnimation, kLoopFlags);
  Show();
  flags |= kObjectActive;
  dirty = 1;
}

void CProp::ReturnUnbroken() {
  state = PROP_IDLE;
  flags = (flags & ~kObjectBroken) | kObjectActive;
}

// Only ledge-like kinds with param 0 can be grabbed.
int CProp::IsGrabbable() const {
  const bool ledgeKind =
      kind == PROP_LEDGE || kind == PROP_TIMED_TRAP || kind == PROP_TRIGGERED || kind == PROP_DEVICE;
  return ledgeKind && param == 0 ? 1 : 0;
}

int CProp::IsFreePole() const {
  return kind == PROP_HAZARD_POLE && param == 0 ? 1 : 0;
}

// --- environment tests ------------------------------------------------------

int CProp::TestLedge(const int32_t* p) {
  if (!(kind == PROP_LEDGE || kind == PROP_TIMED_TRAP || kind == PROP_TRIGGERED || kind == PROP_DEVICE))
    return 0;
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  const int32_t facing = hero != nullptr ? hero->BodyHeading() : 0;
  // Rounds the hero's body heading to the nearest quarter turn: a facing of 1024 gives (1536 >>
  // 10) & 3 = 1. At quarters 1 and 3 the tolerance is tight (1.0) in x and loose (2.0) in y; at 0
  // and 2 it is the other way round.
  const int32_t q = ((facing + 512) >> 10) & 3;
  const int32_t px = LevelToFixed(x), py = LevelToFixed(y), pz = LevelToFixed(z);
  // The hand height must be within 1.0 of the ledge's z whatever the facing.
  if (!Within(p[2], pz, kFixedOne)) return 0;
  if (q == 1 || q == 3) return Within(p[0], px, kFixedOne) && Within(p[1], py, kTwo) ? 1 : 0;
  return Within(p[1], py, kFixedOne) && Within(p[0], px, kTwo) ? 1 : 0;
}

int CProp::TestPole(const int32_t* p) {
  // Socket and pole props both use the pole test. A hidden one never matches, and the z band comes
  // from Init.
  if (!(kind == PROP_HAZARD_POLE || kind == PROP_ITEM_SOCKET) || hidden != 0) return 0;
  return Within(p[0], LevelToFixed(x), kPoleReach) && Within(p[1], LevelToFixed(y), kPoleReach) &&
                 bottomZ < p[2] && p[2] < topZ
             ? 1
             : 0;
}

int CProp::TestStandBox(const int32_t* p) {
  if (kind != PROP_TIMED_FLOOR || box == nullptr || (flags & kObjectActive) == 0) return 0;
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  if (hero == nullptr) return 0;
  int32_t bounds[6];
  // The hero's box is built 0.48 below the probe point, so a foot just over the floor's box still
  // counts as standing on it.
  hero->BoxAt(FixedVec3{p[0], p[1], p[2] - kStandProbeDrop}, bounds);
  return BoxesOverlap(bounds, *box) ? 1 : 0;
}

int CProp::TestHangBar(const int32_t* p) {
  if (kind != PROP_HANG_BAR) return 0;
  return Within(p[0], LevelToFixed(x), kTwo) && Within(p[1], LevelToFixed(y), kTwo) && bottomZ < p[2] &&
                 p[2] < topZ
             ? 1
             : 0;
}

int CProp::TestHandle(const int32_t* p) {
  if (kind != PROP_HANDLE || anim == nullptr) return 0;
  Mat34 node;
  // A nonzero result from the marker lookup means no marker, so there is no handle to reach.
  if (anim->GetMarkerMatrix(&node, 0, 8, 8) != 0) return 0;
  // Elements 9 to 11 of the marker matrix give the handle's offset. It is divided by 256, turned
  // by the prop's heading, then converted like a level position, and each axis must be within 1.0
  // of the probe.
  int32_t handle[2] = {node.m[9] / 256, node.m[10] / 256};
  const int32_t hz = node.m[11] / 256;
  RotateVector2D(handle, heading);
  return Within(p[0], LevelToFixed(handle[0]), kFixedOne) &&
                 Within(p[1], LevelToFixed(handle[1]), kFixedOne) && Within(p[2], LevelToFixed(hz), kFixedOne)
             ? 1
             : 0;
}

int CProp::TestTop(const int32_t* p) {
  if (kind != PROP_TOP_PLATFORM) return 0;
  // The probe must be within 1.0 horizontally and inside a slab from 10.2 below the prop's z up to
  // that z.
  const int32_t z16 = LevelToFixed(z);
  return Within(p[0], LevelToFixed(x), kFixedOne) && Within(p[1], LevelToFixed(y), kFixedOne) &&
                 z16 - kTopDepth < p[2] && p[2] < z16
             ? 1
             : 0;
}

void CProp::Activate() {}

int CProp::IsPositionFree(const int32_t* point) {
  int32_t bounds[6];
  if (box != nullptr) {
    for (int a = 0; a < 3; ++a) {
      // The prop's own box is shrunk to two thirds around the point: localBox -60..60 gives
      // -40..40 level units, about ±26214 in 16.16. A prop without a box uses a 0.1 cube instead.
      bounds[2 * a] = point[a] + LevelToFixed(localBox[2 * a] * 2 / 3);
      bounds[2 * a + 1] = point[a] + LevelToFixed(localBox[2 * a + 1] * 2 / 3);
    }
  } else {
    for (int a = 0; a < 3; ++a) {
      bounds[2 * a] = point[a] - kFreeMargin;
      bounds[2 * a + 1] = point[a] + kFreeMargin;
    }
  }
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  // With no collision world every position counts as free.
  if (collision == nullptr) return 1;
  return collision->TestBox(bounds) == 0 ? 1 : 0;
}

// Returns the first armed, unsprung floor trap whose z is within 61 of the prop's z and whose
// level record zone contains the prop's x and y. Traps with a record index outside the record
// table are skipped.
CFloorTrapTarget* CProp::FindArmedTrapBelow() {
  if (world == nullptr) return nullptr;
  int32_t recordCount = 0;
  LevelRecord* records = world->Records(&recordCount);
  const int32_t traps = world->FloorTrapCount();
  for (int32_t i = 0; i < traps; ++i) {
    CFloorTrapTarget* trap = world->FloorTrapAt(i);
    if (trap == nullptr || !trap->IsArmed() || trap->IsSprung()) continue;
    if (!Within(trap->TrapZ(), z, 61)) continue;
    const int32_t record = trap->TrapRecord();
    if (records == nullptr || record < 0 || record >= recordCount) continue;
    if (world->IsInZone(&records[record], x, y, 0) != 0) return trap;
  }
  return nullptr;
}

// --- render -----------------------------------------------------------------

void CProp::Render(CRasterizer* renderer) {
  // Trigger markers draw their record's nodes instead of a mesh, with a fade taken from the byte
  // above fadeLevel's low byte.
  if (kind == PROP_TRIGGER_MARKER) {
    const int32_t position[3] = {x, y, z};
    if (world != nullptr) world->DrawMarkerNodes(position, (fadeLevel >> 8) & 0xFF);
    return;
  }
  if (MeshPartCount() <= 0 || MeshParts() == nullptr || renderer == nullptr) return;
  // Five fade bits become an inverted 0..31 value placed from bit 12: fadeLevel 0x1000 gives (0x10
  // & 31) = 16, so 31 - 16 = 15, times 4096.
  const uint32_t drawFlags = static_cast<uint32_t>(31 - ((fadeLevel >> 8) & 31)) * 4096 | kDrawCullBack;
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, heading);
  if (kind == PROP_ARROW) {
    // Arrows pitch to follow their flight: the horizontal speed is the square root of (vx² + vy²)
    // >> 16, and the pitch is 1024 minus the angle it makes with vz, wrapped into 0..4095.
    const int64_t horizontal = FixedSqrt(
        (static_cast<int64_t>(velocity[0]) * velocity[0] + static_cast<int64_t>(velocity[1]) * velocity[1]) >>
        16);
    int32_t pitch = 1024 - Atan2(static_cast<int32_t>(horizontal), velocity[2]);
    if (pitch < 0) pitch += 4096;
    MatRotateX(*top, pitch);
  }
  MatScale(*top, propScale, propScale, propScale);
  int32_t first = 0, last = MeshPartCount() - 1;
  // Each potion size owns two mesh parts: size 2 draws parts 4 and 5. Stones and breakables draw
  // part 0 when whole and parts 1 onward when broken; bobbing boxes skip part 0.
  if (kind == PROP_POTION) {
    const int32_t size = ClampVariant(variant);
    first = 2 * size;
    last = 2 * size + 1;
  } else if (kind == PROP_STONE || kind == PROP_BREAKABLE_WALL || kind == PROP_BREAKABLE) {
    if (broken == 0) {
      last = 0;
    } else {
      first = 1;
    }
  } else if (kind == PROP_BOBBING_BOX) {
    first = 1;
  }
  // Keeps the part range inside the mesh, for example when a potion model has fewer than ten
  // parts.
  if (last > MeshPartCount() - 1) last = MeshPartCount() - 1;
  for (int32_t i = first; i <= last; ++i) {
    CMeshInstance* part = MeshParts()[i];
    if (part == nullptr) continue;
    part->scale = static_cast<int16_t>(propScale);
    part->Render(renderer, drawFlags, 1, 0);
  }
  renderer->matrices.Pop();
}

void CProp::DebugRender(CRasterizer* renderer) {
  CGameObject::DebugRender(renderer);
  if (renderer == nullptr || anim == nullptr) return;
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, heading);
  MatScale(*top, propScale, propScale, propScale);
  int32_t min[3], max[3];
  anim->GetBounds(0, min, max);
  DrawDebugBox(renderer, min[0], min[1], min[2], max[0], max[1], max[2]);
  renderer->matrices.Pop();
}

// --- breaking ---------------------------------------------------------------

void CProp::Break() {
  dirty = 1;
  // A breakable wall with variant -1 only vanishes and runs its script: it gets no breaking state,
  // no animation and no drop. A breakable also asks the pickup manager for a drop at its position.
  if (kind == PROP_BREAKABLE || kind == PROP_BREAKABLE_WALL) {
    if (kind == PROP_BREAKABLE_WALL && variant == -1) {
      flags &= ~kObjectActive;
      if (scriptIndex != -1 && world != nullptr) world->RunScript(scriptIndex, -1, 0);
      return;
    }
    if (kind == PROP_BREAKABLE && world != nullptr && world->Pickups() != nullptr) {
      const int32_t position[3] = {x, y, z};
      world->Pickups()->SpawnDrop(position, 0);
    }
    broken = 1;
    SetAnimation(kFirstAnimation, kOnceFlags);
  }
  state = PROP_BREAKING;
  flags |= kObjectBroken;
  // Broken props stop blocking; the script runs after the state change.
  RemoveCollisionBox();
  if (scriptIndex != -1 && world != nullptr) world->RunScript(scriptIndex, -1, 0);
}

// --- the update machine -----------------------------------------------------

void CProp::CarryOffset(int32_t turn, int32_t* out) {
  // The carry point is scaled down by 16 and turned by turn for x and y. Its z is scaled by 4096
  // >> 16 on top of that, so c[2] = 65536 becomes 256.
  int32_t c[3] = {};
  if (world != nullptr) world->CarryPoint(c);
  const int64_t s = Sin(turn), k = Cos(turn);
  const int64_t cx = c[0] >> 4, cy = c[1] >> 4, cz = c[2] >> 4;
  out[0] = static_cast<int32_t>((k * cx - s * cy) >> 16);
  out[1] = static_cast<int32_t>((s * cx + k * cy) >> 16);
  out[2] = static_cast<int32_t>((4096 * cz) >> 16);
}

void CProp::StepDrift() {
  // Drift is held while the world holds a message, and pos16 follows the new level position.
  if (drifting != 0 && (world == nullptr || !world->IsMessageHolding())) {
    x += drift[0];
    y += drift[1];
    z += drift[2];
    SyncPos16();
  }
}

int CProp::Update() {
  StepDrift();
  // A flight that a script or a save cut short ends there; the next one is
  // named anew.
  if (state != PROP_FLYING && state != PROP_FLYING_2 && state != PROP_RELEASED) NoteFlightEnd("cut");
  switch (state) {
    case PROP_IDLE:
      UpdateIdle();
      break;
    case PROP_BREAKING:
      // Falling pieces advance their break animation only on even frames, at half speed.
      if (kind == PROP_FALLING_PIECE && world != nullptr && (world->FrameCounter() & 1) != 0) break;
      // When the break animation ends the prop fades out. One-shot props and falling pieces leave
      // play at once instead.
      if (AdvanceAnimation(1, 0) != 0) {
        state = PROP_FADING;
        if (kind == PROP_ONE_SHOT || kind == PROP_FALLING_PIECE) Deactivate();
      }
      break;
    case PROP_ANIMATING_OUT:
      dirty = 1;
      if (AdvanceAnimation(1, 0) != 0) Deactivate();
      break;
    case PROP_FADING:
      dirty = 1;
      if (fadeLevel > 0) fadeLevel = static_cast<int16_t>(fadeLevel - kFadeStep);
      // Once fully faded the prop leaves play with its fade reset, ready to be reused.
      if (fadeLevel <= 0) {
        Deactivate();
        fadeLevel = kFadeOpaque;
        fadeSpeed = 0;
      }
      break;
    case PROP_FLYING:
    case PROP_FLYING_2:
      dirty = 1;
      NoteFlight();
      // Flight is split three ways: chests and heavy props fall, kinds with the throwable bit
      // follow the thrown path, and everything else flies as a projectile.
      if (kind == PROP_CHEST || kind == PROP_HEAVY) {
        UpdateHeavyFall();
      } else if ((kind & PROP_THROWABLE_BIT) != 0) {
        UpdateThrown();
      } else {
        UpdateProjectile();
      }
      break;
    case PROP_PUT_DOWN:
      dirty = 1;
      // Put down over no floor, a piece that can fall falls on instead of
      // standing in the air.
      if ((kind == PROP_CHEST || kind == PROP_HEAVY || (kind & PROP_THROWABLE_BIT) != 0) &&
          !HasFloorBelow()) {
        velocity[0] = velocity[1] = velocity[2] = 0;
        state = PROP_FLYING;
        break;
      }
      // On firm floor the piece stands, its box is refreshed and re-registered, and it idles.
      SnapToGround();
      if (box != nullptr) {
        UpdateCollisionBox();
        AddCollisionBox();
      }
      state = PROP_IDLE;
      break;
    case PROP_RELEASED:
      dirty = 1;
      state = PROP_FLYING;
      break;
    case PROP_TO_COLLECTOR:
      UpdateToCollector();
      break;
    case PROP_WAITING:
      // counter holds a due time on the game clock here. The signed difference keeps the test
      // working across a clock wrap as long as the two values are less than half the range apart.
      if (world != nullptr && static_cast<int32_t>(world->GameClock() - static_cast<uint32_t>(counter)) > 0) {
        state = PROP_TO_COLLECTOR;
        fadeLevel = kFadeOpaque;
        counter = kCollectSteps;
      }
      break;
    case PROP_SPILLING:
      if (counter > 0) {
        // Spilled pickups move in 16.16 for counter frames, then head for the collector. The level
        // position is then taken from pos16 and pos16 is rebuilt from it, so both stay whole level
        // units.
        for (int a = 0; a < 3; ++a) pos16[a] += velocity[a];
        --counter;
      } else {
        counter = kCollectSteps;
        state = PROP_TO_COLLECTOR;
      }
      SyncFromPos16();
      SyncPos16();
      dirty = 1;
      break;
    case PROP_PATH_MOVING:
      if (AdvanceAnimation(1, 0) != 0) SetAnimation(kFirstAnimation, kLoopFlags);
      break;
    default:
      break;
  }
  // The trail gets one point per frame in every state.
  if (trail != nullptr) trail->AddPoint(x, y, z);
  return 0;
}

void CProp::UpdateToCollector() {
  CGameObject* collector = world != nullptr ? world->ControlledCharacter() : nullptr;
  int32_t target[3] = {x, y, z};
  if (collector != nullptr) {
    int32_t offset[3] = {0, 0, kRidingCollectRise};
    // On foot the target is the collector's carry point turned by its heading; while riding it is
    // a fixed 150 above the rider.
    if (!world->IsRiding()) CarryOffset(collector->Heading(), offset);
    target[0] = collector->X() + offset[0];
    target[1] = collector->Y() + offset[1];
    target[2] = collector->Z() + offset[2];
  }
  // Each step covers 1/counter of the remaining gap, so with counter starting at 10 a 900-unit gap
  // closes by 100 on the first step. At counter 1 it closes completely, and the next call, at
  // counter 0, collects.
  --counter;
  if (counter != 0) {
    x += (target[0] - x) / counter;
    y += (target[1] - y) / counter;
    z += (target[2] - z) / counter;
    SyncPos16();
    if (counter == 3 && world != nullptr) world->PlaySound(kSoundPickupNear);
    return;
  }
  Collect();
}

void CProp::Collect() {
  // The run log names each pickup as it reaches its collector: pickups that
  // arrive together share one near sound.
  host::RunLog("pickup %u", kind);
  if (kind == PROP_ORB) {
    CProfile* profile = world != nullptr ? world->Profile() : nullptr;
    if (profile != nullptr) {
      profile->collected = static_cast<uint16_t>(profile->collected + 1);
      profile->levelCounter = static_cast<uint16_t>(profile->levelCounter + 1);
    }
  } else if (kind == PROP_POTION) {
    CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
    if (hero != nullptr && !hero->IsDead() && hero->Health() > 0) {
      // A potion heals the hero's maximum health divided by its size's divisor: maximum 1000 at
      // size 1 heals 1000/20 = 50, and size 4 heals the full maximum. Dead or zero-health heroes
      // get nothing.
      hero->AddHealth(hero->MaxHealth() / kPotionDivisor[ClampVariant(variant)]);
    }
  }
  Deactivate();
}

void CProp::UpdateIdle() {
  switch (kind) {
    case PROP_CHEST:
    case PROP_HEAVY: {
      AdvanceAnimation(1, 0);
      SyncPos16();
      // The box is taken out before the floor probe. It goes back only if the floor is within 0.3
      // of the prop; otherwise the prop starts falling from rest without its box.
      RemoveCollisionBox();
      const int32_t floor =
          world != nullptr ? world->GetFloorHeight(pos16[0], pos16[1], pos16[2] + kFixedOne) : 0;
      if (Within(floor, LevelToFixed(z), kHeavyRest)) {
        AddCollisionBox();
        return;
      }
      velocity[0] = velocity[1] = velocity[2] = 0;
      state = PROP_FLYING;
      return;
    }
    case PROP_PULL_SWITCH: {
      // countdown falls every frame. With param 0 the hero can be struck at most once per 60
      // frames, and only while moving along the ceiling within reach, 50 level units when param is
      // set and 100 otherwise.
      --countdown;
      CGameObject* heroObject = world != nullptr ? world->ObjectAt(LIST_HERO, 0) : nullptr;
      CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
      if (heroObject == nullptr || hero == nullptr) return;
      const int32_t reach = param != 0 ? 50 : 100;
      if (!Within(heroObject->X(), x, reach + 1) || !Within(heroObject->Y(), y, reach + 1) ||
          !Within(heroObject->Z(), z, reach + 1) || hero->State() != kHeroCeilingMove) {
        return;
      }
      if (param == 0) {
        if (countdown >= 0) return;
        countdown = 60;
        hero->PlayAnimation(kHeroAnimHangPropHit, kLoopFlags);
        hero->SetState(kHeroHangPropHit);
      } else {
        hero->PlayAnimation(kHeroAnimHangPropDrop, kLoopFlags);
        hero->SetState(kHeroHangPropDrop);
        hero->StopMotion();
      }
      if (!world->IsSoundPlaying(kSoundPullSwitch)) world->PlaySound(kSoundPullSwitch);
      return;
    }
    case PROP_ORB:
    case PROP_POTION: {
      // Loops the idle animation from its start, then looks for a collector. The riding search
      // passes 400 where the foot search passes 200, and on foot the lady's list is searched when
      // she is the controlled character.
      if (AdvanceAnimation(1, 0) != 0) {
        SetAnimation(kFirstAnimation, kLoopFlags);
        if (anim != nullptr) anim->SetTime(0);
      }
      if (world == nullptr) return;
      CGameObject* found = nullptr;
      if (world->IsRiding()) {
        found = FindNearestFromSelf(LIST_RIDER, kFilterAll, 200, kNoCone, 400, 0);
      } else {
        CGameObject* controlled = world->ControlledCharacter();
        const int32_t list =
            controlled != nullptr && controlled->ListId() == LIST_LADY ? LIST_LADY : LIST_HERO;
        found = FindNearestFromSelf(list, kFilterAll, 200, kNoCone, 200, 0);
      }
      if (found != nullptr) {
        state = PROP_TO_COLLECTOR;
        counter = kCollectSteps;
      }
      return;
    }
    case PROP_HELD:
    case PROP_HELD_2: {
      // A held prop follows the hero's carry point until its animation ends.
      CGameObject* hero = world != nullptr ? world->ObjectAt(LIST_HERO, 0) : nullptr;
      if (hero != nullptr) {
        int32_t offset[3];
        CarryOffset(hero->Heading(), offset);
        x = hero->X() + offset[0];
        y = hero->Y() + offset[1];
        z = hero->Z() + offset[2];
      }
      if (AdvanceAnimation(1, 0) != 0) Deactivate();
      return;
    }
    case PROP_TRIGGER_PLATE: {
      if (world == nullptr) return;
      // Scans the four props from the heavy-projectile pool start; a negative start means no pool
      // and no scan. The first active one within reach fires the script, and the plate then ends
      // in the breaking state.
      const int32_t first = world->PropPoolIndex(kPropPoolHeavyProjectiles);
      for (int32_t i = first; first >= 0 && i < first + kPlatePoolSize; ++i) {
        CGameObject* shot = world->ObjectAt(LIST_PROPS, i);
        if (shot == nullptr || (shot->Flags() & kObjectActive) == 0) continue;
        if (!Within(shot->X(), x, kPlateReach + 1) || !Within(shot->Y(), y, kPlateReach + 1) ||
            !Within(shot->Z(), z, kPlateReach + 1)) {
          continue;
        }
        if (scriptIndex != -1) world->RunScript(scriptIndex, -1, 0);
        Deactivate();
        state = PROP_BREAKING;
        return;
      }
      return;
    }
    case PROP_BREAKABLE: {
      CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
      if (hero == nullptr) return;
      // The breakable's own box height is passed as the search height. It breaks only when the
      // hero is near and standing, running, sprinting or falling.
      const int32_t height = localBox[5] - localBox[4];
      if (FindNearestFromSelf(LIST_HERO, kFilterAll, 47, kNoCone, height, 0) == nullptr) return;
      const int32_t s = hero->State();
      if (s == kHeroStand || s == kHeroRun || s == kHeroSprint || s == kHeroFall) Break();
      return;
    }
    case PROP_BOMB:
      --counter;
      // Detonates when the fuse reaches 0 or falls to -99, so a bomb started at 0 first counts
      // down to -99, 99 frames later.
      if (counter == 0 || counter <= kBombLastFuse) {
        if (world != nullptr) world->DetonateProjectile(this);
        dirty = 1;
        Deactivate();
      }
      return;
    case PROP_TRIGGER_MARKER: {
      // Bit 0 of flags stops the marker from firing.
      if ((flags & 1) != 0 || world == nullptr) return;
      int32_t recordCount = 0;
      LevelRecord* records = world->Records(&recordCount);
      CGameObject* hero = world->ObjectAt(LIST_HERO, 0);
      if (hero == nullptr || records == nullptr || recordIndex < 0 || recordIndex >= recordCount) return;
      const LevelRecord& record = records[recordIndex];
      // params[2] is a rise that may be negative: record z 500 with rise -200 gives a band from
      // 300 to 500. The hero must be inside the band and the record's zone, and the script gets
      // the record index.
      const int32_t rise = record.paramCount > 2 && record.params != nullptr ? record.params[2] : 0;
      const int32_t bottom = rise < 0 ? record.z + rise : record.z;
      const int32_t topZ2 = rise < 0 ? record.z : record.z + rise;
      if (hero->Z() < bottom || hero->Z() > topZ2 || hero->Z() + 180 <= bottom) return;
      if (world->IsInZone(&record, hero->X(), hero->Y(), 0) == 0) return;
      state = PROP_FADING;
      if (scriptIndex != -1) world->RunScript(scriptIndex, recordIndex, 0);
      return;
    }
    default:
      return;
  }
}

// --- the saved record -------------------------------------------------------

void CProp::Save(CMemStream* stream) {
  // Inactive props drop their box before saving and write only hidden and flags. Active ones add
  // state, counter, owner and dirty, and only dirty ones write the rest.
  if ((flags & kObjectActive) == 0) RemoveCollisionBox();
  stream->WriteU8(hidden);
  stream->WriteU32(flags);
  if ((flags & kObjectActive) == 0) return;
  stream->WriteU8(static_cast<uint8_t>(state));
  stream->WriteU32(static_cast<uint32_t>(counter));
  WriteObjectRef(stream, owner);
  stream->WriteU8(dirty);
  if (dirty == 0) return;
  stream->WriteU32(static_cast<uint32_t>(counter));
  stream->WriteU32(static_cast<uint32_t>(propScale));
  if ((kind & PROP_POTION) != 0) stream->WriteU8(static_cast<uint8_t>(variant));
  // The motion block is 13 words: pos16, velocity and gravity (three each), then x, y, z and
  // heading. Load reads it in this order.
  if (SavesMotion(kind)) {
    for (int32_t v : pos16) stream->WriteU32(static_cast<uint32_t>(v));
    for (int32_t v : velocity) stream->WriteU32(static_cast<uint32_t>(v));
    for (int32_t v : gravity) stream->WriteU32(static_cast<uint32_t>(v));
    stream->WriteU32(static_cast<uint32_t>(x));
    stream->WriteU32(static_cast<uint32_t>(y));
    stream->WriteU32(static_cast<uint32_t>(z));
    stream->WriteU32(static_cast<uint32_t>(heading));
  }
  if (kind == PROP_CHEST) stream->WriteU8(static_cast<uint8_t>(state));
  if (box != nullptr) stream->WriteU8(boxRegistered);
}

int CProp::Load(CMemStream* stream) {
  // Everything is read first and taken only when the whole record is sound.
  const uint8_t newHidden = stream->ReadU8();
  const uint32_t newFlags = stream->ReadU32();
  bool sound = newHidden <= 1;
  const bool active = (newFlags & kObjectActive) != 0;
  int32_t newState = state, newCounter = counter, newScale = propScale, newVariant = variant;
  uint8_t newDirty = dirty, newRegistered = boxRegistered;
  CGameObject* newOwner = owner;
  int32_t motion[13] = {};
  bool hasMotion = false;
  if (active) {
    newState = stream->ReadU8();
    newCounter = static_cast<int32_t>(stream->ReadU32());
    newOwner = ReadObjectRef(stream, world);
    newDirty = stream->ReadU8();
    sound = sound && newState <= PROP_CHEST_OPENED && newDirty <= 1;
    if (newDirty != 0) {
      newCounter = static_cast<int32_t>(stream->ReadU32());
      newScale = static_cast<int32_t>(stream->ReadU32());
      if ((kind & PROP_POTION) != 0) newVariant = stream->ReadU8();
      if (SavesMotion(kind)) {
        hasMotion = true;
        for (int32_t& v : motion) v = static_cast<int32_t>(stream->ReadU32());
      }
      if (kind == PROP_CHEST) {
        newState = stream->ReadU8();
        sound = sound && newState <= PROP_CHEST_OPENED;
      }
      if (box != nullptr) {
        newRegistered = stream->ReadU8();
        sound = sound && newRegistered <= 1;
      }
    }
  }
  // A position past capacity means the reads ran beyond the saved data.
  if (stream->position > stream->capacity || !sound) return 0;

  hidden = newHidden;
  flags = newFlags;
  if (!active) {
    // A prop out of play stands in nobody's way.
    RemoveCollisionBox();
    return 1;
  }
  state = newState;
  counter = newCounter;
  owner = newOwner;
  dirty = newDirty;
  if (dirty == 0) return 1;
  propScale = newScale;
  variant = newVariant;
  if (hasMotion) {
    for (int a = 0; a < 3; ++a) {
      pos16[a] = motion[a];
      velocity[a] = motion[3 + a];
      gravity[a] = motion[6 + a];
    }
    x = motion[9];
    y = motion[10];
    z = motion[11];
    heading = motion[12];
  }
  // A chest loaded open is reported to the world so it counts as opened again.
  if (kind == PROP_CHEST && state == PROP_CHEST_OPENED && world != nullptr)
    world->NoteChestOpened(chestIndex);
  if (box != nullptr) {
    // The box is added or removed to match the saved registration, and a registered box is rebuilt
    // from the loaded position. dirty is restored afterward because these calls set it.
    if (newRegistered != boxRegistered) {
      if (newRegistered == 0) {
        RemoveCollisionBox();
      } else {
        AddCollisionBox();
        UpdateCollisionBox();
      }
    } else if (boxRegistered != 0) {
      UpdateCollisionBox();
    }
    dirty = newDirty;
  }
  return 1;
}
