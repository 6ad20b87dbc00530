// What the hero's blows, pushes and throws do to a humanoid enemy: a
// stagger, a push back step by step, or a fall. How hard and how often it is
// struck, and its poise, decide which.
#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"

namespace {

// A series of hits lasts while hitStun is above 0: 5 after the first.
constexpr int32_t kHitStunFrames = 5;
// The poise roll, and what a normal blow takes off the poise.
constexpr int32_t kPoiseRollLow = 100;
constexpr int32_t kPoiseRollHigh = 400;
constexpr int32_t kPoiseLoss = 300;
// A blow that floors pushes this far; a series that has pushed farther than
// its limit floors the enemy.
constexpr int32_t kFloorPush = 60;
constexpr int32_t kSeriesPushLimit = 200;
// A push may not climb or drop more than this, probed from this high.
constexpr int32_t kPushStep = 47;
constexpr int32_t kPushProbeRaise = 180;
// A finishing blow cuts the lying animation short by this much.
constexpr int32_t kLyingSkip = 8000;
constexpr int32_t kLyingOverSkip = 4640;
// The slide of a knock back.
constexpr int32_t kKnockBackSlide = 512;

// The hurt voices (negative ids: the sound manager plays nothing).
constexpr int32_t kHurtVoiceFirst = -135, kHurtVoiceLast = -133;
constexpr int32_t kSpecialHurtVoiceFirst = -138, kSpecialHurtVoiceLast = -136;

// The heading turned half round and brought into one turn (0 to 4095).
int32_t Behind(int32_t heading) {
  const int32_t turned = heading + 2048;
  return ((turned % kAngleTurn) + kAngleTurn) % kAngleTurn;
}

}  // namespace

void CActorHuman::PlayHurtVoice() {
  const bool special = HasSpecialVoice();
  const int32_t first = special ? kSpecialHurtVoiceFirst : kHurtVoiceFirst;
  const int32_t last = special ? kSpecialHurtVoiceLast : kHurtVoiceLast;
  // A voice of the set still speaking is not interrupted.
  for (int32_t id = first; id <= last && world != nullptr; ++id) {
    if (world->IsSoundPlaying(id)) return;
  }
  RequestVoice(first, last);
}

int CActorHuman::OnHit(int32_t knockHeading, int32_t fromHeading, int32_t push, int32_t heavy) {
  const bool lying = State() == AIState::KNOCKED_DOWN;
  // A finishing blow may land on an enemy that lies with its timer at -1:
  // it is asked as a standing one would be.
  const bool finishing = lying && knockdownTimer == -1;
  if (finishing) knockdownTimer = 0;
  const int hittable = CanBeHit();
  if (finishing) knockdownTimer = -1;
  if (hittable == 0) return 0;

  if (lying) {
    if (!finishing) return 0;
    knockdownTimer = 0;
    slideSpeed = 0;
    slideOn = 0;
    stateTimer = 0;
    const int32_t skip = CurrentAnimation() == +EnemyAnim::KNOCKED_DOWN   ? kLyingSkip
                         : CurrentAnimation() == +EnemyAnim::KNOCKED_OVER ? kLyingOverSkip
                                                                          : 0;
    if (skip != 0 && anim != nullptr) {
      // One step of that length, as a frame's own step goes: past the end it
      // wraps.
      const int32_t step = GetAnimationStep();
      SetAnimationStep(skip);
      (void)anim->Advance(0);
      SetAnimationStep(step);
    }
    PlayHurtVoice();
    return 1;
  }

  if (push == 0) {
    hitStun = kHitStunFrames;
    heading = fromHeading + 2048;
    hitHeading = fromHeading;
    if (State() != AIState::HIT) {
      PlayHurtVoice();
      SetAIState(AIState::HIT);
      SetAnimation(+EnemyAnim::HIT, kOnceFlags);
    }
    return 1;
  }
  if (knockdownTimer > 0) return 1;

  if (hitStun == 0) {
    // The first hit of a series.
    heading = Behind(fromHeading);
    hitStun = kHitStunFrames;
    hitHeading = fromHeading;
    const bool staggers =
        heavy == 0 && world != nullptr && world->RandomRange(kPoiseRollLow, kPoiseRollHigh) <= poise;
    if (staggers) {
      if (CurrentAnimation() != +EnemyAnim::HIT) {
        SetAIState(AIState::HIT);
        SetAnimation(+EnemyAnim::HIT, kOnceFlags);
        if (!HasSpecialVoice()) PlayHurtVoice();
      }
    } else {
      if (CurrentAnimation() != +EnemyAnim::KNOCKED_DOWN) {
        SetAIState(AIState::KNOCKED_DOWN);
        SetAnimation(+EnemyAnim::KNOCKED_DOWN, kOnceFlags);
        heading = Behind(knockHeading);
        PlayHurtVoice();
      }
      push = kFloorPush;
    }
    poise = heavy != 0 ? 0 : (poise > kPoiseLoss ? poise - kPoiseLoss : 0);
    pushDistance = push;
  } else {
    ++hitStun;
    if (pushDistance > kSeriesPushLimit) {
      if (CurrentAnimation() != +EnemyAnim::KNOCKED_DOWN) {
        PlayHurtVoice();
        heading = Behind(knockHeading);
        SetAnimation(+EnemyAnim::KNOCKED_DOWN, kOnceFlags);
        SetAIState(AIState::KNOCKED_DOWN);
      }
      poise = 0;
    }
  }

  // The whole series is pushed the way the first hit came from.
  const int32_t nx = x + (Sin(hitHeading) * push >> 12);
  const int32_t ny = y - (Cos(hitHeading) * push >> 12);
  const int32_t floor = world != nullptr ? world->GetFloorHeightAt(nx, ny, z + kPushProbeRaise) : z;
  const int32_t at[3] = {LevelToFixed(nx), LevelToFixed(ny), LevelToFixed(z)};
  const int32_t point[3] = {nx, ny, z};
  if (std::abs(floor - z) <= kPushStep && IsPositionFree(at) != 0 && FindActorAtPoint(point) == nullptr) {
    x = nx;
    y = ny;
    pushDistance += push;
    SnapToGround();
    if (State() != AIState::KNOCKED_DOWN && State() != AIState::HIT) {
      SetAIState(AIState::HIT);
      PlayHurtVoice();
    }
    return 1;
  }
  return CurrentAnimation() == +EnemyAnim::KNOCKED_DOWN ? 1 : 0;
}

void CActorHuman::KnockDown(int32_t fromHeading) {
  if ((flags & (kObjectHitImmune | kObjectImmune)) != 0 || State() == AIState::KNOCKED_DOWN) return;
  SetAnimation(+EnemyAnim::KNOCKED_DOWN, kLoopFlags);
  PlayHurtVoice();
  heading = Behind(fromHeading);
  slideSpeed = 0;
  slideOn = 0;
  SetAIState(AIState::KNOCKED_DOWN);
}

void CActorHuman::KnockOver(int32_t newHeading) {
  if ((flags & (kObjectHitImmune | kObjectImmune)) != 0 || State() == AIState::KNOCKED_DOWN) return;
  SetAnimation(+EnemyAnim::KNOCKED_OVER, kLoopFlags);
  heading = newHeading;
  slideSpeed = 0;
  slideOn = 0;
  if (State() != AIState::HIT) PlayHurtVoice();
  SetAIState(AIState::KNOCKED_DOWN);
}

void CActorHuman::KnockBack(int32_t fromHeading) {
  if ((flags & (kObjectHitImmune | kObjectImmune)) != 0 || State() == AIState::KNOCKED_DOWN) return;
  SetAnimation(+EnemyAnim::KNOCKED_DOWN, kLoopFlags);
  slideOn = 1;
  slideSpeed = kKnockBackSlide;
  heading = Behind(fromHeading);
  if (State() != AIState::HIT) PlayHurtVoice();
  if (HasKind(ENEMY_KIND_BOWMAN)) {
    // Knocked off his bow, the bowman fights on as a soldier in the hunt.
    flags |= kObjectTurnedSoldier;
    kind = ENEMY_KIND_SOLDIER;
    HideAttachment(0);
    SetBrain(AI_BRAIN_HUNT);
  }
  SetAIState(AIState::KNOCKED_DOWN);
}
