// The humanoid enemy's frame: the bookkeeping every frame runs, then the step
// of its AI state (standing, walking, played animations, jumps and falls),
// then the stimulus it leaves and its growth. The brain gives orders; this
// frame carries them out and tells the brain when one is done or fails.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/enemy_numbers.h"
#include "actors/enemies/wall_face.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/collision/collision_world.h"
#include "world/objects/damage_type.h"

namespace {

// 16.16 metres.
constexpr int32_t kBodyTop = 117964;     // 1.8: floor probes start this high over the feet
constexpr int32_t kStepUp = 31457;       // 0.48
constexpr int32_t kClimbFirst = 108133;  // 1.65
constexpr int32_t kClimbStep = 72089;    // 1.1
constexpr int32_t kClimbableRise = 300000;
// Drops that cost health on landing, and the share of the maximum health.
constexpr int32_t kFallBands[4][2] = {{786432, 100}, {524288, 75}, {393216, 50}, {262144, 25}};
// How many heights the search for a ledge's top tries before it gives up.
constexpr int32_t kClimbTries = 64;

// World units.
constexpr int32_t kStepDown = 48;
constexpr int32_t kArrivedHeight = 200;
constexpr int32_t kProgressDistance = 450;
constexpr int32_t kStuckRadius = 400;
constexpr int32_t kStuckChecks = 15;
constexpr int32_t kIdleSoundHeight = 179;

// Walking speeds, sixteenths of a world unit a frame at normal game speed.
constexpr int32_t kWalkSpeed = 256;
constexpr int32_t kSlowWalkSpeed = 160;
constexpr int32_t kRunSpeed = 512;

constexpr int32_t kPoiseMax = 1000;
constexpr int32_t kPoiseRegain = 100;

// The jump's animations, one after another.
constexpr int32_t kJumpAnims[] = {+EnemyAnim::JUMP, +EnemyAnim::JUMP_RISE, +EnemyAnim::JUMP_TOP,
                                  +EnemyAnim::FALL};

// Status icons.
constexpr int32_t kIconDozing = 8;
constexpr int32_t kDozingIconTicks = 30;

// Sounds.
constexpr int32_t kDozingSound = -125;
constexpr int32_t kGuardSound = 4;
constexpr int32_t kGuardSoundChance = 550;

// Stimuli by awareness.
constexpr int32_t kStimulusSuspicious = 0;
constexpr int32_t kStimulusAlerted = 1;

// A moving box of this kind makes the enemy walk with its weapon away.
constexpr int32_t kBoxKindWalk = 4;

bool HasPlayFlags(const CAnimInstance* anim) {
  return anim != nullptr && (anim->flags & ANIM_FORWARD) != 0 && (anim->flags & ANIM_LOOP) == 0;
}

}  // namespace

// --- the frame ----------------------------------------------------------------------

int CActorHuman::Update() {
  // 1. A living enemy out of range sleeps.
  if (inRange == 0 && !IsDead()) return 0;

  // 2. The floor under the feet: whether it is a box that makes the enemy
  // walk with its weapon away.
  (void)FloorUnderFeet();

  // 3. Struck dead while standing or moving.
  const AIState s = State();
  if (health <= 0 &&
      (s == AIState::IDLE || s == AIState::WALK || s == AIState::RUN || s == AIState::FACE_POINT))
    Die(+EnemyAnim::DEATH_BLOW);

  // 4. A brain the scripts want wins over everything else.
  if (health > 0 && requiredBrainKind != 0 && (brain == nullptr || brain->GetKind() != requiredBrainKind)) {
    SetBrain(requiredBrainKind);
    return 0;
  }

  // 5. The sleeping guard's icon.
  if (IsDozing() && awareness == 0 && State() == AIState::IDLE) {
    if (statusIcon == 0) ShowStatusIcon(kIconDozing, kDozingIconTicks);
  } else if (statusIcon == kIconDozing) {
    statusIcon = 0;
    statusIconTicks = 0;
  }

  // 6.
  if (alertTimer > 0) --alertTimer;

  // 7. Off the floor: a small step down is taken at once while moving,
  // anything more is a fall.
  const int32_t floor = FloorUnderFeet();
  if (z > floor) {
    const AIState now = State();
    const bool moving = now == AIState::WALK || now == AIState::RUN || now == AIState::WALK_ON_BOX;
    if (moving && z - floor < kStepDown) {
      z = floor;
    } else {
      CmdFall();
    }
  }

  // 8. The fight states' step and the weapon rule.
  UpdateFight();
  UpdateStatusIcon();
  if (IsDead()) {
    statusIcon = 0;
    statusIconTicks = 0;
  }

  // 9. Poise comes back, the stun of a hit wears off.
  if (State() != AIState::HIT) {
    poise = std::min(poise + kPoiseRegain, kPoiseMax);
    hitStun = std::max(hitStun - 1, 0);
  }

  // 10.
  RunStateStep();

  // 11. What the others notice of it, and its growth.
  if (emitsStimuli != 0) {
    if (awareness == 2) {
      EmitStimulus(kStimulusAlerted, x, y, z);
    } else if (awareness == 1) {
      EmitStimulus(kStimulusSuspicious, x, y, z);
    }
  }
  if (targetScale != 0 && targetScale != actorScale) actorScale += targetScale > actorScale ? 1 : -1;
  return 0;
}

int32_t CActorHuman::FloorUnderFeet() {
  if (world == nullptr) return z;
  const int32_t floor = world->GetFloorHeight(LevelToFixed(x), LevelToFixed(y), LevelToFixed(z) + kBodyTop);
  onBoxKind4 = IsOnWalkBox() ? 1 : 0;
  return FixedToLevel(floor);
}

bool CActorHuman::IsOnWalkBox() const {
  const CollisionHit* contact = world != nullptr ? world->FloorContact() : nullptr;
  return contact != nullptr && contact->kind == kHitBox && contact->box != nullptr &&
         contact->box->kind == kBoxKindWalk;
}

void CActorHuman::RunStateStep() {
  switch (State()) {
    case AIState::SPAWNED:
      targetPoint[0] = x;
      targetPoint[1] = y;
      SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
      SetAIState(AIState::IDLE);
      SnapToGround();
      return;
    case AIState::IDLE:
      StepIdle();
      return;
    case AIState::TIMED_ANIMATION:
      StepTimed(true);
      return;
    case AIState::TIMED_HOLD:
      StepTimed(false);
      return;
    case AIState::PLAY_ANIMATION:
      AddDrift();
      if (AdvanceAnimation(1, 0) != 0 && HasPlayFlags(anim)) (void)FinishAction();
      return;
    case AIState::ANIMATION_QUEUE:
      StepQueue();
      return;
    case AIState::WALK:
    case AIState::RUN:
    case AIState::WALK_ON_BOX:
      StepWalk();
      return;
    case AIState::FACE_POINT:
      if (AdvanceAnimation(0, 0) != 0 && IsWeaponDrawn() != 0) ArmedIdleAtWrap();
      if (IsWeaponDrawn() != 0) CountArmedIdle();
      heading = DirectionTo(targetPoint[0], targetPoint[1]);
      return;
    case AIState::ALERTED:
      if (AdvanceAnimation(0, 0) != 0) {
        if (CurrentAnimation() == +EnemyAnim::ALERT) SetAnimation(+EnemyAnim::ALERT_HOLD, kLoopFlags);
        if (CurrentAnimation() == +EnemyAnim::ALERT_END) CmdIdle(1);
      }
      if (!IsDozing()) TurnToHeroUnreduced();
      return;
    case AIState::JUMP:
      if (AdvanceAnimation(0, 0) != 0) {
        const int32_t current = CurrentAnimation();
        for (size_t i = 0; i + 1 < std::size(kJumpAnims); ++i) {
          if (current == kJumpAnims[i]) {
            SetAnimation(kJumpAnims[i + 1], kLoopFlags);
            break;
          }
        }
      }
      FlightStep();
      return;
    case AIState::AIRBORNE:
      (void)AdvanceAnimation(0, 0);
      FlightStep();
      return;
    case AIState::LANDING:
      if (AdvanceAnimation(0, 0) != 0) CmdIdle(0);
      return;
    case AIState::FACE_PLAYER:
      if (AdvanceAnimation(0, 0) != 0) {
        SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
        aiState = savedAiState;
      }
      TurnToHeroUnreduced();
      return;
    case AIState::DEATH_BLOW:
    case AIState::DYING:
    case AIState::DEAD_WAITING:
    case AIState::DEAD:
    case AIState::REMOVED:
    case AIState::DEAD_NO_DROP:
      StepDeath();
      return;
    default:
      // The reactions and special actions; the fight states run in
      // UpdateFight. The rest are driven from outside.
      (void)RunSpecialStep();
      return;
  }
}

// --- standing ----------------------------------------------------------------------

void CActorHuman::StepIdle() {
  commandLock = 0;
  if (AdvanceAnimation(0, 0) != 0) {
    if (IsWeaponDrawn() == 0) {
      SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
      IdleSound();
    } else if (CurrentAnimation() == +EnemyAnim::GUARD_IDLE) {
      SetAnimation(+EnemyAnim::ARMED_IDLE, kLoopFlags);
    } else if (!HasKind(ENEMY_KIND_DUELIST)) {
      StartArmedIdle();
    }
  }
  CountArmedIdle();
}

void CActorHuman::ArmedIdleAtWrap() {
  if (CurrentAnimation() == +EnemyAnim::GUARD_IDLE) {
    SetAnimation(+EnemyAnim::ARMED_IDLE, kLoopFlags);
  } else {
    StartArmedIdle();
  }
}

void CActorHuman::CountArmedIdle() {
  if (CurrentAnimation() != +EnemyAnim::ARMED_IDLE) return;
  ++armedIdleTicks;
  if (HasKind(ENEMY_KIND_ELITE) && IsHunting()) ++armedIdleTicks;
}

void CActorHuman::IdleSound() {
  if (world == nullptr) return;
  if (IsDozing()) {
    if (!world->IsSoundPlaying(kDozingSound)) world->PlaySound(kDozingSound);
    return;
  }
  if (kind != ENEMY_KIND_SOLDIER || world->GetAlarmPercent() != 0 || world->IsSequenceRunning()) return;
  CActor* hero = Hero();
  if (hero == nullptr || std::llabs(int64_t{z} - hero->Z()) >= kIdleSoundHeight) return;
  if (world->IsSoundPlaying(kGuardSound)) return;
  if (world->RandomRange(0, 1000) < kGuardSoundChance) world->PlaySound(kGuardSound);
}

int32_t CActorHuman::DirectionTo(int32_t px, int32_t py) const {
  // Left unreduced: every reader of the heading reduces it.
  return Atan2(px - x, py - y) + 1024;
}

void CActorHuman::TurnToHeroUnreduced() {
  // Where he stands, not where his frame draws him (some poses move it).
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  if (hero == nullptr) return;
  int32_t fixed[3];
  hero->PhysicsPosition(fixed);
  heading = DirectionTo(FixedToLevel(fixed[0]), FixedToLevel(fixed[1]));
}

void CActorHuman::CmdFacePoint(int32_t px, int32_t py) {
  if (IsTimedAnimationRunning()) return;
  savedAiState = aiState;
  SetAIState(AIState::FACE_POINT);
  targetPoint[0] = px;
  targetPoint[1] = py;
  if (IsWeaponDrawn() != 0) {
    StartArmedIdle();
  } else {
    PlayUnlessPlaying(+EnemyAnim::IDLE);
  }
}

// --- played animations -----------------------------------------------------------------

void CActorHuman::AddDrift() {
  x += drift[0];
  y += drift[1];
  z += drift[2];
}

bool CActorHuman::FinishAction() {
  CmdIdle(1);
  return brain != nullptr && brain->OnMemberActionDone() != 0;
}

void CActorHuman::StepTimed(bool drifts) {
  if (timedTicks < timedLength) {
    (void)AdvanceAnimation(0, 0);
    if (drifts) AddDrift();
    ++timedTicks;
    return;
  }
  (void)FinishAction();
}

void CActorHuman::StepQueue() {
  AddDrift();
  if (AdvanceAnimation(1, 0) == 0) return;
  if (!StartNextQueued()) (void)FinishAction();
}

bool CActorHuman::StartNextQueued() {
  // A queue emptied from outside ends as its last entry would.
  animQueueCount = animQueueCount > 0 ? static_cast<uint8_t>(animQueueCount - 1) : 0;
  if (animQueueCount == 0) return false;
  const int32_t left = std::min<int32_t>(animQueueCount, kAnimQueueCapacity - 1);
  for (int32_t i = 0; i < left; ++i) animQueue[i] = animQueue[i + 1];
  SetAnimation(animQueue[0], kOnceFlags);
  return true;
}

// --- walking --------------------------------------------------------------------------

int32_t CActorHuman::ScaledSpeed(int32_t speed) const {
  const int32_t gameSpeed = world != nullptr ? world->GameSpeed() : kNormalGameSpeed;
  return static_cast<int32_t>(int64_t{speed} * gameSpeed / kNormalGameSpeed);
}

int32_t CActorHuman::WalkSpeed() const {
  const int32_t current = CurrentAnimation();
  switch (State()) {
    case AIState::WALK:
      if (IsMoveAnimation(current)) return kWalkSpeed;
      if (current == +EnemyAnim::RUN) return kSlowWalkSpeed;
      return 0;
    case AIState::RUN:
      return kRunSpeed;
    case AIState::WALK_ON_BOX:
      return current == +EnemyAnim::BOX_WALK ? kSlowWalkSpeed : 0;
    default:
      return 0;
  }
}

void CActorHuman::CheckProgress() {
  if (DistanceToTarget() <= kProgressDistance || commandLock != 0) return;
  if (FlatDistance(int64_t{x} - stuckAnchor[0], int64_t{y} - stuckAnchor[1]) > kStuckRadius) {
    stuckAnchor[0] = x;
    stuckAnchor[1] = y;
    stuckAnchor[2] = z;
    stuckTicks = 0;
    return;
  }
  if (++stuckTicks <= kStuckChecks) return;
  stuckTicks = 0;
  if (brain != nullptr && !IsDead()) brain->OnMemberStuck(brain->IndexOf(this));
}

void CActorHuman::StepWalk() {
  const AIState s = State();
  if (s == AIState::WALK_ON_BOX) HolsterWeapon();
  if (AdvanceAnimation(0, 0) != 0) {
    if (s == AIState::WALK) {
      StartMoveAnimation();
    } else if (s == AIState::RUN) {
      SetAnimation(+EnemyAnim::RUN, kLoopFlags);
    } else {
      SetAnimation(+EnemyAnim::BOX_WALK, kLoopFlags);
    }
  }

  CheckProgress();

  const int32_t stepX = GetRootOffsetX(0);
  int32_t stepY = GetRootOffsetY(0);
  if (const int32_t speed = WalkSpeed(); speed != 0) stepY = -ScaledSpeed(speed);

  const int32_t dz = targetPoint[2] - z;
  heading = DirectionTo(targetPoint[0], targetPoint[1]);
  MoveWithCollision(heading, stepX, stepY, kMoveFall, kMoveShift);

  // On a walk box the enemy walks; off it, it goes back to its own pace.
  (void)FloorUnderFeet();
  const AIState now = State();
  if (onBoxKind4 != 0) {
    // From whatever state the step left it in, a fall begun by the step too.
    if (now != AIState::WALK_ON_BOX) {
      savedAiState = aiState;
      SetAIState(AIState::WALK_ON_BOX);
      SetAnimation(+EnemyAnim::BOX_WALK, kLoopFlags);
    }
  } else if (now == AIState::WALK_ON_BOX) {
    aiState = savedAiState;
    if (State() == AIState::WALK) {
      StartMoveAnimation();
    } else if (State() == AIState::RUN) {
      SetAnimation(+EnemyAnim::RUN, kLoopFlags);
    }
  }

  const AIState after = State();
  const bool moving = after == AIState::WALK || after == AIState::RUN || after == AIState::WALK_ON_BOX;
  if (moving && FlatDistance(int64_t{targetPoint[0]} - x, int64_t{targetPoint[1]} - y) < kArrivedDistance &&
      std::abs(dz) < kArrivedHeight) {
    CmdIdle(1);
    SetAIState(AIState::IDLE);
    SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
  }
}

void CActorHuman::ApplyRootMotion() {
  int32_t stepX = 0, stepY = 0;
  if (CurrentAnimation() != +EnemyAnim::IDLE) {
    const int32_t* root = anim != nullptr ? anim->rootDelta : rootDelta;
    stepX = root[0] + 16 * moveVelocity[0];
    stepY = root[1] + 16 * moveVelocity[1];
    moveVelocity[0] = moveVelocity[1] = 0;
  }
  MoveWithCollision(heading, stepX, stepY, kMoveFall, kMoveShift);
}

// --- flight -----------------------------------------------------------------------------

void CActorHuman::FlightStep() {
  const int64_t timeScale = world != nullptr ? world->GetTimeScale() : kOneMetre;
  for (int i = 0; i < 3; ++i) velocity[i] += static_cast<int32_t>(int64_t{acceleration[i]} * timeScale >> 16);
  UpdateAirborne();
}

void CActorHuman::UpdateAirborne() {
  const int32_t vx = FixedToLevel(velocity[0]);
  const int32_t vy = FixedToLevel(velocity[1]);
  const int32_t vz = FixedToLevel(velocity[2]);
  const int32_t c = Sin(heading + 1024);
  const int32_t s = Sin(heading);
  const int32_t nx = x + (c * vx >> 12) - (s * vy >> 12);
  const int32_t ny = y + (c * vy >> 12) + (s * vx >> 12);
  int32_t nz = z + vz;

  if (world != nullptr) {
    const int32_t floor =
        FixedToLevel(world->GetFloorHeight(LevelToFixed(nx), LevelToFixed(ny), LevelToFixed(nz) + kBodyTop));
    if (nz < floor) {
      OnLanding();
      velocity[0] = velocity[1] = velocity[2] = 0;
      nz = floor;
    }
  }
  z = nz;

  const int32_t at[3] = {LevelToFixed(nx), LevelToFixed(ny), LevelToFixed(nz)};
  if (IsPositionFree(at) != 0) {
    const int32_t point[3] = {nx, ny, nz};
    if (IsPointOnHero(point) || FindActorAtPoint(point) != nullptr) {
      velocity[0] = velocity[1] = 0;
    } else {
      x = nx;
      y = ny;
    }
    return;
  }
  velocity[0] = velocity[1] = 0;
  if (State() == AIState::JUMP) LookForLedge(at);
}

void CActorHuman::LookForLedge(const int32_t* point) {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return;
  const int32_t octant = ((heading + 256) >> 9) & 7;
  const int32_t dx = kOctantX[octant], dy = kOctantY[octant];
  bool lastProbeHit = false;
  const WallFace face =
      FindWallFace(collision, point[0], point[1], point[2] + kStepUp, octant, &lastProbeHit);
  if (face.type != kFaceLedge && face.type != kFaceLow) return;

  // The first free height one step ahead, and the top there.
  const int32_t fx = LevelToFixed(x), fy = LevelToFixed(y), fz = LevelToFixed(z);
  int32_t ahead[3] = {fx + dx * kClimbStep, fy + dy * kClimbStep, fz + kClimbFirst};
  int32_t tries = 0;
  while (IsPositionFree(ahead) == 0) {
    // A level without room above ends the search.
    if (++tries >= kClimbTries) return;
    ahead[2] += kClimbStep;
  }
  int32_t top = world->GetFloorHeight(ahead[0], ahead[1], ahead[2] + kStepUp);
  if (face.contact.box->maxZ > top) top = face.contact.box->maxZ;
  if (int64_t{top} - fz >= kClimbableRise || face.type != kFaceLedge) return;
  if (brain != nullptr && State() != AIState::KNOCKED_DOWN)
    brain->OnMemberFacingLedge(brain->IndexOf(this), &face.contact, face.heading);
}

void CActorHuman::OnLanding() {
  const int64_t drop = (int64_t{fallStartZ} - z) * kOneMetre / 100;
  int32_t share = 0;
  if (drop > 0 && (world == nullptr || !world->IsSequenceRunning())) {
    for (const auto& band : kFallBands) {
      if (drop > band[0]) {
        share = band[1];
        break;
      }
    }
  }
  const bool knockedOff = State() == AIState::FALL_OFF;
  if (knockedOff) SetAIState(AIState::FALL_OFF_LANDING);
  if (health <= 0) {
    // Killed in the air: the landing finishes it through the death by damage.
    SetHealth(1);
    TakeDamage(Harm{1}, knockedOff ? DAMAGE_FALL : DAMAGE_LANDING);
  } else if (share > 0) {
    TakeDamage(Harm{static_cast<int32_t>(int64_t{GetMaxHealth()} * share / 100)}, DAMAGE_FALL);
  }
  if (knockedOff || IsDead()) return;
  SetAnimation(+EnemyAnim::LAND, kLoopFlags);
  SetAIState(AIState::LANDING);
}
