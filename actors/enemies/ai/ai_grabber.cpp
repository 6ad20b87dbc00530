#include "actors/enemies/ai/ai_grabber.h"

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/damage_type.h"
#include "world/objects/object_world.h"

namespace {

// The hero's sequence while he is held and thrown.
constexpr int32_t kHeldAnims[] = {+HeroAnim::HELD_BY_CREATURE, +HeroAnim::THROWN_BY_CREATURE,
                                  +HeroAnim::DAZED_FALL};
// The bone of the creature's pose the held hero is put at.
constexpr int32_t kHoldBone = 11;

// A resting creature prowls toward a hero farther than 300 and grabs at a
// nearer one; a grab reaches less than 200.
constexpr int32_t kGrabFrom = 300;
constexpr int32_t kGrabberReach = 200;
// Half the grab attempts leave a swat ready; a prowling creature starts
// stamping on a roll below 5, five times over.
constexpr int32_t kSwatChance = 50;
constexpr int32_t kStampChance = 5;
constexpr int32_t kStampRepeats = 5;
// The throw's damage when it ends, and the swat's in the 200 square in front.
constexpr Harm kThrowDamage{50};
constexpr Harm kSwatDamage{40};
constexpr int32_t kSwatReach = 200;

}  // namespace

void CAIBrain8::Init() {
  CRoamingAIBrain::Init();
  lastOpenTime = Now();
  swatReady = 0;
}

bool CAIBrain8::IsHeroOpen() const {
  const CGameObject* hero = world != nullptr ? world->ObjectAt(LIST_HERO, 0) : nullptr;
  return hero != nullptr && hero->Anim() != nullptr &&
         CActorPlayer::IsVulnerableAnimation(hero->Anim()->animation) != 0;
}

void CAIBrain8::Think() {
  CAIBrain::Think();
  Sight sight;
  if (!Look(&sight)) return;
  CActorHuman* a = sight.member;
  a->SwitchFlag(kObjectImmune, true);
  // The generator moves on once a frame; the value is not used.
  (void)Random(0, 0);
  if (sight.hero == nullptr) return;
  const bool open = IsHeroOpen();
  if (open) lastOpenTime = Now();
  switch (a->State()) {
    case AIState::GRAB_AWAIT:
    case AIState::IDLE:
      ThinkResting(sight, open);
      return;
    case AIState::WALK:
      ThinkProwling(sight);
      return;
    case AIState::GRAB_STAMP:
    case AIState::GRAB_SEIZE:
    case AIState::GRAB_MISSED:
    case AIState::GRAB_THROW:
    case AIState::GRAB_SWAT:
    case AIState::GRAB_FINISHED:
      ThinkAction(a, open);
      return;
    default:
      return;
  }
}

void CAIBrain8::ThinkResting(const Sight& sight, bool open) {
  CActorHuman* a = sight.member;
  if (sight.dz < -kRestHeight || sight.dz > kRestHeight) return;
  // A dead hero is neither seized nor swatted: he would be taken out of his
  // death. The creature still turns to him and prowls.
  const CHeroTarget* target = world->HeroTarget();
  const bool heroDead = target != nullptr && target->IsDead();
  FaceHero(a, sight);
  if (!open) {
    if (sight.distance > kGrabFrom) {
      a->MarkGoal(sight.hero->X(), sight.hero->Y());
      a->SetAIState(AIState::WALK);
      a->StartMoveAnimation();
    } else if (!heroDead && static_cast<uint32_t>(Now() - lastOpenTime) > static_cast<uint32_t>(kGrabWait)) {
      lastOpenTime = Now();
      (void)SeizeHero();
    }
  } else if (!heroDead && CurrentAnimation(a) == +EnemyAnim::GRABBER_REST && swatReady != 0) {
    a->SetAnimation(+EnemyAnim::GRABBER_SWAT, kLoopFlags);
    a->SetAIState(AIState::GRAB_SWAT);
    swatReady = 0;
  }
}

void CAIBrain8::ThinkProwling(const Sight& sight) {
  CActorHuman* a = sight.member;
  if (sight.dz < -kProwlHeight || sight.dz > kProwlHeight) {
    a->SetAnimation(+EnemyAnim::GRABBER_REST, kLoopFlags);
    a->SetAIState(AIState::GRAB_AWAIT);
    return;
  }
  Roam(a, sight.hero);
  const CHeroTarget* target = world->HeroTarget();
  const bool heroDead = target != nullptr && target->IsDead();
  if (sight.distance <= kGrabberReach && !heroDead && SeizeHero() != 0) return;
  if (a->Anim() != nullptr && a->Anim()->time < kAnimFrameTime && Random(0, 100) < kStampChance) {
    a->StartCountdown(kStampRepeats);
    a->SetAnimation(+EnemyAnim::GRABBER_STAMP, kLoopFlags);
    a->SetAIState(AIState::GRAB_STAMP);
  }
}

void CAIBrain8::ThinkAction(CActorHuman* a, bool open) {
  // The creature's own frame has no step for these states: the brain plays
  // them and acts when they end.
  if (a->AdvanceAnimation(1, 0) == 0) return;
  switch (a->State()) {
    case AIState::GRAB_STAMP:
      a->SetAnimation(+EnemyAnim::GRABBER_STAMP_AGAIN, kLoopFlags);
      if (a->CountDown() < 1) {
        a->SetAnimation(+EnemyAnim::GRABBER_STAMP_END, kLoopFlags);
        a->SetAIState(AIState::GRAB_AWAIT);
      }
      return;
    case AIState::GRAB_SEIZE:
      a->SetAnimation(+EnemyAnim::GRABBER_THROW, kLoopFlags);
      a->SetAIState(AIState::GRAB_THROW);
      return;
    case AIState::GRAB_MISSED:
      a->SetAnimation(+EnemyAnim::GRABBER_MISS_END, kLoopFlags);
      a->SetAIState(AIState::GRAB_AWAIT);
      return;
    case AIState::GRAB_THROW:
      if (CHeroTarget* target = world->HeroTarget()) target->TakeDamage(kThrowDamage, DAMAGE_DUEL);
      a->SetAnimation(+EnemyAnim::GRABBER_THROW_END, kLoopFlags);
      a->SetAIState(AIState::GRAB_AWAIT);
      return;
    case AIState::GRAB_SWAT:
      if (open) (void)a->HitHeroInFront(kSwatDamage, DAMAGE_DUEL, kSwatReach);
      a->SetAnimation(+EnemyAnim::GRABBER_SWAT_END, kLoopFlags);
      a->SetAIState(AIState::GRAB_AWAIT);
      return;
    case AIState::GRAB_FINISHED:
      if (CurrentAnimation(a) == +EnemyAnim::GRABBER_FINISHED) {
        a->SetAnimation(+EnemyAnim::GRABBER_FINISHED_END, kLoopFlags);
      } else {
        a->TakeDamage(Harm{a->GetMaxHealth()}, DAMAGE_FINISHER);
      }
      return;
    default:
      return;
  }
}

int CAIBrain8::SeizeHero() {
  Sight sight;
  if (!Look(&sight) || sight.hero == nullptr) return 0;
  CActorHuman* a = sight.member;
  a->SetAnimation(+EnemyAnim::GRABBER_GRAB, kLoopFlags);
  a->SetAIState(AIState::GRAB_SEIZE);
  FaceHero(a, sight);
  swatReady = Random(0, 100) < kSwatChance ? 1 : 0;
  if (sight.distance >= kGrabberReach) {
    a->SetAIState(AIState::GRAB_MISSED);
    return 0;
  }
  CHeroTarget* target = world->HeroTarget();
  const int32_t toward = HeadingDelta(sight.dx, sight.dy, 0) & kAngleMask;
  if (target != nullptr) target->FaceHeading(toward);
  a->TurnToHeading((toward + 2048) & kAngleMask);
  world->ClearAimTarget();
  if (CActor* hero = a->Hero()) hero->StartSequence(kHeldAnims[0], kHeldAnims[1], kHeldAnims[2], -1);
  if (target != nullptr) target->SetState(+PlayerState::THROWN_BY_ENEMY);
  // The hero hangs from the creature's hand.
  if (CActorPlayer* player = a->Player()) {
    const int32_t held = player->SnapToActorBone(a, kHoldBone);
    if (target != nullptr) target->FaceHeading(held);
  }
  if (target != nullptr) target->StopMotion();
  return 1;
}
