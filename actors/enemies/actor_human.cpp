// The humanoid enemy's life: construction, the set-up by record type and
// variant, its animations, its first facing, its weapon and its brain.
#include "actors/enemies/actor_human.h"

#include <cstdlib>
#include <iterator>

#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/steer.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/mesh.h"
#include "world/objects/level_record.h"

// Only rows 0 to 9 are written; rows 10 to 17 are all zero by aggregate initialization.
// GetCombatParams picks the row by kind and level. For example, a townsman at level 0 reads row 9
// (health 25), and the boss of record type REC_BOSS_1 reads row 6 (health 800).
const int16_t kCombatRecords[kCombatRecordCount][kCombatRecordValues] = {
    {80, 0, 0, 1000, 1, 0, 0, 0, 10, 0, 0, 0},      {150, 0, 100, 700, 1, 1, 0, 0, 10, 15, 0, 0},
    {200, 100, 200, 400, 2, 2, 0, 0, 10, 25, 0, 0}, {280, 300, 1000, 100, 1, 2, 2, 0, 10, 15, 25, 25},
    {100, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0},         {140, 0, 0, 1000, 1, 0, 0, 0, 10, 0, 0, 0},
    {800, 0, 0, 1000, 1, 0, 0, 0, 10, 0, 0, 0},     {800, 0, 0, 1000, 1, 0, 0, 0, 10, 0, 0, 0},
    {1200, 0, 0, 1000, 1, 0, 0, 0, 10, 0, 0, 0},    {25, 0, 0, 1000, 1, 0, 0, 0, 10, 0, 0, 0},
};

namespace {

// The per-mille chances to block the hero's blow, by difficulty.
constexpr int16_t kBlockChances[3][5] = {
    {100, 300, 400, 500, 1000}, {200, 400, 600, 700, 1000}, {400, 500, 700, 800, 1000}};
// Twelve zeros, returned by GetCombatParams for any row outside 0 to 17. A caller that reads value
// 0 from it for maximum health gets 0.
constexpr int16_t kNoCombat[kCombatRecordValues] = {};

// The appearance by variant of record type 18 (table A) and of record types
// 2, 3, 15 and 16 (table B).
constexpr int32_t kAppearanceA[] = {2, 3, 23, 24, 25, 38, 37, 39, 41, 42};
// Indexed by the variant. Its 33 entries cover variants 0 to 32; through TableValue, any other
// variant gives appearance 0.
constexpr int32_t kAppearanceB[] = {1,  1,  13, 14, 15, 0,  16, 17, 18, 19, 20, 11, 22, 23, 24, 25, 28,
                                    29, 30, 31, 32, 33, 34, 35, 36, 40, 39, 2,  3,  26, 43, 44, 45};

// Tells ApplySetupRow where the appearance comes from. FIXED takes the row's own value, TABLE_A
// and TABLE_B index a table by the variant, and BOWMAN gives 26 to variants 0 and 1 and 0 to any
// other.
enum class AppearanceFrom : uint8_t { FIXED, TABLE_A, TABLE_B, BOWMAN };
// COMBAT_RECORD reads value 0 of the record for the actor's level. This only works after
// ApplySetupRow has already written kind and level, because GetCombatParams selects its row from
// both.
enum class HealthFrom : uint8_t { FIXED, COMBAT_RECORD };

struct Attachment {
  int16_t model;
  int16_t slot;
  int16_t bone;
};

constexpr int32_t kNoModel = -1;
// Sentinel for the level field: the level takes the variant instead. For example, REC_ENEMY_ELITE
// with variant 3 gets level 3, combat record 3 (health 280) and block-chance column 3.
constexpr int32_t kLevelOfVariant = -1;

// One record type's set-up.
struct SetupRow {
  int32_t type;
  // Copied into kind, which HasKind tests to choose animations, combat records, block chances and
  // brains.
  uint32_t kind;
  int32_t level;  // kLevelOfVariant: the variant
  AppearanceFrom appearanceFrom;
  int32_t appearance;  // FIXED
  HealthFrom healthFrom;
  int32_t health;  // FIXED
  // kNoModel keeps whatever model the actor already has. A plain townsman or woman replaces this
  // value with kPlainModel.
  int32_t model;
  // The number of leading entries of attachments that are attached, at most 2. It is forced to 0
  // for the plain variant.
  int32_t attachmentCount;
  Attachment attachments[2];
};

// Searched linearly by FindSetupRow, so the first row with a matching type wins. Any record type
// missing here makes Setup return -1.
constexpr SetupRow kSetupRows[] = {
    {REC_BOSS_T0,
     ENEMY_KIND_SOLDIER,
     0,
     AppearanceFrom::FIXED,
     2,
     HealthFrom::COMBAT_RECORD,
     0,
     10,
     1,
     {{11, 0, 2}}},
    {REC_ENEMY,
     ENEMY_KIND_TOWNSMAN,
     0,
     AppearanceFrom::TABLE_B,
     0,
     HealthFrom::FIXED,
     1,
     0,
     1,
     {{17, 3, -1}}},
    {REC_ENEMY_WOMAN, ENEMY_KIND_WOMAN, 0, AppearanceFrom::TABLE_B, 0, HealthFrom::FIXED, 1, 0, 0, {}},
    {REC_ENEMY_BOWMAN,
     ENEMY_KIND_BOWMAN,
     0,
     AppearanceFrom::BOWMAN,
     0,
     HealthFrom::FIXED,
     25,
     kNoModel,
     2,
     {{42, 0, 5}, {17, 3, -1}}},
    {REC_ENEMY_GUARD,
     ENEMY_KIND_GUARD,
     0,
     AppearanceFrom::TABLE_B,
     0,
     HealthFrom::FIXED,
     300,
     kNoModel,
     1,
     {{60, 1, 1}}},
    {REC_ENEMY_BRUTE,
     ENEMY_KIND_BRUTE,
     0,
     AppearanceFrom::TABLE_B,
     0,
     HealthFrom::FIXED,
     600,
     kNoModel,
     0,
     {}},
    {REC_ENEMY_ELITE,
     ENEMY_KIND_ELITE,
     kLevelOfVariant,
     AppearanceFrom::TABLE_A,
     0,
     HealthFrom::COMBAT_RECORD,
     0,
     kNoModel,
     2,
     {{79, 2, 2}, {17, 3, -1}}},
    {REC_ENEMY_DUELIST,
     ENEMY_KIND_DUELIST,
     0,
     AppearanceFrom::FIXED,
     27,
     HealthFrom::COMBAT_RECORD,
     0,
     kNoModel,
     1,
     {{71, 3, -1}}},
    {REC_FRIENDLY_SHOOTER,
     ENEMY_KIND_MARKED,
     0,
     AppearanceFrom::FIXED,
     40,
     HealthFrom::FIXED,
     1,
     kNoModel,
     0,
     {}},
    {REC_ENEMY_THROWER,
     ENEMY_KIND_THROWER,
     0,
     AppearanceFrom::FIXED,
     41,
     HealthFrom::FIXED,
     25,
     kNoModel,
     1,
     {{17, 3, -1}}},
    {REC_BOSS_T29,
     ENEMY_KIND_ARMED_BOSS,
     5,
     AppearanceFrom::FIXED,
     3,
     HealthFrom::COMBAT_RECORD,
     0,
     12,
     2,
     {{18, 2, -1}, {19, 3, 1}}},
    {REC_RIDER_FOE,
     ENEMY_KIND_RIDING_FOE,
     5,
     AppearanceFrom::FIXED,
     5,
     HealthFrom::COMBAT_RECORD,
     0,
     13,
     0,
     {}},
    {REC_BOSS_1,
     ENEMY_KIND_BOSS_35,
     6,
     AppearanceFrom::FIXED,
     6,
     HealthFrom::COMBAT_RECORD,
     0,
     9,
     1,
     {{25, 3, 1}}},
    {REC_BOSS_3,
     ENEMY_KIND_RIDING_BOSS,
     7,
     AppearanceFrom::FIXED,
     7,
     HealthFrom::COMBAT_RECORD,
     0,
     14,
     0,
     {}},
    {REC_BOSS_4,
     ENEMY_KIND_BOSS_38,
     8,
     AppearanceFrom::FIXED,
     8,
     HealthFrom::COMBAT_RECORD,
     0,
     16,
     2,
     {{271, 0, 0}, {270, 3, -1}}},
};

// Setup rejects any type above this one before it changes any state.
constexpr int32_t kLastRecordType = REC_BOSS_4;
// Record types 2 and 3: variant 1 is the figure of model 7.
constexpr int32_t kTownsmanType = REC_ENEMY;
constexpr int32_t kWomanType = REC_ENEMY_WOMAN;
constexpr int32_t kPlainVariant = 1;
// Replaces the row's model, which is 0 for both townsfolk rows. The plain variant therefore loads
// this figure instead.
constexpr int32_t kPlainModel = 7;
constexpr int32_t kPlainAppearance = 1;
// Record type 0: a soldier's look and size are drawn.
constexpr int32_t kSoldierType = 0;
constexpr int32_t kSoldierTexture = 2;
constexpr int32_t kSoldierTextureA = 10;
constexpr int32_t kSoldierTextureB = 11;
// ResetState sets the scale to 32, so roughly half the soldiers end up drawn at 35 instead.
constexpr int32_t kTallSoldierScale = 35;
// ApplySetupRow gives this type the immune flag after ResetState has cleared it.
constexpr int32_t kEliteType = 18;
constexpr int32_t kMarkedType = 22;
// The appearance drawn as one part.
constexpr int32_t kOnePartAppearance = 38;
constexpr int32_t kBowmanAppearance = 26;

// ResetState ANDs flags with this mask. It keeps bits 0 to 15 and bit 26. Of the named object
// flags, it clears bit 16 (turned soldier), 22 (immune), 23 (draw option), 27 (dozing) and 28 (hit
// immune).
constexpr uint32_t kSetupClearedFlags = 0xE722FFFF;

// A target-point record with this bit can be faced by any actor whose home node links no usable
// marker.
constexpr uint32_t kRecordFaceAny = 2;

const SetupRow* FindSetupRow(int32_t type) {
  for (const SetupRow& row : kSetupRows) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

// Out-of-range indexes, negative ones included, give otherwise. For example, index 33 into the
// 33-entry table B returns 0.
int32_t TableValue(const int32_t* table, int32_t count, int32_t index, int32_t otherwise) {
  return index >= 0 && index < count ? table[index] : otherwise;
}

}  // namespace

CActorHuman::CActorHuman(CObjectWorld* owner) : CEnemy(owner) {
  // Stays the kind until Setup applies a row.
  kind = ENEMY_KIND_TOWNSMAN;
  scriptIndex = -1;
  shadowFollow = 1;
  // Set to their working values by the reset of each set-up.
  lowHealthPercent = 0;
  emitsStimuli = 0;
}

CActorHuman::~CActorHuman() {
  // Leaves the current brain through RemoveActor and clears the pointer.
  AttachBrain(nullptr);
}

int CActorHuman::ResetState() {
  holdFacing = 0;
  // Runs before ApplySetupRow writes the new kind, so any idle substitution follows the kind and
  // combat state the actor still holds.
  SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
  flags &= kSetupClearedFlags;
  lastSeenTick = -1;
  scriptIndex = -1;
  sightEvent = -1;
  lowHealthPercent = 255;
  // Default scale; ApplySetupRow may raise it to 35 for a soldier.
  actorScale = 32;
  runFlag = 0;
  awareness = 0;
  unseenTicks = 0;
  statusIcon = 0;
  statusIconTicks = 0;
  requiredBrainKind = 0;
  alwaysAlert = 0;
  zone = nullptr;
  staysSuspicious = 0;
  commandLock = 0;
  sightMode = 0;
  sightCounter = 0;
  onBoxKind4 = 0;
  aimDone = 0;
  aimTarget = nullptr;
  animQueueCount = 0;
  emitsStimuli = 1;
  MarkForScript(false);
  return 0;
}

int CActorHuman::ResetAttachments() {
  // Four slots, since ShowWeapon works on slot 3 and needs more than three.
  return AllocAttachments(4);
}

int CActorHuman::Setup(int32_t type, int32_t variantValue) {
  // Nothing is written on this path. For a lower type missing from kSetupRows, the fields and
  // ResetState below have already run before -1 is returned.
  if (type > kLastRecordType) return -1;
  appearance = 0;
  recordType = type;
  variant = variantValue;
  ResetState();
  const SetupRow* row = FindSetupRow(type);
  if (row == nullptr) return -1;
  // ApplySetupRow dereferences FindSetupRow's result without checking it, so it relies on the test
  // just above.
  return ApplySetupRow(type, variantValue);
}

int CActorHuman::ApplySetupRow(int32_t type, int32_t variantValue) {
  // Preconditions: the type is listed in kSetupRows, and ResetState has already run.
  const SetupRow& row = *FindSetupRow(type);
  const bool townsfolk = type == kTownsmanType || type == kWomanType;
  const bool plain = townsfolk && variantValue == kPlainVariant;

  kind = row.kind;
  level = row.level == kLevelOfVariant ? variantValue : row.level;
  switch (row.appearanceFrom) {
    case AppearanceFrom::FIXED:
      appearance = row.appearance;
      break;
    case AppearanceFrom::TABLE_A:
      // For example, variant 5 gives appearance 38, which later sets endPart to 1.
      appearance = TableValue(kAppearanceA, std::size(kAppearanceA), variantValue, 0);
      break;
    case AppearanceFrom::TABLE_B:
      appearance = TableValue(kAppearanceB, std::size(kAppearanceB), variantValue, 0);
      break;
    case AppearanceFrom::BOWMAN:
      appearance = variantValue == 0 || variantValue == 1 ? kBowmanAppearance : 0;
      break;
  }
  // The maximum health is set first, then current health is filled to it. For example, REC_BOSS_1
  // gets row 6 and 800 health, while REC_ENEMY_GUARD gets its fixed 300.
  SetMaxHealth(row.healthFrom == HealthFrom::COMBAT_RECORD ? GetCombatParams(-1)[0] : row.health);
  SetHealth(GetMaxHealth());

  const int32_t model = plain ? kPlainModel : row.model;
  if (model != kNoModel) {
    const int result = SetModel(model);
    // A failed model load returns here, before the attachments are reset.
    if (result < 0) return result;
  }
  if (plain) appearance = kPlainAppearance;

  if (type == kSoldierType && world != nullptr) {
    // Both draws count, with or without a part to dress.
    const int32_t look = world->RandomRange(1, 90);
    CMeshInstance* first = MeshPartCount() > 0 ? MeshParts()[0] : nullptr;
    if (first != nullptr && look < 31) {
      first->SetTextureById(kSoldierTexture, kSoldierTextureA);
    } else if (first != nullptr && look <= 60) {
      first->SetTextureById(kSoldierTexture, kSoldierTextureB);
    }
    if (world->RandomRange(1, 90) < 45) actorScale = kTallSoldierScale;
  }
  // Retextures the first texture group of every mesh part in the dark chapter, for townsfolk other
  // than the plain figure.
  if (townsfolk && !plain && world != nullptr && world->CurrentChapter() == kDarkChapter) {
    for (int32_t i = MeshPartCount() - 1; i >= 0; --i) {
      CMeshInstance* part = MeshParts()[i];
      if (part == nullptr || part->groupCount == 0 || part->groupTextureIds == nullptr) continue;
      part->SetTextureById(part->groupTextureIds[0], kDarkTexture);
    }
  }
  if (type == kEliteType) flags |= kObjectImmune;
  if (type == kMarkedType && world != nullptr) world->SetMarkedActor(this);

  if (appearance == kOnePartAppearance && !plain) endPart = 1;

  // Attachments are reset only after the model is in place. This returns -1 rather than the
  // allocator's own result.
  if (ResetAttachments() < 0) return -1;
  // The plain townsman carries no weapon.
  const int32_t attachmentCount = plain ? 0 : row.attachmentCount;
  for (int32_t i = 0; i < attachmentCount; ++i) {
    const Attachment& a = row.attachments[i];
    // The first failure returns at once, and any earlier attachments stay attached.
    const int result = AttachModel(a.model, a.slot, a.bone);
    if (result < 0) return result;
  }
  return 0;
}

// --- animations ------------------------------------------------------------------

int32_t CActorHuman::FlatDistance(int64_t dx, int64_t dy) {
  return PlanarDistance(dx, dy);
}

int32_t CActorHuman::CurrentAnimation() const {
  return ::CurrentAnimation(this);
}

void CActorHuman::SetAnimation(int32_t animation, int32_t animFlags) {
  const int32_t current = CurrentAnimation();
  // In combat, IDLE becomes ARMED_IDLE only when running or already armed-idle. This is checked
  // before the elite mapping, so an elite in combat gets ARMED_IDLE rather than ELITE_IDLE.
  if (inCombat != 0 && animation == +EnemyAnim::IDLE) {
    animation = current == +EnemyAnim::RUN || current == +EnemyAnim::ARMED_IDLE ? +EnemyAnim::ARMED_IDLE
                                                                                : +EnemyAnim::IDLE;
  }
  if (HasKind(ENEMY_KIND_ELITE)) {
    if (animation == +EnemyAnim::IDLE) {
      animation = +EnemyAnim::ELITE_IDLE;
    } else if (animation == +EnemyAnim::RUN) {
      animation = +EnemyAnim::ELITE_MOVE;
    }
  }
  // Freezes the actor only on a change into a frozen animation. Once animFrozen is set,
  // AdvanceAnimation returns 0 and applies no root motion; nothing in this file clears it.
  if (animation != current && (animation == +EnemyAnim::FROZEN_A || animation == +EnemyAnim::FROZEN_B))
    animFrozen = 1;
  // Recorded even when the new animation is the same as the current one.
  previousAnim = static_cast<int16_t>(current);
  CEnemy::SetAnimation(animation, animFlags);
}

int CActorHuman::AdvanceAnimation(int32_t hold, int32_t rootMotion) {
  if (animFrozen != 0) return 0;
  if (hold == 0 || anim == nullptr) return CEnemy::AdvanceAnimation(hold, rootMotion);
  // Held: an animation played once stays on its last frame (a body stays
  // down) and reports its end from then on; a looping one wraps.
  anim->applyRootOffset = static_cast<uint8_t>(rootMotion);
  // Steps exactly one frame. The root step is then copied and added to rootTotal for each of the
  // three axes.
  const int ended = anim->Advance(1);
  for (int i = 0; i < 3; ++i) {
    rootDelta[i] = anim->rootDelta[i];
    rootTotal[i] += rootDelta[i];
  }
  return ended;
}

void CActorHuman::PlayUnlessPlaying(int32_t animation, int32_t animFlags) {
  // Compares the requested id, not the substituted one. For example, an elite that asks for IDLE
  // while ELITE_IDLE plays gets the animation restarted.
  if (CurrentAnimation() != animation) SetAnimation(animation, animFlags);
}

// --- facing and the weapon ---------------------------------------------------------

void CActorHuman::FaceInitialTarget(int32_t facePlayer) {
  // A held facing ignores both the hero and the markers.
  if (holdFacing == 1) return;
  if (facePlayer != 0) {
    // Without a hero, the actor keeps its facing and the markers are not tried.
    if (CActor* hero = Hero()) FaceTowards(hero->X(), hero->Y());
    return;
  }
  int32_t count = 0;
  LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  const LevelRecord* candidate = nullptr;
  auto isMarker = [](const LevelRecord& r) {
    return r.type == REC_TARGET_POINT && (r.flags & kRecordDisabled) == 0;
  };
  // First tries the links of the home node in order and takes the first enabled target point.
  if (records != nullptr && HomeNode() >= 0 && HomeNode() < count) {
    const LevelRecord& node = records[HomeNode()];
    for (int32_t i = 0; i < node.linkCount && node.links != nullptr && candidate == nullptr; ++i) {
      const int32_t link = node.links[i];
      if (link >= 0 && link < count && isMarker(records[link])) candidate = &records[link];
    }
  }
  // Fallback: the first enabled target point in the whole record list that carries kRecordFaceAny.
  for (int32_t i = 0; i < count && records != nullptr && candidate == nullptr; ++i) {
    if (isMarker(records[i]) && (records[i].flags & kRecordFaceAny) != 0) candidate = &records[i];
  }
  // When the choice is unchanged, the actor faces it again without measuring the distance again.
  // When both are null, nothing happens.
  if (candidate == initialTarget) {
    if (initialTarget != nullptr) FaceTowards(initialTarget->x, initialTarget->y);
    return;
  }
  initialTarget = candidate;
  if (candidate == nullptr) {
    initialTargetDistance = 0x7FFFFFFF;
    return;
  }
  // The differences are taken in 64 bits so that subtracting far-apart coordinates cannot
  // overflow.
  initialTargetDistance = FlatDistance(int64_t{candidate->x} - x, int64_t{candidate->y} - y);
  FaceTowards(candidate->x, candidate->y);
}

void CActorHuman::ShowWeapon(int32_t show) {
  // Does nothing without the bone array or without a fourth slot.
  if (attachmentBones == nullptr || attachmentCount <= 3) return;
  if (show == 0) {
    attachmentBones[3] = -1;
  } else if (attachmentBones[3] == -1) {
    attachmentBones[3] = 2;
  }
}

// --- combat records ------------------------------------------------------------------

const int16_t* CActorHuman::GetCombatParams(int32_t index) const {
  const int32_t i = index < 0 ? level : index;
  int32_t record;
  // The duelist always reads row 4 (health 100), whatever its level. The six listed kinds read
  // their level's row, and every other kind reads row 9 plus its level.
  if (HasKind(ENEMY_KIND_DUELIST)) {
    record = 4;
  } else if (HasKind(ENEMY_KIND_SOLDIER | ENEMY_KIND_ELITE | ENEMY_KIND_ARMED_BOSS | ENEMY_KIND_BOSS_35 |
                     ENEMY_KIND_RIDING_BOSS | ENEMY_KIND_BOSS_38)) {
    record = i;
  } else {
    record = 9 + i;
  }
  // A level past the table (record type 18's variants beyond 17) reads the
  // empty record.
  if (record < 0 || record >= kCombatRecordCount) return kNoCombat;
  return kCombatRecords[record];
}

int32_t CActorHuman::GetBlockChance(int32_t index) const {
  CProfile* profile = world != nullptr ? world->Profile() : nullptr;
  // Without a profile, or with a difficulty of 3 or more, row 0 is used. For example, a soldier at
  // level 2 on difficulty 1 blocks 600 times in a thousand.
  const int32_t difficulty = profile != nullptr && profile->difficulty < 3 ? profile->difficulty : 0;
  if (HasKind(ENEMY_KIND_SOLDIER | ENEMY_KIND_ELITE)) {
    const int32_t column = index < 0 ? level : index;
    // Levels past the table's five columns never block.
    return column >= 0 && column < 5 ? kBlockChances[difficulty][column] : 0;
  }
  // The duelist reads column 4, which is 1000 on every difficulty.
  if (HasKind(ENEMY_KIND_DUELIST)) return kBlockChances[difficulty][4];
  return 0;
}

// --- brains ---------------------------------------------------------------------------

int32_t CActorHuman::BrainKind() const {
  // Returns -1 when no brain leads the actor.
  return brain != nullptr ? brain->GetKind() : -1;
}

void CActorHuman::SetBrain(int32_t brainKind) {
  // JoinBrain's result is dropped.
  JoinBrain(brainKind);
}

int CActorHuman::JoinBrain(int32_t brainKind) {
  // Same kind: returns that kind and changes nothing.
  if (brain != nullptr && brain->GetKind() == brainKind) return brainKind;
  // The old brain is left before the new kind is checked, so a rejected or failed join leaves the
  // actor with no brain.
  if (brain != nullptr) {
    brain->RemoveActor(this);
    brain = nullptr;
  }
  if (brainKind < AI_BRAIN_PATROL || brainKind > AI_BRAIN_THROWER || brainKind == AI_BRAIN_ZONE ||
      brainKind == AI_BRAIN_ZONE_TAUNT || brainKind == AI_BRAIN_ZONE_THROW) {
    return 0;
  }
  // The hunt icon is shown before creation is tried, so it appears even if no brain is created.
  if (brainKind == AI_BRAIN_HUNT) ShowStatusIcon(2, 32);
  CAIPools* pools = world != nullptr ? world->AIPools() : nullptr;
  CAIBrain* created = pools != nullptr ? pools->Create(brainKind, world) : nullptr;
  if (created == nullptr) return 0;
  const int joined = created->AddMember(this);
  if (joined == 0) {
    // A controller taken for nothing goes back to its pool.
    if (created->memberCount == 0) created->Release();
    return 0;
  }
  brain = created;
  // These kinds also set their own starting animation and AI state.
  switch (brainKind) {
    case AI_BRAIN_PROWLER:
      SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
      SetAIState(AIState::DUEL_AWAIT);
      break;
    case AI_BRAIN_GRABBER:
      SetAnimation(+EnemyAnim::GRABBER_REST, kLoopFlags);
      SetAIState(AIState::GRAB_AWAIT);
      break;
    case AI_BRAIN_SHADOW:
      SetAnimation(+EnemyAnim::ELITE_IDLE, kLoopFlags);
      SetAIState(AIState::IDLE);
      break;
    case AI_BRAIN_DUEL:
      SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
      SetAIState(AIState::IDLE);
      break;
    default:
      break;
  }
  return joined;
}

void CActorHuman::AttachBrain(CAIBrain* controller) {
  // Passing the current controller, or null when there is none, changes nothing. Unlike JoinBrain,
  // this sets no animation or state.
  if (controller == brain) return;
  if (brain != nullptr) brain->RemoveActor(this);
  brain = nullptr;
  // Only an actor the controller took is led by it.
  if (controller != nullptr && controller->AddMember(this) != 0) brain = controller;
}
