/*
 * Runs the Lady as a playable actor. Reset puts her at the origin one metre up with full health.
 * The collision box and the position test decide where she may stand. Render swaps her own tint
 * into the world's character tint, turns her model to the render heading, and adds a red aim line
 * while she aims. TakeDamage scales harm by difficulty and leads into the dying and dead states.
 * Save and Load handle the same fields in the same order, storing path records as indices into the
 * world's record table.
 */
#include "actors/lady/actor_lady.h"

#include "actors/human_body.h"
#include "actors/playable.h"
#include "actors/steer.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "render/anim_instance.h"
#include "render/matrix.h"
#include "render/rasterizer.h"
#include "sound/sound_ids.h"
#include "world/objects/damage_type.h"
#include "world/objects/level_record.h"

namespace {

// Just above 0.48 m, the highest step the move climbs: the collision
// world's boxes are closed, and a step of 0.48 m must not touch her box.
constexpr int32_t kLadyBoxFeet = 31458;
// One metre in 16.16, the same height as the z of 100 level units that Reset sets beside it.
constexpr int32_t kStartHeight = 65536;
constexpr int32_t kHurtParticles = 2;
constexpr uint32_t kAimRed = 0xFF0000;

}  // namespace

// Looks only in the first slot of the Lady list; the result is null when there is no world or the
// object there is not a CActorLady.
CActorLady* FindLady(CObjectWorld* world) {
  return world != nullptr ? dynamic_cast<CActorLady*>(world->ObjectAt(LIST_LADY, 0)) : nullptr;
}

CActorLady::CActorLady(CObjectWorld* world) : CActorPlayable(world) {
  heading = 1024;
}

CActorLady::~CActorLady() = default;

int CActorLady::Reset() {
  physPos[0] = physPos[1] = 0;
  physPos[2] = kStartHeight;
  x = y = 0;
  z = 100;
  heading = targetHeading = lastFreeHeading = 1024;
  for (int32_t& t : tint) t = 255;
  // Her start point becomes the first position known to be free.
  for (int i = 0; i < 3; ++i) lastFreePos[i] = physPos[i];
  appearance = 1;
  // Health is set before the gauge is refreshed, so the gauge shows the full value.
  health = GetMaxHealth();
  if (world != nullptr) {
    world->UpdateHealthGauge();
    world->CreateFxObject(kAuraEffect);
  }
  arcRadius = -1;
  reserved[0] = -1;
  pathHeading = 0;
  onArc = 0;
  sideDirection = 1024;
  for (LevelRecord*& r : pathRecords) r = nullptr;
  return 0;
}

// --- slots ---------------------------------------------------------------------------

void CActorLady::SetAnimation(int32_t animation, int32_t flags) {
  const int32_t current = CurrentAnimation(this);
  // Asking again for the animation already playing keeps animEnded, so a finished animation stays
  // finished.
  if (animation != current) animEnded = 0;
  CGameObject::SetAnimation(animation, flags);
}

void CActorLady::GetCollisionBox(int32_t* box, int32_t px, int32_t py, int32_t pz) {
  box[kBoundMinX] = px - kBodyHalf;
  box[kBoundMaxX] = px + kBodyHalf;
  box[kBoundMinY] = py - kBodyHalf;
  box[kBoundMaxY] = py + kBodyHalf;
  // At pz = 0 the box runs from 31458 to 117964 upward and 29491 to either side, so a step of 0.48
  // m or lower does not touch it.
  box[kBoundMinZ] = pz + kLadyBoxFeet;
  box[kBoundMaxZ] = pz + kBodyHeight;
}

int CActorLady::IsPositionFree(const int32_t* point) {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  // With no collision world, every point counts as free.
  if (collision == nullptr) return 1;
  int32_t box[6];
  GetCollisionBox(box, point[0], point[1], point[2]);
  if (collision->TestBox(box) != 0) return 0;
  // Whatever she holds must fit as well; if either box touches anything, the point is taken.
  if (HoldsBoxedObject(*this)) {
    GetHeldObjectBox(*this, box, point[0], point[1], point[2]);
    if (collision->TestBox(box) != 0) return 0;
  }
  return 1;
}

// --- drawing -------------------------------------------------------------------------

void CActorLady::Render(CRasterizer* renderer) {
  int32_t* worldTint = world != nullptr ? world->CharacterTint() : nullptr;
  int32_t kept[3] = {255, 255, 255};
  if (worldTint != nullptr) {
    for (int i = 0; i < 3; ++i) {
      kept[i] = worldTint[i];
      // Her tint replaces the world's shared character tint only for her own draw, and the old
      // values are put back afterwards.
      worldTint[i] = tint[i];
    }
  }
  // Her model faces the render heading (the camera while she levitates).
  const int32_t bodyHeading = heading;
  heading = renderHeading;
  CActor::Render(renderer);
  heading = bodyHeading;
  if (worldTint != nullptr) {
    for (int i = 0; i < 3; ++i) worldTint[i] = kept[i];
  }
  if (state == +LadyState::AIM) DrawAimLine(renderer);
}

void CActorLady::DrawAimLine(CRasterizer* renderer) {
  if (renderer == nullptr || world == nullptr) return;
  renderer->matrices.Push();
  // Both ends where they lie on the screen.
  int32_t ax = 0, ay = 0, bx = 0, by = 0;
  renderer->ProjectPoint(FixedToLevel(aimStart[0]), FixedToLevel(aimStart[1]), FixedToLevel(aimStart[2]), &ax,
                         &ay);
  renderer->ProjectPoint(FixedToLevel(aimEnd[0]), FixedToLevel(aimEnd[1]), FixedToLevel(aimEnd[2]), &bx, &by);
  // Three lines one pixel apart make the aim line three pixels thick.
  for (int32_t dy = -1; dy <= 1; ++dy) world->DrawDebugLine(ax, ay + dy, bx, by + dy, kAimRed);
  renderer->matrices.Pop();
}

void CActorLady::DebugRender(CRasterizer* renderer) {
  CActor::DebugRender(renderer);
  if (renderer == nullptr) return;
  int32_t box[6];
  GetCollisionBox(box, physPos[0], physPos[1], physPos[2]);
  for (int32_t& b : box) b = FixedToLevel(b);
  DrawDebugBox(renderer, box[kBoundMinX], box[kBoundMinY], box[kBoundMinZ], box[kBoundMaxX], box[kBoundMaxY],
               box[kBoundMaxZ]);
  const int32_t feet[3] = {FixedToLevel(physPos[0]), FixedToLevel(physPos[1]), FixedToLevel(physPos[2])};
  // A 48-unit upright marker at her feet, in level units like the box.
  DrawDebugBox(renderer, feet[0], feet[1], feet[2], feet[0], feet[1], feet[2] + 48);
}

// --- damage --------------------------------------------------------------------------

void CActorLady::TakeDamage(Harm harm, int32_t type) {
  // Harm counts only while she is the controlled character.
  if (!IsControlled()) return;
  int32_t amount = harm.HealthChange();
  CProfile* profile = world != nullptr ? world->Profile() : nullptr;
  const int32_t difficulty = profile != nullptr ? profile->difficulty : 0;
  // Difficulty 1 doubles the amount and difficulty 2 quadruples it, so 10 becomes 40.
  if (difficulty == 1) amount *= 2;
  if (difficulty == 2) amount *= 4;
  if (health > 0) {
    AddHealth(amount);
    if (world != nullptr) {
      world->FlashHurtVignette();
      int32_t a[3] = {}, b[3] = {};
      GetBonePosition(3, a);
      GetBonePosition(4, b);
      // The hurt particles start midway between bones 3 and 4, turned by her heading into a world
      // offset.
      int32_t mid[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
      RotateVector2D(mid, heading);
      world->SpawnParticles(kHurtParticles, x + mid[0], y + mid[1], z + mid[2]);
    }
    if (health <= 0) {
      // A blow that empties her health goes through StartDying to DEAD, so the check below leaves
      // her alone.
      if (world != nullptr) world->PlaySound(SFX_DEATH);
      StartDying();
    } else if (world != nullptr) {
      if (type == DAMAGE_LANDING) world->PlaySound(SFX_LAND);
      world->PlaySound(SFX_HURT);
    }
  }
  // Covers a hit that lands when her health is already zero or less: she enters DYING unless she
  // is dying or dead.
  if (state != +LadyState::DYING && state != +LadyState::DEAD && health <= 0) {
    SetAnimation(+LadyAnim::DYING, kLoopFlags);
    SetState(LadyState::DYING);
  }
}

void CActorLady::StartDying() {
  stateTimer = kDeadTimer;
  SetAnimation(+LadyAnim::DYING, kLoopFlags);
  SetState(LadyState::DEAD);
  if (world != nullptr) world->SetDeathTime(world->GameClock());
}

// --- the saved record ----------------------------------------------------------------

int32_t CActorLady::RecordIndex(const LevelRecord* record) {
  // Returns the record's position in the world's table, or -1 for null, for no world, or for a
  // pointer outside the table.
  if (record == nullptr || world == nullptr) return -1;
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  if (records == nullptr || record < records || record >= records + count) return -1;
  return static_cast<int32_t>(record - records);
}

void CActorLady::Save(CMemStream* stream) {
  // The order here must match Load field for field, because the stream carries no tags.
  WriteS32(stream, sideDirection);
  WriteS32(stream, reserved[0]);
  WriteS32(stream, arcRadius);
  for (int32_t c : arcCentre) WriteS32(stream, c);
  stream->WriteU8(onArc);
  WriteS32(stream, pathHeading);
  stream->WriteU8(zoneLeft);
  // Each field keeps its own record, also when two name the same one.
  for (const LevelRecord* r : pathRecords) WriteS32(stream, RecordIndex(r));
  WriteS32(stream, axisLockX);
  WriteS32(stream, axisLockY);
  WriteS32(stream, reserved[1]);
}

void CActorLady::Load(CMemStream* stream) {
  sideDirection = ReadS32(stream);
  reserved[0] = ReadS32(stream);
  arcRadius = ReadS32(stream);
  for (int32_t& c : arcCentre) c = ReadS32(stream);
  onArc = stream->ReadU8();
  pathHeading = ReadS32(stream);
  zoneLeft = stream->ReadU8();
  int32_t count = 0;
  LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  for (LevelRecord*& r : pathRecords) {
    const int32_t index = ReadS32(stream);
    // An index outside the level's table reads as no record.
    r = records != nullptr && index >= 0 && index < count ? &records[index] : nullptr;
  }
  axisLockX = ReadS32(stream);
  axisLockY = ReadS32(stream);
  reserved[1] = ReadS32(stream);
  // On a level restart she also stops moving and stands, whatever state was saved.
  if (world != nullptr && world->IsRestartingLevel()) {
    for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
    state = previousState = +LadyState::STAND;
  }
}
