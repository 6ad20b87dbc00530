/*
 * Implements the character base shared by every character. It keeps health between 0 and the
 * maximum, uses the appearance table to choose which mesh parts are built and drawn, and runs a
 * four-step animation sequence. It draws attachment objects at bones, one held object, a status
 * icon or health bar over the head and a camera-offset shadow, and it also does hit and cone
 * tests, launches projectiles from pooled props and writes the saved-game record. Attachments live
 * in two parallel arrays sized by AllocAttachments: an object pointer per slot and a bone per
 * slot, where a bone of -1 hides the slot. Render pushes two matrices (position and heading, then
 * the character's scale) so that bone and grip draws nest inside the scaled frame, and it pops
 * both at the end; SaveState and LoadState use one field order.
 */
#include "actors/actor.h"

#include <climits>
#include <cstdlib>

#include "core/alloc.h"
#include "core/save_data.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "render/scene_node.h"
#include "render/view_camera.h"
#include "world/collision/collision_world.h"
#include "world/objects/level_record.h"

// Indexed by the appearance field and read only through AppearanceRow. SetModel uses columns 1 and
// 2, Render column 3 and ApplyAppearance columns 4 and 5, which are skipped when equal, as in a
// row ending 0, 0.
const int32_t kActorAppearance[kAppearanceRows][6] = {
    {0, 0, 1, 1, 0, 0},    {0, 0, 1, 3, 0, 0},      {0, 0, 1, 2, 0, 0},    {0, 0, 1, 4, 0, 0},
    {0, 0, 1, 7, 0, 0},    {0, 0, 1, 6, 0, 0},      {0, 0, 1, 5, 0, 0},    {0, 0, 1, 12, 0, 0},
    {0, 0, 1, 9, 0, 0},    {0, 0, 1, 10, 0, 0},     {0, 0, 1, 11, 0, 0},   {0, 0, 1, 31, 0, 0},
    {0, 76, 15, 1, 0, 0},  {0, 0, 1, 9, 0, 0},      {0, 0, 1, 10, 0, 0},   {0, 0, 1, 11, 0, 0},
    {0, 0, 1, 14, 0, 0},   {0, 0, 1, 15, 0, 0},     {0, 0, 1, 9, 9, 13},   {0, 0, 1, 41, 0, 0},
    {0, 0, 1, 42, 0, 0},   {0, 0, 1, 48, 0, 0},     {0, 0, 1, 49, 0, 0},   {0, 61, 15, 1, 132, 70},
    {0, 31, 15, 1, 4, 7},  {0, 61, 15, 1, 132, 69}, {0, 16, 15, 1, 0, 0},  {0, 0, 1, 103, 103, 103},
    {0, 46, 15, 1, 8, 94}, {0, 46, 15, 1, 8, 96},   {0, 46, 15, 1, 0, 0},  {0, 121, 15, 1, 0, 0},
    {0, 106, 15, 1, 0, 0}, {0, 136, 15, 1, 0, 0},   {0, 151, 15, 1, 0, 0}, {0, 166, 15, 1, 0, 0},
    {0, 181, 15, 1, 0, 0}, {0, 0, 1, 1, 1, 95},     {0, 0, 1, 1, 0, 0},    {0, 61, 15, 1, 0, 0},
    {0, 0, 1, 52, 0, 0},   {0, 1, 15, 1, 3, 151},   {0, 0, 1, 1, 1, 93},   {0, 0, 1, 43, 0, 0},
    {0, 0, 1, 44, 0, 0},   {0, 136, 15, 1, 0, 0}};

namespace {

// ContainsPoint uses this as the radius of the hit cylinder and kHitHeight as its top above the
// feet.
constexpr int32_t kHitRadius = 40;
constexpr int32_t kHitHeight = 160;
// Both the shadow's lift above its floor point and the numerator of the shadow's shift toward the
// camera in Render.
constexpr int32_t kShadowRaise = 15;
// The status icon's own animation, restarted when the icon is shown.
constexpr int32_t kStatusIconAnimation = 0;
// The icon and the bar sit this far above the scaled kIconHeight point; with scale 32 the icon is
// 190 above the feet.
constexpr int32_t kIconRaise = 10;
constexpr int32_t kBarRaise = 20;
// Icon kind 8 is never counted down by UpdateStatusIcon, and RenderStatusIcon leaves its animation
// time, scale and flags alone.
constexpr int16_t kIconStays = 8;
constexpr uint32_t kIconDrawFlag = 0x8000;
// A character's scale of 32 is 1.0, drawn as a matrix scale of 256: the
// scale below is 8 times that, the factor that the bone and grip draws
// multiply the character's own scale by (32 x 2048 gives 1.0). Drawn inside
// the character's scaled frame, an attachment therefore takes 2048 >> 3 =
// 256: it keeps its model's size and sits exactly at its bone.
constexpr int32_t kCharacterScaleShift = 3;
constexpr int32_t kAttachScale = 2048;
constexpr int32_t kAttachScaleInFrame = kAttachScale >> kCharacterScaleShift;
// The weapon uses attachment slot 3, so IsWeaponDrawn needs at least four slots; DrawWeapon shows
// it at bone 1.
constexpr int32_t kWeaponSlot = 3;
constexpr int32_t kWeaponBone = 1;
// The world's prop pool entries of the projectile kinds and their sizes.
// Heavy shots (kind 4096), arrows (kind 2048) and every other kind.
constexpr int32_t kShotPoolEntry = 4, kShotPoolSize = 4;
constexpr int32_t kArrowPoolEntry = 2, kArrowPoolSize = 10;
constexpr int32_t kGeneralPoolEntry = 0, kGeneralPoolSize = 10;
// The state every launched projectile is started in.
constexpr int32_t kFlyingState = 7;
constexpr int32_t kArcGravity = 5242;  // 0.08 m a frame squared

// Tests lo first, so with hi below lo a value under lo gives lo and any other value gives hi.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace

// A character starts opaque with no fade speed, so Render adds no fade bits until something lowers
// fadeLevel.
CActor::CActor(CObjectWorld* world) : CGameObject(world) {
  fadeSpeed = 0;
  fadeLevel = kFadeOpaque;
}

CActor::~CActor() {
  FreeAttachments();
}

// Deletes each slot's object, then frees both arrays and zeroes the count, so the destructor or a
// later AllocAttachments finds no slots.
void CActor::FreeAttachments() {
  if (attachments != nullptr) {
    for (int32_t i = 0; i < attachmentCount; ++i) GameDelete(attachments[i]);
  }
  GameFree(attachments);
  GameFree(attachmentBones);
  attachments = nullptr;
  attachmentBones = nullptr;
  attachmentCount = 0;
}

// The count must fit the uint8_t attachmentCount, so 1 to 255. Zero leaves no slots and returns 0,
// while a negative count or one over 255 returns -1. If either allocation fails, both are released
// while the count is still 0, so no slot is walked.
int CActor::AllocAttachments(int32_t count) {
  FreeAttachments();
  if (count <= 0 || count > 255) return count == 0 ? 0 : -1;
  attachments = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*) * static_cast<size_t>(count)));
  attachmentBones = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * static_cast<size_t>(count)));
  if (attachments == nullptr || attachmentBones == nullptr) {
    FreeAttachments();
    return -1;
  }
  // Every slot starts hidden; ShowAttachment fills only a slot whose bone is -1.
  for (int32_t i = 0; i < count; ++i) attachmentBones[i] = -1;
  attachmentCount = static_cast<uint8_t>(count);
  return 0;
}

const int32_t* CActor::AppearanceRow() const {
  if (appearance < 0 || appearance >= kAppearanceRows) return nullptr;
  return kActorAppearance[appearance];
}

void CActor::SetPartRangeFromAppearance() {
  const int32_t* row = AppearanceRow();
  firstPart = 0;
  endPart = row != nullptr ? static_cast<uint8_t>(row[2]) : 0;
}

// While BuildModelParts runs, the part range is the row's first part through first plus count:
// with first 61 and count 15 that is 61 to 76. On success the range becomes 0 to 15 and the
// texture swap is applied. On failure the build range stays and the negative result is returned.
int CActor::SetModel(int32_t modelId) {
  const int32_t* row = AppearanceRow();
  // An appearance outside the table builds nothing.
  const int32_t first = row != nullptr ? row[1] : 0;
  const int32_t count = row != nullptr ? row[2] : 0;
  firstPart = static_cast<uint8_t>(first);
  endPart = static_cast<uint8_t>(first + count);
  const int result = BuildModelParts(modelId, first, count);
  if (result != 0) return result;
  // The parts are numbered from 0 now.
  firstPart = 0;
  endPart = static_cast<uint8_t>(count);
  ApplyAppearance();
  return 0;
}

// Gives every built part the row's texture swap. Nothing happens without a row, without parts, or
// when the two columns are equal.
void CActor::ApplyAppearance() {
  const int32_t* row = AppearanceRow();
  if (row == nullptr || row[4] == row[5] || MeshParts() == nullptr) return;
  for (int32_t i = 0; i < MeshPartCount(); ++i) {
    if (MeshParts()[i] != nullptr) MeshParts()[i]->SetTextureById(row[4], row[5]);
  }
}

// --- sequences -----------------------------------------------------------------

int CActor::StartSequenceList(const int32_t* ids) {
  return StartSequence(ids[0], ids[1], ids[2], ids[3]);
}

// Stores all four ids and starts at step 0. A negative first id plays nothing and returns 0, but
// the ids stay stored for AdvanceSequence.
int CActor::StartSequence(int32_t a0, int32_t a1, int32_t a2, int32_t a3) {
  sequenceStep = 0;
  sequenceAnims[0] = a0;
  sequenceAnims[1] = a1;
  sequenceAnims[2] = a2;
  sequenceAnims[3] = a3;
  if (a0 < 0) return 0;
  SetAnimation(a0, kLoopFlags);
  return 1;
}

// Moves on only when the caller reports the current animation ended. With ids 5, 6, -1, -1, the
// first end plays 6 and returns 0, and the next reaches -1 and returns 1. Past step 3 the step
// stays at 3 and every call returns 1.
int CActor::AdvanceSequence(int32_t ended) {
  if (ended == 0) return 0;
  sequenceStep += 1;
  if (sequenceStep >= 4) {
    sequenceStep = 3;
    return 1;
  }
  const int32_t next = sequenceAnims[sequenceStep];
  if (next < 0) return 1;
  SetAnimation(next, kLoopFlags);
  return 0;
}

// Animation time runs 1024 per key frame, and the open window is one key frame either side: for n
// 2 it is 1024 < t < 3072. Without an animation t is 0, so only n 0 answers 1.
int CActor::IsAtKeyFrame(int32_t n) {
  const int32_t t = anim != nullptr ? anim->time : 0;
  return n * 1024 - 1024 < t && t < n * 1024 + 1024 ? 1 : 0;
}

// --- health --------------------------------------------------------------------

int32_t CActor::GetMaxHealth() const {
  return maxHealth;
}

void CActor::SetHealth(int32_t value) {
  health = Clamp(value, 0, GetMaxHealth());
}

// The 64-bit sum cannot wrap, for example 2e9 plus 2e9, and is then held to 0 through the maximum.
// A negative maximum still ends at 0 through the last check.
void CActor::AddHealth(int32_t delta) {
  // A sum past the s32 range saturates before the clamp.
  const int64_t sum = int64_t{health} + delta;
  const int64_t top = GetMaxHealth();
  health = static_cast<int32_t>(sum < 0 ? 0 : sum > top ? top : sum);
  if (health < 0) health = 0;
}

// Lowering the maximum trims health to it; raising it leaves health as it is.
void CActor::SetMaxHealth(int32_t value) {
  maxHealth = value;
  if (health > value) health = value;
}

// --- attachments ---------------------------------------------------------------

int CActor::AttachModel(int32_t modelId, int32_t slotIndex, int32_t bone) {
  // The new object is made before the old one is deleted, so a failed allocation leaves the slot
  // unchanged. The bone is stored even when the model fails to build, and the SetModel result is
  // returned.
  if (attachments == nullptr || attachmentBones == nullptr || slotIndex < 0 || slotIndex >= attachmentCount) {
    return -1;
  }
  auto* object = GameNew<CGameObject>(world);
  if (object == nullptr) return -1;
  GameDelete(attachments[slotIndex]);
  attachments[slotIndex] = object;
  attachmentBones[slotIndex] = bone;
  return object->SetModel(modelId);
}

// Only a hidden slot takes the bone; a shown slot keeps its bone, which MoveAttachment can change.
void CActor::ShowAttachment(int32_t slotIndex, int32_t bone) {
  if (attachmentBones == nullptr || slotIndex < 0 || slotIndex >= attachmentCount) return;
  if (attachmentBones[slotIndex] == -1) attachmentBones[slotIndex] = bone;
}

void CActor::HideAttachment(int32_t slotIndex) {
  if (attachmentBones == nullptr || slotIndex < 0 || slotIndex >= attachmentCount) return;
  attachmentBones[slotIndex] = -1;
}

void CActor::MoveAttachment(int32_t slotIndex, int32_t bone) {
  if (attachmentBones == nullptr || slotIndex < 0 || slotIndex >= attachmentCount) return;
  attachmentBones[slotIndex] = bone;
}

int CActor::IsFirstAttachmentShown() {
  if (attachmentBones == nullptr || attachmentCount == 0) return 0;
  return attachmentBones[0] != -1 ? 1 : 0;
}

int CActor::IsWeaponDrawn() {
  if (attachmentBones == nullptr || attachmentCount <= kWeaponSlot) return 0;
  return attachmentBones[kWeaponSlot] != -1 ? 1 : 0;
}

void CActor::DrawWeapon() {
  ShowAttachment(kWeaponSlot, kWeaponBone);
}

void CActor::HolsterWeapon() {
  HideAttachment(kWeaponSlot);
}

// The object leaves play before the hand is cleared, so HeldObject is null afterwards.
void CActor::DiscardHeldObject() {
  if (heldObject == nullptr) return;
  heldObject->LeavePlay();
  heldObject = nullptr;
}

// Clears the partner's link to this character first, then this character's own link.
void CActor::ReleaseGrab() {
  if (grabPartner == nullptr) return;
  grabPartner->PairWith(nullptr);
  grabPartner = nullptr;
}

// The speed points along negative y at heading 0 and is then turned by the heading.
void CActor::SetMoveVelocity(int32_t speed, int32_t heading) {
  moveVelocity[0] = 0;
  moveVelocity[1] = -speed;
  RotateVector2D(moveVelocity, heading);
}

// --- hit cylinder and cones ------------------------------------------------------

int CActor::ContainsPoint(const int32_t* point, int32_t margin) {
  const int64_t r = int64_t{margin} + kHitRadius;
  const int64_t dx = int64_t{point[0]} - x;
  const int64_t dy = int64_t{point[1]} - y;
  if (std::llabs(dx) > r || std::llabs(dy) > r || dx * dx + dy * dy > r * r) return 0;
  const int64_t dz = int64_t{point[2]} - z;
  return dz >= -int64_t{margin} && dz <= int64_t{margin} + kHitHeight ? 1 : 0;
}

// Tests height, then a square, then a circle, then the angle. Headings run 4096 a turn (compare
// the & 4095 below), so a half angle of 2048 or more accepts every direction.
int CActor::IsInRangeAndCone(const int32_t* point, const int32_t* origin, int32_t heading, int32_t halfAngle,
                             int32_t range, int32_t height) {
  const int64_t dz = int64_t{point[2]} - origin[2];
  if (std::llabs(dz) > height) return 0;
  const int64_t dx = int64_t{point[0]} - origin[0];
  const int64_t dy = int64_t{point[1]} - origin[1];
  if (std::llabs(dx) > range || std::llabs(dy) > range) return 0;
  if (dx * dx + dy * dy > int64_t{range} * range) return 0;
  if (halfAngle >= 2048) return 1;
  const int32_t delta = HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), heading);
  return std::abs(delta) <= halfAngle ? 1 : 0;
}

// --- bones -----------------------------------------------------------------------

int CActor::GetBoneMatrix(int32_t bone, Mat34* out) {
  if (anim != nullptr && bone >= 0) {
    // The query leaves the matrix alone when the model has no such marker.
    constexpr int32_t kUntouched = INT32_MIN;
    out->m[0] = kUntouched;
    anim->BuildPose();
    anim->GetMarkerMatrix(out, 0, bone, 8);
    if (out->m[0] != kUntouched) return 1;
  }
  // No such bone: the identity at the character's position.
  MatIdentity(*out);
  MatSetTranslation(*out, x << 4, y << 4, z << 4);
  return 0;
}

// The translation is in 1/256 level units, so m[9] of 2560 gives 10. A missing bone yields zeros,
// not the character's position.
int CActor::GetBonePosition(int32_t bone, int32_t* out) {
  Mat34 m;
  if (GetBoneMatrix(bone, &m) == 0) {
    out[0] = out[1] = out[2] = 0;
    return 0;
  }
  out[0] = m.m[9] >> 8;
  out[1] = m.m[10] >> 8;
  out[2] = m.m[11] >> 8;
  return 1;
}

// --- visibility ------------------------------------------------------------------

int CActor::IsBoxOnScreen(CRasterizer* renderer, const int32_t* min, const int32_t* max) {
  if (renderer == nullptr) return 0;
  for (int c = 0; c < 8; ++c) {
    ProjVertex v;
    v.modelX = c & 1 ? max[0] : min[0];
    v.modelY = c & 2 ? max[1] : min[1];
    v.modelZ = c & 4 ? max[2] : min[2];
    renderer->TransformVertex(v);
    if (v.clipFlags & (CLIP_DEPTH_RANGE | CLIP_NEAR)) continue;
    const Vec3 view = {v.viewX, v.viewY, v.viewZ};
    renderer->ProjectVertex(view, v);
    if (v.screenX >= 0 && v.screenX <= renderer->clipWidth && v.screenY >= 0 &&
        v.screenY <= renderer->clipHeight) {
      return 1;
    }
  }
  return 0;
}

// Without an animation or a renderer the character counts as visible. It builds the same position,
// heading and scale frame as Render on one pushed matrix and pops it before returning.
int CActor::IsVisible(CRasterizer* renderer) {
  if (anim == nullptr || renderer == nullptr) return 1;
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, heading);
  MatScaleUniform(*top, actorScale << kCharacterScaleShift);
  int32_t min[3] = {}, max[3] = {};
  anim->GetBounds(0, min, max);
  const int result = IsBoxOnScreen(renderer, min, max);
  renderer->matrices.Pop();
  return result;
}

// Uses the same frame as IsVisible; the bounds box is drawn only with an animation.
void CActor::DebugRender(CRasterizer* renderer) {
  if (renderer == nullptr) return;
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, heading);
  MatScaleUniform(*top, actorScale << kCharacterScaleShift);
  if (anim != nullptr) {
    int32_t min[3] = {}, max[3] = {};
    anim->GetBounds(0, min, max);
    DrawDebugBox(renderer, min[0], min[1], min[2], max[0], max[1], max[2]);
  }
  renderer->matrices.Pop();
}

// --- drawing ---------------------------------------------------------------------

void CActor::PreRender(CRasterizer*) {}

// Draws nothing for bone -1 or a bone the pose lacks. With store set, the bone's level-unit
// position goes to boneOffset, which HeldObjectOffset reads.
void CActor::RenderAtBone(CRasterizer* renderer, CGameObject* object, int32_t bone, int32_t store) {
  if (object == nullptr || bone == -1 || renderer == nullptr) return;
  Mat34 boneMatrix;
  if (GetBoneMatrix(bone, &boneMatrix) == 0) return;  // no such bone: not drawn
  if (store) {
    boneOffset[0] = boneMatrix.m[9] >> 8;
    boneOffset[1] = boneMatrix.m[10] >> 8;
    boneOffset[2] = boneMatrix.m[11] >> 8;
  }
  // The bone's rotation in Q12 and its translation in sixteenths.
  Mat34 local = boneMatrix;
  for (int i = 0; i < 9; ++i) local.m[i] >>= 2;
  for (int i = 9; i < 12; ++i) local.m[i] >>= 4;
  // Pushed inside Render's scaled frame: the 256 scale cancels the character's scale so the object
  // keeps its own size at the bone.
  Mat34* top = renderer->matrices.Push();
  MatScaleUniform(*top, kAttachScaleInFrame);
  MatMul(*top, local);
  // While the world's capture flag is set, the same chain (position, heading, character scale,
  // attach scale, bone) is rebuilt outside the renderer's stack and stored in the world.
  uint8_t* capture = world != nullptr ? world->WeaponCaptureFlag() : nullptr;
  if (capture != nullptr && *capture != 0) {
    Mat34 full;
    MatMakeTranslation(full, x << 4, y << 4, z << 4);
    MatRotateZ(full, heading);
    MatScaleUniform(full, actorScale << kCharacterScaleShift);
    MatScaleUniform(full, kAttachScaleInFrame);
    MatMul(full, local);
    Mat34* stored = world->WeaponCaptureMatrix();
    if (stored != nullptr) *stored = full;
  }
  for (int32_t i = 0; i < object->MeshPartCount(); ++i) {
    if (object->MeshParts()[i] != nullptr) object->MeshParts()[i]->Render(renderer, kDrawCullBack, 1, 0);
  }
  renderer->matrices.Pop();
}

// A missing bone leaves the position at zeros, so the object sits at the offset from the
// character's origin.
void CActor::RenderHeldAtGrip(CRasterizer* renderer, CGameObject* object, int32_t bone, const int32_t* offset,
                              int32_t store) {
  if (object == nullptr || renderer == nullptr) return;
  int32_t position[3];
  GetBonePosition(bone, position);
  if (store) {
    for (int i = 0; i < 3; ++i) boneOffset[i] = position[i];
  }
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, position[0] + offset[0], position[1] + offset[1], position[2] + offset[2]);
  MatScaleUniform(*top, kAttachScaleInFrame);
  // Draws only the first part when the kind field is kHeldChest or kHeldLiftable, otherwise every
  // part of the object.
  const int32_t parts = kind == kHeldChest || kind == kHeldLiftable ? 1 : object->MeshPartCount();
  for (int32_t i = 0; i < parts && i < object->MeshPartCount(); ++i) {
    if (object->MeshParts()[i] != nullptr) object->MeshParts()[i]->Render(renderer, kDrawCullBack, 1, 0);
  }
  renderer->matrices.Pop();
}

// The height scales with the character: at scale 64 the icon sits 180 * 64 / 32 + 10 = 370 above
// the feet.
void CActor::RenderStatusIcon(CRasterizer* renderer) {
  if (statusIcon == 0 || world == nullptr) return;
  CSceneNode* node = world->GetStatusIcon(statusIcon);
  if (node == nullptr) return;
  node->SetPosition(x, y, z + actorScale * kIconHeight / 32 + kIconRaise);
  if (statusIcon != kIconStays) {
    node->SetAnimTime(statusIconFrame * 1024);
    node->scale = 256;
    node->flags |= kIconDrawFlag;
  }
  node->Render(renderer, kDrawCullBack, 0, 0);
}

// An icon kind the world has no node for clears the icon and its ticks. Kinds 1, 2 and 8 with an
// animation restart it at frame 0.
void CActor::ShowStatusIcon(int32_t iconKind, int32_t ticks) {
  statusIcon = static_cast<int16_t>(iconKind);
  statusIconTicks = static_cast<int16_t>(ticks);
  CSceneNode* node = world != nullptr ? world->GetStatusIcon(iconKind) : nullptr;
  if (node == nullptr) {
    statusIcon = 0;
    statusIconTicks = 0;
    return;
  }
  if ((iconKind == 1 || iconKind == 2 || iconKind == 8) && node->HasAnimInstance()) {
    node->SetAnimation(kStatusIconAnimation, kNodeLoopMode, -1, 0);
    statusIconFrame = 0;
  }
}

// The icon plays in, holds and plays out over its ticks. With n 4 and 10 ticks, each tick gives
// frames 1, 2, 3, 3, 3, then 2, 1, 0, 0, and the icon clears when the ticks reach 0.
void CActor::UpdateStatusIcon() {
  if (statusIcon == 0 || statusIconTicks <= 0 || statusIcon == kIconStays) return;
  statusIconTicks = static_cast<int16_t>(statusIconTicks - 1);
  if (statusIconTicks == 0) {
    statusIcon = 0;
    return;
  }
  CSceneNode* node = world != nullptr ? world->GetStatusIcon(statusIcon) : nullptr;
  CAnimInstance* icon = node != nullptr ? node->GetAnimInstance() : nullptr;
  const int32_t n = icon != nullptr ? icon->GetLastFrameTime() >> 10 : 0;
  if (statusIconTicks > n) {
    if (statusIconFrame < n - 1) statusIconFrame = static_cast<int16_t>(statusIconFrame + 1);
  } else if (statusIconFrame > 0) {
    statusIconFrame = static_cast<int16_t>(statusIconFrame - 1);
  }
}

// The bar gives way to a showing status icon. The value is per mille: health 30 of 120 gives 250,
// computed in 64 bits to avoid overflow.
void CActor::DrawHealthBar(CRasterizer*) {
  if (statusIcon != 0 && statusIconTicks > 0) return;
  if (world == nullptr) return;
  const int32_t maximum = GetMaxHealth();
  // A character without a maximum shows an empty bar.
  const int32_t value = maximum > 0 ? static_cast<int32_t>(int64_t{health} * 1000 / maximum) : 0;
  world->DrawCharacterHealthBar(x, y, z + actorScale * kIconHeight / 32 + kBarRaise, value);
}

// A floor answer of kNoFloorLevel marks the shadow off the floor, so Render skips it. Without a
// world the feet height is used and counts as floor.
void CActor::PlaceShadow(int32_t px, int32_t py, int32_t pz) {
  shadowPos[0] = px;
  shadowPos[1] = py;
  shadowPos[2] = world != nullptr ? world->GetFloorHeightAt(px, py, pz) : z;
  shadowOnFloor = world == nullptr || shadowPos[2] != kNoFloorLevel ? 1 : 0;
}

// --- what the level does to a character -------------------------------------------

void CActor::TakeStartSlot(int32_t list) {
  // A quarter turn: the heading every character starts a level with.
  constexpr int32_t kStartHeading = 1024;
  JoinList(list, 0);
  ClearNextNode();
  heading = kStartHeading;
}

void CActor::StandAtRecord(const LevelRecord& record, int32_t index) {
  x = record.x;
  y = record.y;
  z = record.z;
  recordIndex = index;
}

// The maximum is reread through GetMaxHealth, which may be overridden. Filling from 0 through
// AddHealth clamps it: 500 against a maximum of 300 gives 300, and a negative amount gives 0.
void CActor::FillHealthForPlay(int32_t amount) {
  maxHealth = GetMaxHealth();
  health = 0;
  AddHealth(amount);
}

void CActor::OfferUse(CGameObject* prop) {
  usableProp = prop;
  canUse = 1;
}

// The offered prop pointer stays set; only the permission drops, and only for the same prop.
void CActor::WithdrawUse(const CGameObject* prop) {
  if (usableProp == prop) canUse = 0;
}

// Draws nothing until the object is constructed. Order: the icon, the PreRender hook, the shadow,
// then the parts and attachments.
void CActor::Render(CRasterizer* renderer) {
  if ((flags & kObjectConstructed) == 0 || renderer == nullptr) return;
  RenderStatusIcon(renderer);
  PreRender(renderer);

  CSceneNode* shadow = world != nullptr ? world->ShadowNode() : nullptr;
  if (shadow != nullptr) {
    int32_t ox = 0, oy = 0;
    CViewCamera* camera = world->ViewCamera();
    if (camera != nullptr) {
      const int32_t cx = camera->x.value, cy = camera->y.value, cz = camera->z.value;
      // Moves the shadow toward the camera by kShadowRaise over the camera's height above the
      // feet: with the camera 300 above and 600 east, ox is 600 * 15 / 300 = 30. No shift applies
      // within 15 of the feet.
      if (cz - z > kShadowRaise) {
        ox = static_cast<int32_t>(int64_t{cx - x} * kShadowRaise / (cz - z));
        oy = static_cast<int32_t>(int64_t{cy - y} * kShadowRaise / (cz - z));
      }
    }
    if (shadowFollow) {
      shadowPos[0] = x;
      shadowPos[1] = y;
      shadowPos[2] = z;
    }
    shadow->scale = 256;
    shadow->flags |= kNodeChanged;
    shadow->SetPosition(shadowPos[0] + ox, shadowPos[1] + oy, shadowPos[2] + kShadowRaise);
    // The shadow is drawn only when its point is not above the feet and lies on a floor.
    if (shadowPos[2] <= z && shadowOnFloor) shadow->Render(renderer, kDrawCullBack, 0, 0);
  }

  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, heading);

  uint32_t drawFlags = CharacterDrawFlags();
  // The fade goes into bits 12 to 16 as 31 minus bits 8 to 12 of fadeLevel, so 0x1000 gives 15 <<
  // 12. Each draw advances the level by the speed until it reaches opaque, which stops the fade.
  if (fadeLevel != kFadeOpaque) {
    drawFlags |= static_cast<uint32_t>(31 - ((fadeLevel >> 8) & 31)) << 12;
    const int32_t next = fadeLevel + fadeSpeed;
    if (next >= kFadeOpaque) {
      fadeLevel = kFadeOpaque;
      fadeSpeed = 0;
    } else {
      fadeLevel = static_cast<int16_t>(next);
    }
  }
  const int32_t* row = AppearanceRow();
  if (MeshParts() != nullptr && MeshPartCount() > 0 && MeshParts()[0] != nullptr && row != nullptr) {
    MeshParts()[0]->groupSelector = static_cast<uint8_t>(row[3]);
  }

  top = renderer->matrices.Push();
  // With scale 32 this is 256, or 1.0; each part also gets the same scale below.
  MatScaleUniform(*top, actorScale << kCharacterScaleShift);
  const int32_t* tint = world != nullptr ? world->CharacterTint() : nullptr;
  for (int32_t i = firstPart; i < endPart && i < MeshPartCount(); ++i) {
    CMeshInstance* part = MeshParts()[i];
    if (part == nullptr) continue;
    if (tint != nullptr) {
      part->tintR = tint[0];
      part->tintG = tint[1];
      part->tintB = tint[2];
    }
    part->scale = static_cast<int16_t>(actorScale << kCharacterScaleShift);
    part->Render(renderer, drawFlags, 1, 0);
  }

  // 255 means no pending grip. Once set, the grip's offset from the hold bone is measured on the
  // next draw and the bone is reset, so the measurement happens only once.
  if (gripBone != 255) {
    int32_t grip[3], hold[3];
    GetBonePosition(gripBone, grip);
    GetBonePosition(holdBone, hold);
    for (int i = 0; i < 3; ++i) gripOffset[i] = grip[i] - hold[i];
    gripBone = 255;
  }
  // Attachments never store an offset; a held object drawn at the bone or at the grip updates
  // boneOffset.
  for (int32_t i = 0; attachments != nullptr && i < attachmentCount; ++i) {
    if (attachmentBones[i] != -1) RenderAtBone(renderer, attachments[i], attachmentBones[i], 0);
  }
  if (heldObject != nullptr) {
    const uint32_t heldKind = heldObject->Kind();
    if (heldKind == kHeldAtBoneA || heldKind == kHeldAtBoneB) {
      RenderAtBone(renderer, heldObject, holdBone, 1);
    } else if (heldKind == kHeldChest || heldKind == kHeldLiftable) {
      RenderHeldAtGrip(renderer, heldObject, holdBone, gripOffset, 1);
    }
  }
  // Two pops match the two pushes.
  renderer->matrices.Pop();
  renderer->matrices.Pop();
}

// --- projectiles and sight ---------------------------------------------------------

CGameObject* CActor::LaunchProjectile(const int32_t* target, uint32_t projectileKind, int32_t bone) {
  if (world == nullptr) return nullptr;
  // Arrow-kind throws use the arrow pool, heavy shots the shot pool and every other kind the
  // general pool. The first inactive prop of the pool is used, and a negative pool index finds
  // none.
  int32_t entry = kGeneralPoolEntry, size = kGeneralPoolSize;
  if (projectileKind == kProjectileShot) {
    entry = kShotPoolEntry;
    size = kShotPoolSize;
  } else if (projectileKind == kProjectileThrown) {
    entry = kArrowPoolEntry;
    size = kArrowPoolSize;
  }
  const int32_t first = world->PropPoolIndex(entry);
  CGameObject* projectile = nullptr;
  for (int32_t i = 0; i < size && first >= 0; ++i) {
    CGameObject* candidate = world->ObjectAt(LIST_PROPS, first + i);
    if (candidate != nullptr && (candidate->Flags() & kObjectActive) == 0) {
      projectile = candidate;
      break;
    }
  }
  if (projectile == nullptr) return nullptr;

  // Thrown kinds start 100 above the feet. Others start from the bone's model-space position
  // turned by the heading.
  int32_t offset[3] = {0, 0, 100};
  if (projectileKind != kProjectileThrown) {
    GetBonePosition(bone, offset);
    RotateVector2D(offset, heading);
  }
  const int32_t start[3] = {x + offset[0], y + offset[1], z + offset[2]};
  projectile->StandAt(start[0], start[1], start[2]);

  const int64_t dx = int64_t{target[0]} - start[0];
  const int64_t dy = int64_t{target[1]} - start[1];
  const int64_t dz = int64_t{target[2]} - start[2];
  const int64_t planar = dx * dx + dy * dy;
  // h is the planar distance in 16.16 metres, and the squared distance is capped at 32 bits before
  // the root.
  const int64_t h = LevelToFixed(
      static_cast<int32_t>(IntSqrt(planar > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(planar))));
  const int64_t speed = projectileKind == kProjectileThrown ? 3 * 65536 : 65536;
  // t is the flight time in 16.16 frames: 600 cm at speed 1.0 gives 6.0 frames.
  const int64_t t = h * 65536 / speed;
  int32_t velocity[3] = {};
  const int64_t dzFixed = LevelToFixed(static_cast<int32_t>(dz));
  const bool straight = projectileKind == kProjectileThrown || projectileKind == kProjectileShot;
  if (t != 0) {
    velocity[2] = static_cast<int32_t>(dzFixed * 65536 / t);
    // Arcing kinds climb faster by half the gravity over t. For a level target 6.0 frames away the
    // vertical speed is (393216 * 5242 >> 16) / 2 = 15726.
    if (!straight) velocity[2] += static_cast<int32_t>((t * kArcGravity >> 16) / 2);
  }
  const int32_t direction = HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), 0) & 4095;
  projectile->TurnToHeading(direction);
  velocity[0] = static_cast<int32_t>(Sin(direction) * speed >> 12);
  velocity[1] = static_cast<int32_t>(-Cos(direction) * speed >> 12);
  // A roughly even coin passed to StartProjectile.
  const int32_t broken = world->RandomRange(0, 1000) >= 500 ? 1 : 0;
  world->StartProjectile(projectile, velocity, kFlyingState, broken, straight ? 1 : 0, this);
  projectile->EnterPlay();
  return projectile;
}

// Works in 16.16 metres. Unless levelOnly is set, the first actor on the segment is found, the
// segment is cut at the hit, and only geometry before that actor is ray cast. hitObject is written
// only in that case.
int CActor::IsSegmentBlocked(const int32_t* from, const int32_t* to, CGameObject** hitObject,
                             int32_t levelOnly) {
  if (world == nullptr) return 0;
  int32_t a[3], b[3];
  for (int i = 0; i < 3; ++i) {
    a[i] = LevelToFixed(from[i]);
    b[i] = LevelToFixed(to[i]);
  }
  CGameObject* found = nullptr;
  if (!levelOnly) {
    int32_t hit[3] = {b[0], b[1], b[2]};
    found = world->FindObjectOnSegment(a, b, LIST_ACTORS, hit, 0);
    if (hitObject != nullptr) *hitObject = found;
    if (found != nullptr) {
      for (int i = 0; i < 3; ++i) b[i] = hit[i];
    }
  }
  CCollisionWorld* collision = world->Collision();
  int blocked = 0;
  if (collision != nullptr) {
    CollisionHit hit = {};
    blocked = collision->RayCast(FixedVec3{a[0], a[1], a[2]}, FixedVec3{b[0], b[1], b[2]}, &hit) != 0;
  }
  return found != nullptr || blocked ? 1 : 0;
}

// Both ends are raised by height over each character's feet, and only level geometry is tested; a
// null other is never blocked.
int CActor::IsLineOfSightBlocked(const CGameObject* other, int32_t height) {
  if (other == nullptr) return 0;
  const int32_t from[3] = {x, y, z + height};
  const int32_t to[3] = {other->X(), other->Y(), other->Z() + height};
  return IsSegmentBlocked(from, to, nullptr, 1);
}

// --- saved game -----------------------------------------------------------------

int CActor::SaveState(CMemStream* stream) {
  stream->WriteU8(actionMode);
  stream->WriteU8(attachmentCount);
  for (int32_t i = 0; i < attachmentCount; ++i) stream->WriteU32(static_cast<uint32_t>(attachmentBones[i]));
  stream->WriteU16(static_cast<uint16_t>(GetMaxHealth()));
  // An enemy's health may have run below 0; it is kept at 0, so that the
  // record is not read back as a health of tens of thousands (a full one).
  stream->WriteU16(static_cast<uint16_t>(health < 0 ? 0 : health));
  stream->WriteU32(static_cast<uint32_t>(stateTimer));
  return 1;
}

int CActor::LoadState(CMemStream* stream) {
  // Every stored bone is read even past this character's slots, so the stream stays in step for
  // the fields after them.
  actionMode = stream->ReadU8();
  const int32_t count = stream->ReadU8();
  // Bones beyond the character's own slots are skipped.
  for (int32_t i = 0; i < count; ++i) {
    const auto bone = static_cast<int32_t>(stream->ReadU32());
    if (attachmentBones != nullptr && i < attachmentCount) attachmentBones[i] = bone;
  }
  // The maximum is set before the health, so the clamp uses the loaded maximum.
  SetMaxHealth(stream->ReadU16());
  SetHealth(stream->ReadU16());
  stateTimer = static_cast<int32_t>(stream->ReadU32());
  return 1;
}
