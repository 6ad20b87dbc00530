// The humanoid enemy's end: dying on its death animation, the death events of
// the level around the body, the combat-event screen, the body fading out,
// and its removal from play with the pickups it leaves.
#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/enemy_numbers.h"
#include "actors/hero/hero_states.h"
#include "world/objects/level_record.h"
#include "world/objects/pickup_manager.h"

namespace {

// Death zones are script zones (REC_SCRIPT_ZONE).
constexpr uint32_t kZoneKindMatch = 8;     // flag bit 3: the enemy's kind must match
constexpr uint32_t kZoneAnyEnemy = 0x100;  // flag bit 8
constexpr int32_t kZoneHalfSpan = 50;
// The body's height in level units (centimetres).
constexpr int32_t kBodyHeightCm = 180;
constexpr int16_t kShapeCircle = 1;
constexpr int16_t kShapeBox = 2;

// What the others notice of a body: dying, then lying dead.
constexpr int32_t kStimulusDying = 2;
constexpr int32_t kStimulusBody = 0;

// The fade-out: 512 a frame at normal game speed.
constexpr int32_t kFadeOutStep = 512;

// The orbs of the strong kinds: three, 100 to 200 above the feet and within
// 100 either way.
constexpr int32_t kOrbCount = 3;
constexpr int32_t kOrbRiseLow = 100;
constexpr int32_t kOrbRiseHigh = 200;
constexpr int32_t kOrbSpread = 100;
constexpr uint32_t kOrbKinds[] = {ENEMY_KIND_GUARD, ENEMY_KIND_BRUTE, ENEMY_KIND_ELITE, ENEMY_KIND_DUELIST};
// The potion drop of a dead enemy measures the hero's health.
constexpr int32_t kDropByHeroHealth = -1;

bool DropsOrbs(uint32_t kind) {
  for (const uint32_t k : kOrbKinds) {
    if (kind == k) return true;
  }
  return false;
}

}  // namespace

// --- dying ----------------------------------------------------------------------

void CActorHuman::Die(int32_t animation) {
  SetBrain(AI_BRAIN_PATROL);
  HolsterWeapon();
  if (HeroState() != static_cast<int32_t>(PlayerState::FINISHER_LEAP) && scriptIndex != -1) RunLinkedEvent();
  SetAIState(AIState::DYING);
  SetAnimation(animation, kOnceFlags);
}

void CActorHuman::SetDead(int32_t removeNow, int32_t dropPickups) {
  if (removeNow != 0) {
    SetAIState(AIState::REMOVED);
    return;
  }
  FireDeathEvents();
  SetAIState(dropPickups != 0 ? AIState::DEAD : AIState::DEAD_NO_DROP);
}

void CActorHuman::FireDeathEvents() {
  int32_t count = 0;
  LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  if (records == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    const LevelRecord& r = records[i];
    if (r.type != REC_SCRIPT_ZONE || (r.flags & kRecordDisabled) != 0) continue;
    const int32_t h = RecordParam(r, 2);
    const int32_t bottom = h < 0 ? r.z + h : h == 0 ? r.z - kZoneHalfSpan : r.z;
    const int32_t top = h < 0 ? r.z : h == 0 ? r.z + kZoneHalfSpan : r.z + h;
    if (z > top || z + kBodyHeightCm < bottom) continue;
    const bool kindMatches =
        (r.flags & kZoneKindMatch) != 0 && static_cast<uint32_t>(RecordParam(r, 1)) == kind;
    if (!kindMatches && (r.flags & kZoneAnyEnemy) == 0) continue;
    const int64_t dx = int64_t{x} - r.x, dy = int64_t{y} - r.y;
    bool inside = false;
    if (r.shape == kShapeCircle) {
      inside = dx * dx + dy * dy < int64_t{r.extent1} * r.extent1;
    } else if (r.shape == kShapeBox) {
      inside = std::llabs(dx) < r.extent1 && std::llabs(dy) < r.extent2;
    }
    if (inside) world->RunScript(r.script, i, 0);
  }
}

// --- the dying and dead states -------------------------------------------------------

void CActorHuman::StepDeath() {
  switch (State()) {
    case AIState::DEATH_BLOW:
      if (AdvanceAnimation(1, 0) != 0) {
        Die(+EnemyAnim::DEATH_BLOW);
      } else {
        ApplyRootMotion();
      }
      return;
    case AIState::DYING:
      StepDying();
      return;
    case AIState::DEAD_WAITING:
      StepDeadWaiting();
      return;
    case AIState::DEAD:
    case AIState::DEAD_NO_DROP:
      EmitStimulus(kStimulusBody, x, y, z);
      StepFadeOut();
      return;
    case AIState::REMOVED:
      StepFadeOut();
      return;
    default:
      return;
  }
}

void CActorHuman::StepDying() {
  EmitStimulus(kStimulusDying, x, y, z);
  if (AdvanceAnimation(1, 0) == 0) return;
  if (CurrentAnimation() == +EnemyAnim::LONG_DEATH) {
    SetAnimation(+EnemyAnim::LONG_DEATH_END, kOnceFlags);
    return;
  }
  if ((flags & kObjectCombatEventDeath) != 0) {
    // Shown once; the body goes on dying the next frame.
    flags &= ~kObjectCombatEventDeath;
    const int32_t heroState = HeroState();
    const bool heroDead = heroState == static_cast<int32_t>(PlayerState::DEAD) ||
                          heroState == static_cast<int32_t>(PlayerState::SCRIPT_DEAD);
    if (!heroDead && world != nullptr) world->PushCombatEventScreen(this);
    return;
  }
  if (HeroState() != static_cast<int32_t>(PlayerState::FINISHER_LEAP)) {
    FireDeathEvents();
    SetAIState(AIState::DEAD);
    return;
  }
  // The hero's finishing leap holds the death events back.
  SetAIState(AIState::DEAD_WAITING);
  MarkForScript(false);
}

void CActorHuman::StepDeadWaiting() {
  if ((flags & kObjectCombatEventDeath) != 0) return;
  if (HeroState() == static_cast<int32_t>(PlayerState::FINISHER_LEAP)) return;
  FireDeathEvents();
  SetAIState(AIState::DEAD);
  if (scriptIndex != -1) RunLinkedEvent();
}

void CActorHuman::RunLinkedEvent() {
  // Cleared first: the script may name another.
  const int32_t event = scriptIndex;
  scriptIndex = -1;
  if (world != nullptr) world->RunScript(event, 0, 0);
}

int32_t CActorHuman::FadeOutStep() const {
  const int64_t speed = world != nullptr ? world->GameSpeed() : kNormalGameSpeed;
  return static_cast<int32_t>(kFadeOutStep * speed / kNormalGameSpeed);
}

void CActorHuman::StepFadeOut() {
  HideAttachment(0);
  int32_t fade = fadeLevel;
  if (fade > 0) {
    fade -= FadeOutStep();
    // Only a level still above 0 is kept; the body goes below.
    if (fade > 0) fadeLevel = static_cast<int16_t>(fade);
  }
  if (fade > 0) return;
  fadeLevel = kFadeOpaque;
  fadeSpeed = 0;
  Despawn(State() == AIState::DEAD ? 1 : 0);
}

// --- removal ----------------------------------------------------------------------

void CActorHuman::Despawn(int32_t dropPickups) {
  // The waypoint slot it held is free again.
  int32_t count = 0;
  LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  if (records != nullptr && HomeNode() >= 0 && HomeNode() < count) {
    LevelRecord& node = records[HomeNode()];
    if (node.slotCount > 0 && node.slots != nullptr && Slot() >= 0 && Slot() < node.slotCount) {
      RecordSlot& held = node.slots[Slot()];
      held.flags = static_cast<uint16_t>(held.flags & ~kSlotOccupied);
      held.occupant = kNoOccupant;
    }
  }
  if (CAIBrain* leader = brain) {
    leader->OnMemberDespawned();
    leader->RemoveActor(this);
    brain = nullptr;
  }
  flags &= ~kObjectActive;
  (void)ResetAttachments();
  ReleaseGrab();
  FreeModel();
  if (dropPickups != 0) DropPickups();
}

void CActorHuman::DropPickups() {
  CPickupManager* pickups = world != nullptr ? world->Pickups() : nullptr;
  if (world != nullptr && DropsOrbs(kind)) {
    for (int32_t i = 0; i < kOrbCount; ++i) {
      const int32_t dz = world->RandomRange(kOrbRiseLow, kOrbRiseHigh);
      const int32_t dy = world->RandomRange(-kOrbSpread, kOrbSpread);
      const int32_t dx = world->RandomRange(-kOrbSpread, kOrbSpread);
      if (pickups != nullptr) (void)pickups->SpawnOrb(x + dx, y + dy, z + dz, 0, 1, 0);
    }
  }
  const int32_t position[3] = {x, y, z};
  if (pickups != nullptr) pickups->SpawnDrop(position, kDropByHeroHealth);
}
