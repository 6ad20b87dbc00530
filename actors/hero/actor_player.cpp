/*
 * Creates the hero, answers the queries on his state, weapon slots, collision box and floor and
 * ceiling probes, draws him, and writes and reads his saved record. CreateHero builds him through
 * Reset and SetModel, then sets his appearance, his mesh parts and whether his rope is available
 * from the chapter and level. Save begins with SaveState and then writes the remaining fields in a
 * fixed order. Load reads them back in exactly that order, so a field added to one must be added
 * at the same place in the other. References to objects and level records are stored as references
 * or indices and resolved again against the world on load.
 */
#include "actors/hero/actor_player.h"

#include <cstring>

#include "actors/human_body.h"
#include "actors/playable.h"
#include "actors/steer.h"
#include "core/alloc.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "render/anim_instance.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/rasterizer.h"
#include "render/render_scene.h"
#include "render/texture_library.h"
#include "render/trail_mesh.h"
#include "world/objects/level_record.h"

// Indexed by octant 0 to 7; each row is the x and y step for that octant.
const int32_t kOctantStep[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

namespace {

// A flag byte, then the reference when the flag is 1.
void WriteOptionalRef(CMemStream* stream, bool present, const CGameObject* object) {
  stream->WriteU8(present ? 1 : 0);
  if (present) WriteObjectRef(stream, object);
}

// The fallback unless the flag is 1; a reference outside the list is
// outside, or none when outside is null.
CGameObject* ReadOptionalRef(CMemStream* stream, CWorldQueries* world, int32_t listId, CGameObject* fallback,
                             CGameObject* outside = nullptr) {
  // Any flag byte other than 1 reads no reference, so a record written by WriteOptionalRef with
  // flag 0 yields the fallback.
  if (stream->ReadU8() != 1) return fallback;
  CGameObject* object = ReadObjectRef(stream, world);
  // A reference that resolves to an object of another list is rejected the same way as a null one.
  return object != nullptr && object->ListId() == listId ? object : outside;
}

constexpr int32_t kHeroBoxFeet = 31457;  // 0.48 m
constexpr int32_t kCrouchHalfX = 55705;  // 0.85 m
constexpr int32_t kCrouchTop = 73400;    // 1.12 m
constexpr int32_t kTallTop = 144179;     // 2.2 m
constexpr int32_t kPulledIn = 19006;     // 0.29 m
constexpr int32_t kFirstWeaponSlot = 3;
constexpr int32_t kHeroWeaponBone = 2;
// Words of the embedded anchor's block that carry values.
constexpr int kAnchorBlockWords = 12;
// The 12 value words (48 bytes) must fit in the block; the rest of the block is written as zeros.
static_assert(kAnchorBlockWords * 4 <= kAnchorBlockBytes);

// These helpers write and read n words in order, with no count in the stream; the reader must know
// n.
void WriteS32s(CMemStream* s, const int32_t* v, int n) {
  for (int i = 0; i < n; ++i) WriteS32(s, v[i]);
}
void ReadS32s(CMemStream* s, int32_t* v, int n) {
  for (int i = 0; i < n; ++i) v[i] = ReadS32(s);
}

}  // namespace

// The embedded anchor is constructed with the same world as the hero, so it exists before any rope
// or record refers to it.
CActorPlayer::CActorPlayer(CObjectWorld* world) : CActorPlayable(world), anchor(world) {}

namespace {

// Every mesh part's groups take the dark texture, which the level then loads
// with the others. A library without it leaves the parts as they
// are.
void UseDarkPalette(CActorPlayer& hero) {
  CRenderScene* scene = CurrentRenderScene();
  CTextureLibrary* library = scene != nullptr ? scene->Textures() : nullptr;
  // The parts are changed only when a render scene, its texture library, a loaded dark texture
  // slot and the mesh parts all exist; otherwise the function returns without changes.
  if (library == nullptr || library->GetTextureSlot(kDarkTexture) == nullptr || hero.MeshParts() == nullptr)
    return;
  // The texture is marked as needed before any part uses it, so the level keeps it loaded.
  library->MarkUsed(kDarkTexture, kTextureNeeded);
  for (int32_t i = 0; i < hero.MeshPartCount(); ++i) {
    // Passing -1 applies the texture to every group of the part; null parts are skipped.
    if (hero.MeshParts()[i] != nullptr) hero.MeshParts()[i]->SetTextureById(-1, kDarkTexture);
  }
}

}  // namespace

int CreateHero(CObjectWorld* world, int32_t chapter, int32_t level, CActorPlayer** out) {
  *out = nullptr;
  // After any failure the half-built hero is deleted, so the caller owns *out only when 0 is
  // returned.
  auto* hero = GameNew<CActorPlayer>(world);
  if (hero == nullptr) return -1;
  if (hero->Reset(0) != 0) {
    GameDelete(hero);
    return -1;
  }
  hero->appearance = 0;
  if (hero->SetModel(0) != 0) {
    GameDelete(hero);
    return -1;
  }
  hero->firstPart = 0;
  hero->endPart = 1;
  if (chapter == kDarkChapter) UseDarkPalette(*hero);
  // Example: chapter 8 gives 1; chapter 9 level 2 gives 0; chapter 9 level 1 gives 1; chapter 6
  // gives 0.
  hero->ropeAvailable = chapter >= 7 && !(chapter == 9 && (level == 2 || level == 3)) ? 1 : 0;
  *out = hero;
  return 0;
}

CActorPlayer::~CActorPlayer() {
  // The own rope is created by the hero and deleted only here; ropes of the level are only
  // referenced and not deleted.
  GameDelete(ownRope);
  ownRope = nullptr;
  FreeAttachments();
  GameDelete(weaponTrail);
  weaponTrail = nullptr;
}

// --- state ---------------------------------------------------------------------

int CActorPlayer::IsDead() const {
  // This depends on every dying and dead state lying between DYING and SCRIPT_DEAD in the state
  // enum.
  return state >= +PlayerState::DYING && state <= +PlayerState::SCRIPT_DEAD ? 1 : 0;
}

int CActorPlayer::IsCombatState(int32_t s) const {
  if (s >= +PlayerState::COMBAT_STANCE && s <= +PlayerState::COMBAT_SPRINT) return 1;
  // Standing, running and sprinting count as combat only while the inCombat byte is set; the
  // combat states count as combat regardless of that byte.
  return inCombat && (s == +PlayerState::STAND || s == +PlayerState::RUN || s == +PlayerState::SPRINT) ? 1
                                                                                                       : 0;
}

// --- animation -------------------------------------------------------------------

void CActorPlayer::SetAnimation(int32_t animation, int32_t animFlags) {
  const int32_t current = CurrentAnimation(this);
  // animEnded is cleared only on a real change, so asking again for the playing animation keeps
  // its end flag.
  if (animation != current) {
    animEnded = 0;
    if (animation == +HeroAnim::FINISHER_LAND) animFrozen = 1;
  }
  CGameObject::SetAnimation(animation, animFlags);
}

// --- weapon ----------------------------------------------------------------------

int CActorPlayer::IsWeaponDrawn() {
  // Only the low two bits of the world's weapon are used, giving weapon 0 to 3 in attachment slots
  // 3 to 6; without a world, weapon 0 is used.
  const int32_t weapon = world != nullptr ? world->CurrentWeapon() & 3 : 0;
  const int32_t slotIndex = kFirstWeaponSlot + weapon;
  if (attachmentBones == nullptr || slotIndex >= attachmentCount) return 0;
  return attachmentBones[slotIndex] != -1 ? 1 : 0;
}

void CActorPlayer::DrawWeapon() {
  const int32_t weapon = world != nullptr ? world->CurrentWeapon() & 3 : 0;
  for (int32_t w = 0; w < 4; ++w) {
    const int32_t slotIndex = kFirstWeaponSlot + w;
    // If the slots end early, the slots already handled keep their new bones and the rest stay as
    // they were.
    if (attachmentBones == nullptr || slotIndex >= attachmentCount) return;
    // Only the current weapon's slot gets the weapon bone; -1 marks a slot as hidden, which is
    // what IsWeaponDrawn tests.
    attachmentBones[slotIndex] = w == weapon ? kHeroWeaponBone : -1;
  }
}

void CActorPlayer::HolsterWeapon() {
  for (int32_t w = 0; w < 4; ++w) HideAttachment(kFirstWeaponSlot + w);
}

// --- collision box and probes -------------------------------------------------------

void CActorPlayer::GetCollisionBox(int32_t* box, int32_t px, int32_t py, int32_t pz) {
  box[kBoundMinX] = -kBodyHalf;
  box[kBoundMaxX] = kBodyHalf;
  box[kBoundMinY] = -kBodyHalf;
  box[kBoundMaxY] = kBodyHalf;
  box[kBoundMinZ] = kHeroBoxFeet;
  // Crouching and crawling widen the box in x and lower its top. Bar hanging and bar climbing
  // raise the top. Every other state uses the standard body height.
  if (state == +PlayerState::CROUCH || state == +PlayerState::CRAWL) {
    box[kBoundMinX] = -kCrouchHalfX;
    box[kBoundMaxX] = kCrouchHalfX;
    box[kBoundMaxZ] = kCrouchTop;
  } else if (state == +PlayerState::BAR_HANG || state == +PlayerState::BAR_CLIMB) {
    box[kBoundMaxZ] = kTallTop;
  } else {
    box[kBoundMaxZ] = kBodyHeight;
  }
  const int32_t animation = CurrentAnimation(this);
  // This rounds the body heading to the nearest quarter turn of 1024 units. Example: 1024 gives
  // (1536 >> 10) & 3 = 1, and 1535 also gives 1.
  const int32_t q = ((bodyHeading + 512) >> 10) & 3;
  if (animation >= +HeroAnim::BOX_SIDE_IN_FIRST && animation <= +HeroAnim::BOX_SIDE_IN_LAST) {
    const int index[4] = {kBoundMinX, kBoundMinY, kBoundMaxX, kBoundMaxY};
    // While sliding into a box, the side the hero faces is pulled in to 0.29 m. Example: q = 1
    // sets min y to +kPulledIn, so y runs from 0.29 m to kBodyHalf.
    box[index[q]] = q < 2 ? kPulledIn : -kPulledIn;
  } else if (animation >= +HeroAnim::BOX_OTHER_SIDE_IN_FIRST &&
             animation <= +HeroAnim::BOX_OTHER_SIDE_IN_LAST) {
    const int index[4] = {kBoundMaxX, kBoundMaxY, kBoundMinX, kBoundMinY};
    // The other side uses the opposite bound for each quarter, with the sign flipped.
    box[index[q]] = q < 2 ? -kPulledIn : kPulledIn;
  }
  // The box is built around the origin first and then moved to the point, so the caller gets world
  // bounds.
  box[kBoundMinX] += px;
  box[kBoundMaxX] += px;
  box[kBoundMinY] += py;
  box[kBoundMaxY] += py;
  box[kBoundMinZ] += pz;
  box[kBoundMaxZ] += pz;
}

void CActorPlayer::GetHeldObjectBox(int32_t* box, int32_t px, int32_t py, int32_t pz) {
  ::GetHeldObjectBox(*this, box, px, py, pz);
}

int CActorPlayer::IsPositionFree(const int32_t* point) {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  // With no collision world, every position counts as free.
  if (collision == nullptr) return 1;
  int32_t box[6];
  GetCollisionBox(box, point[0], point[1], point[2]);
  if (collision->TestBox(box) != 0) return 0;
  // A held boxed object has to fit at the point as well as the hero.
  if (HoldsBoxedObject(*this)) {
    GetHeldObjectBox(box, point[0], point[1], point[2]);
    if (collision->TestBox(box) != 0) return 0;
  }
  return 1;
}

int32_t CActorPlayer::ProbeFloor(int32_t px, int32_t py, int32_t pz) {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return kNoFloor;
  // Each probe overwrites the probeHit member, so it holds the last probe's hit after the call.
  collision->ProbeFloor(&probeHit, px, py, pz, INT32_MIN);
  return probeHit.kind != kHitNone ? probeHit.z : kNoFloor;
}

int32_t CActorPlayer::ProbeCeiling(int32_t px, int32_t py, int32_t pz) {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return kNoCeiling;
  collision->ProbeCeiling(&probeHit, px, py, pz, INT32_MAX);
  return probeHit.kind != kHitNone ? probeHit.z : kNoCeiling;
}

// --- drawing -------------------------------------------------------------------------

void CActorPlayer::RenderTinted(CRasterizer* renderer, int32_t bare) {
  int32_t* tint = world != nullptr ? world->CharacterTint() : nullptr;
  // When the world has no tint, these defaults are never used and nothing is restored.
  int32_t kept[3] = {255, 255, 255};
  if (tint != nullptr) {
    for (int i = 0; i < 3; ++i) {
      kept[i] = tint[i];
      // The world's shared tint is replaced by the hero's light colour only for the base render,
      // then put back. Any other character drawn afterwards therefore keeps its own tint.
      tint[i] = lightColour[i];
    }
  }
  CActor::Render(renderer);
  if (tint != nullptr) {
    for (int i = 0; i < 3; ++i) tint[i] = kept[i];
  }
  // A bare draw, a dying or dead hero, or a null renderer leaves out the weapon trail and the
  // rope.
  if (bare || (state >= +PlayerState::DYING && state <= +PlayerState::SCRIPT_DEAD) || renderer == nullptr)
    return;
  if (weaponTrail != nullptr) weaponTrail->Render(renderer, kDrawCullBack, 0, 0);
  // The own rope is drawn only while the show timer or the lay timer is non-zero.
  if (ownRope != nullptr && (ropeShowTimer != 0 || ropeLayTimer != 0)) ownRope->Render(renderer);
}

void CActorPlayer::DebugRender(CRasterizer* renderer) {
  CActor::DebugRender(renderer);
  if (renderer == nullptr) return;
  int32_t box[6];
  GetCollisionBox(box, physPos[0], physPos[1], physPos[2]);
  // The box in level units, drawn from the renderer's current matrix.
  for (int i = 0; i < 6; ++i) box[i] = FixedToLevel(box[i]);
  DrawDebugBox(renderer, box[kBoundMinX], box[kBoundMinY], box[kBoundMinZ], box[kBoundMaxX], box[kBoundMaxY],
               box[kBoundMaxZ]);
  const int32_t mx = FixedToLevel(physPos[0]);
  const int32_t my = FixedToLevel(physPos[1]);
  const int32_t mz = FixedToLevel(physPos[2]);
  // A zero-width box from the physics position up 48 level units marks the hero's origin.
  DrawDebugBox(renderer, mx, my, mz, mx, my, mz + 48);
}

// --- the saved record -------------------------------------------------------------------

int CActorPlayer::SaveState(CMemStream* stream) {
  stream->WriteU8(actionMode);
  stream->WriteU8(attachmentCount);
  // The count is written as one byte, so LoadState can read it back before the bones.
  for (int32_t i = 0; i < attachmentCount; ++i) WriteS32(stream, attachmentBones[i]);
  const int32_t maximum = GetMaxHealth();
  // A hero without a maximum saves an empty gauge.
  WriteS32(stream, maximum > 0 ? static_cast<int32_t>((int64_t{health} << 16) / maximum) : 0);
  WriteS32(stream, stateTimer);
  WriteObjectRef(stream, heldObject);
  WriteS32(stream, holdBone);
  WriteS32s(stream, gripOffset, 3);
  WriteS32s(stream, boneOffset, 3);
  stream->WriteU8(gripBone);
  uint8_t* captureFlag = world != nullptr ? world->WeaponCaptureFlag() : nullptr;
  stream->WriteU8(captureFlag != nullptr ? *captureFlag : 0);
  stream->WriteU8(animFrozen);
  Mat34* capture = world != nullptr ? world->WeaponCaptureMatrix() : nullptr;
  const Mat34 none;
  // Without a world capture matrix, a default-constructed matrix is written so that the record
  // keeps its size.
  WriteS32s(stream, (capture != nullptr ? capture : &none)->m, 12);
  return 1;
}

int CActorPlayer::LoadState(CMemStream* stream) {
  actionMode = stream->ReadU8();
  const int32_t count = stream->ReadU8();
  // Every saved bone is read, even past the hero's own slot count, so the stream stays aligned;
  // bones beyond the slots are dropped.
  for (int32_t i = 0; i < count; ++i) {
    const int32_t bone = ReadS32(stream);
    if (attachmentBones != nullptr && i < attachmentCount) attachmentBones[i] = bone;
  }
  const int64_t fraction = ReadS32(stream);
  // A fraction outside 0..1 is clamped by SetHealth.
  SetHealth(static_cast<int32_t>(fraction * GetMaxHealth() >> 16));
  stateTimer = ReadS32(stream);
  heldObject = ReadObjectRef(stream, world);
  holdBone = ReadS32(stream);
  ReadS32s(stream, gripOffset, 3);
  ReadS32s(stream, boneOffset, 3);
  gripBone = stream->ReadU8();
  const uint8_t captureFlag = stream->ReadU8();
  uint8_t* flag = world != nullptr ? world->WeaponCaptureFlag() : nullptr;
  // The capture flag and matrix are consumed from the stream even when the world has nowhere to
  // put them.
  if (flag != nullptr) *flag = captureFlag;
  animFrozen = stream->ReadU8();
  Mat34 matrix;
  ReadS32s(stream, matrix.m, 12);
  Mat34* capture = world != nullptr ? world->WeaponCaptureMatrix() : nullptr;
  if (capture != nullptr) *capture = matrix;
  return 1;
}

int32_t CActorPlayer::PathRecordIndex(const LevelRecord* record) {
  if (record == nullptr || world == nullptr) return -1;
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  // The index is valid only for a record inside the world's current record array; a pointer into
  // any other memory gives -1.
  if (records == nullptr || record < records || record >= records + count) return -1;
  return static_cast<int32_t>(record - records);
}

// The embedded anchor's block: flags, level position, 16.16 position,
// heading, hang height, event index, kind and record index, then zeros.
void CActorPlayer::WriteAnchorBlock(CMemStream* stream) const {
  uint8_t block[kAnchorBlockBytes] = {};
  const int32_t words[kAnchorBlockWords] = {static_cast<int32_t>(anchor.Flags()),
                                            anchor.X(),
                                            anchor.Y(),
                                            anchor.Z(),
                                            anchor.pos[0],
                                            anchor.pos[1],
                                            anchor.pos[2],
                                            anchor.Heading(),
                                            anchor.hangHeight,
                                            anchor.eventIndex,
                                            static_cast<int32_t>(anchor.Kind()),
                                            anchor.RecordIndex()};
  // The words are copied in native byte order into a zeroed block, so bytes 48 to 143 are always
  // zero.
  std::memcpy(block, words, sizeof(words));
  stream->Write(block, kAnchorBlockBytes);
}

void CActorPlayer::ReadAnchorBlock(CMemStream* stream) {
  uint8_t block[kAnchorBlockBytes] = {};
  stream->Read(block, kAnchorBlockBytes);
  int32_t words[kAnchorBlockWords];
  std::memcpy(words, block, sizeof(words));
  // Words 1 to 3 are the level position and words 4 to 6 the 16.16 position, matching the order
  // WriteAnchorBlock uses.
  anchor.Restore(static_cast<uint32_t>(words[0]), &words[1], &words[4], words[7], words[8], words[9],
                 static_cast<uint32_t>(words[10]), words[11]);
}

void CActorPlayer::Save(CMemStream* stream) {
  SaveState(stream);
  // The riding box is saved by its bounds, not by a pointer, so Load can find it again by matching
  // bounds.
  stream->WriteU8(ridingBox != nullptr ? 1 : 0);
  if (ridingBox != nullptr) {
    const int32_t bounds[6] = {ridingBox->minX, ridingBox->maxX, ridingBox->minY,
                               ridingBox->maxY, ridingBox->minZ, ridingBox->maxZ};
    WriteS32s(stream, bounds, 6);
    WriteS32s(stream, ridingBoxPos, 3);
  }
  WriteS32s(stream, sequenceAnims, 4);
  WriteS32(stream, sequenceStep);
  WriteS32(stream, hitKind);
  stream->WriteU8(pairedHit);
  const int32_t ledge[3] = {ledgeHeading, hangHeight, fallStartZ};
  WriteS32s(stream, ledge, 3);
  // These five words are read back one by one in Load, in this same order.
  const int32_t words22[5] = {grabFlag, weaponRequest, awarenessCounter, frameStamp, controlRotation};
  WriteS32s(stream, words22, 5);
  stream->WriteU8(specialShotFrame);
  stream->WriteU8(specialShotPending);
  stream->WriteU8(inputOpposite);
  const int32_t timers[4] = {ropeLayTimer, ropeShowTimer, pushTimer, jumpGrace};
  WriteS32s(stream, timers, 4);
  stream->WriteU8(onGround);
  stream->WriteU8(knockPending);
  stream->WriteU8(inCombat);
  WriteS32s(stream, physPos, 3);
  const int32_t position[3] = {x, y, z};
  WriteS32s(stream, position, 3);
  WriteS32s(stream, velocity, 3);
  WriteS32s(stream, acceleration, 3);
  stream->WriteU8(static_cast<uint8_t>(previousState));
  // State and previous state are stored as one byte each, so both must stay within 0 to 255.
  stream->WriteU8(static_cast<uint8_t>(state));
  const int32_t headings[3] = {bodyHeading, heading, desiredHeading};
  WriteS32s(stream, headings, 3);
  WriteS32(stream, static_cast<int32_t>(heroFlags));
  stream->WriteU8(ropeAvailable);
  const int32_t counts[5] = {shotCount, throwCount, weaponUnlocked, itemCountA, itemCountB};
  WriteS32s(stream, counts, 5);
  WriteS32(stream, animSpeed);
  stream->WriteU8(inFloorTrap);
  WriteS32(stream, jumpLimit);
  if (anim != nullptr) {
    anim->SaveState(stream);
  } else {
    const uint8_t none[kAnimStateBytes] = {};
    stream->Write(none, kAnimStateBytes);
  }
  WriteS32(stream, appearance);
  WriteAnchorBlock(stream);
  // Anchors and ropes other than the hero's own are saved by reference; an
  // own rope never hung counts as hung from the embedded anchor.
  WriteOptionalRef(stream, ropeAnchor != &anchor, ropeAnchor);
  const CAnchorPoint* hungFrom = ownRope != nullptr ? ownRope->anchor : nullptr;
  WriteOptionalRef(stream, hungFrom != nullptr && hungFrom != &anchor, hungFrom);
  // Flag 0 stands for the own rope and for none: it loads as the own rope
  // while he swings (state 32), the only state that holds a rope, else as
  // none; so a hero on no rope keeps the record's smallest size.
  WriteOptionalRef(stream, heldRope != ownRope && heldRope != nullptr, heldRope);
  // These four references are written unconditionally, unlike the optional ones above.
  WriteObjectRef(stream, anchorOwner);
  WriteObjectRef(stream, heldRef);
  WriteObjectRef(stream, itemInHand);
  WriteObjectRef(stream, knockSource);
  const int32_t turns[4] = {turnWord, turnValue, ropePush, comboLevel};
  WriteS32s(stream, turns, 4);
  stream->WriteU8(turnFlag);
  stream->WriteU8(stepDownCount);
  WriteS32s(stream, lastFreePos, 3);
  // jumpGrace is also written in the timers group above; Load reads it at both places, and the
  // second read is the one that stays.
  const int32_t jumps[4] = {lastFreeHeading, jumpValueA, jumpValueB, jumpGrace};
  WriteS32s(stream, jumps, 4);
  WriteS32(stream, runFrames);
  WriteS32(stream, walkFrames);
  WriteS32(stream, pathSide);
  WriteS32s(stream, pathWords, 5);
  stream->WriteU8(pathSteering);
  WriteS32(stream, pathHeading);
  stream->WriteU8(pathFlag);
  // Each path record is stored as its index in the world's records, or -1.
  for (LevelRecord* record : pathRecords) WriteS32(stream, PathRecordIndex(record));
  WriteS32(stream, axisLockX);
  WriteS32(stream, axisLockY);
  WriteS32(stream, axisWord);
}

void CActorPlayer::Load(CMemStream* stream) {
  LoadState(stream);
  // The box pointer is cleared first, so a record without a riding box, or a box whose bounds no
  // longer match, leaves the hero riding nothing.
  ridingBox = nullptr;
  if (stream->ReadU8() == 1) {
    int32_t bounds[6];
    ReadS32s(stream, bounds, 6);
    ReadS32s(stream, ridingBoxPos, 3);
    CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
    ridingBox = collision != nullptr ? collision->FindBoxByBounds(bounds) : nullptr;
  }
  ReadS32s(stream, sequenceAnims, 4);
  sequenceStep = ReadS32(stream);
  // A step outside the sequence starts it again at its last step.
  if (sequenceStep < 0 || sequenceStep > 3) sequenceStep = 3;
  hitKind = ReadS32(stream);
  pairedHit = stream->ReadU8();
  ledgeHeading = ReadS32(stream);
  hangHeight = ReadS32(stream);
  fallStartZ = ReadS32(stream);
  grabFlag = ReadS32(stream);
  weaponRequest = ReadS32(stream);
  awarenessCounter = ReadS32(stream);
  frameStamp = ReadS32(stream);
  controlRotation = ReadS32(stream);
  specialShotFrame = stream->ReadU8();
  specialShotPending = stream->ReadU8();
  inputOpposite = stream->ReadU8();
  ropeLayTimer = ReadS32(stream);
  ropeShowTimer = ReadS32(stream);
  pushTimer = ReadS32(stream);
  jumpGrace = ReadS32(stream);
  onGround = stream->ReadU8();
  knockPending = stream->ReadU8();
  inCombat = stream->ReadU8();
  ReadS32s(stream, physPos, 3);
  x = ReadS32(stream);
  y = ReadS32(stream);
  z = ReadS32(stream);
  ReadS32s(stream, velocity, 3);
  ReadS32s(stream, acceleration, 3);
  previousState = stream->ReadU8();
  // The states are read as unsigned bytes, matching how Save wrote them.
  state = stream->ReadU8();
  bodyHeading = ReadS32(stream);
  heading = ReadS32(stream);
  desiredHeading = ReadS32(stream);
  heroFlags = static_cast<uint32_t>(ReadS32(stream));
  ropeAvailable = stream->ReadU8();
  shotCount = ReadS32(stream);
  throwCount = ReadS32(stream);
  weaponUnlocked = ReadS32(stream);
  itemCountA = ReadS32(stream);
  itemCountB = ReadS32(stream);
  animSpeed = ReadS32(stream);
  inFloorTrap = stream->ReadU8();
  jumpLimit = ReadS32(stream);
  if (anim != nullptr) {
    anim->LoadState(stream);
  } else {
    stream->Skip(kAnimStateBytes);
  }
  appearance = ReadS32(stream);
  // The part range and the appearance are applied as soon as the appearance row is read, before
  // the anchor block and references that follow.
  SetPartRangeFromAppearance();
  ApplyAppearance();
  ReadAnchorBlock(stream);
  // With flag 1 a reference follows, else the default stays. A reference
  // into another list than the anchors' loads as the embedded anchor, one
  // outside the ropes' as none.
  ropeAnchor = ReadOptionalRef(stream, world, LIST_ANCHORS, &anchor, &anchor);
  auto* hungFrom =
      dynamic_cast<CAnchorPoint*>(ReadOptionalRef(stream, world, LIST_ANCHORS, &anchor, &anchor));
  // The own rope's anchor is never left null after a load.
  if (ownRope != nullptr) ownRope->anchor = hungFrom != nullptr ? hungFrom : &anchor;
  heldRope =
      ReadOptionalRef(stream, world, LIST_ROPES, state == +PlayerState::ROPE_SWING ? ownRope : nullptr);
  anchorOwner = ReadObjectRef(stream, world);
  heldRef = ReadObjectRef(stream, world);
  itemInHand = ReadObjectRef(stream, world);
  knockSource = ReadObjectRef(stream, world);
  turnWord = ReadS32(stream);
  turnValue = ReadS32(stream);
  ropePush = ReadS32(stream);
  comboLevel = ReadS32(stream);
  turnFlag = stream->ReadU8();
  stepDownCount = stream->ReadU8();
  ReadS32s(stream, lastFreePos, 3);
  lastFreeHeading = ReadS32(stream);
  jumpValueA = ReadS32(stream);
  jumpValueB = ReadS32(stream);
  jumpGrace = ReadS32(stream);
  runFrames = ReadS32(stream);
  walkFrames = ReadS32(stream);
  pathSide = ReadS32(stream);
  ReadS32s(stream, pathWords, 5);
  pathSteering = stream->ReadU8();
  pathHeading = ReadS32(stream);
  pathFlag = stream->ReadU8();
  int32_t recordCount = 0;
  LevelRecord* records = world != nullptr ? world->Records(&recordCount) : nullptr;
  for (LevelRecord*& record : pathRecords) {
    const int32_t index = ReadS32(stream);
    // An index of -1, or one beyond the current level's records, loads as no record.
    record = records != nullptr && index >= 0 && index < recordCount ? &records[index] : nullptr;
  }
  axisLockX = ReadS32(stream);
  axisLockY = ReadS32(stream);
  axisWord = ReadS32(stream);
  // A level restart keeps everything read but puts the hero standing, with his velocity and
  // acceleration cleared, overriding the saved states and motion.
  if (world != nullptr && world->IsRestartingLevel()) {
    state = +PlayerState::STAND;
    previousState = +PlayerState::STAND;
    for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  }
}
