/*
 * Runs boss 29's fight as its own state machine. Each Update restores the anchored position, reads
 * the hero and the animation, counts down the stagger, perceives, moves the thrown weapon, steps
 * the machine and stores the anchor again. The boss guards, walks or runs toward the hero, then
 * from DECIDE either winds up a close strike or throws its weapon; the weapon flies to a target
 * fixed at the throw and back to where it left. The hero's blows never take its health:
 * ReduceHealth staggers or parries them. Only a hold taken in the wind-up's opening grabs it,
 * costs it health and strips its second weapon; holds outside that opening are turned into a throw
 * of the hero.
 */
#include "actors/enemies/bosses/boss29.h"

#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/damage_type.h"

namespace {

// The hero's struggle in its hold, by how it goes for him.
constexpr int32_t kHeroStruggle[3] = {+HeroAnim::STRUGGLE_LOSING, +HeroAnim::STRUGGLE,
                                      +HeroAnim::STRUGGLE_WINNING};

// The fight's distances.
constexpr int32_t kBoss29RangeMax = 450;
// Goes into pushRadius, while Init sets leashRadius to -1, so no leash is used.
constexpr int32_t kPushRadius = 120;
constexpr int32_t kBoss29RangeNear = 200;
// A hero nearer than this counts as close: GUARD picks the shorter decide wait, DECIDE winds up
// rather than throws, RUN stops, and closeFrames counts only then.
constexpr int32_t kClose = 356;
constexpr int32_t kBoss29StrikeReach = 200;
// Its steps (16.16 metres a frame): walking, running, stepping back.
constexpr int32_t kWalkStep = -400;
constexpr int32_t kRunStep = -320;
// Positive, the opposite sign of the two forward steps; STAGGER takes it only after CanStepTo
// finds the step free with floor near.
constexpr int32_t kBackStep = 320;

// The waits of the decide state.
constexpr int32_t kWaitFar = 7;
// Updates that DECIDE counts down before it acts. The armed boss waits longer; GUARD uses kWaitFar
// when the hero stands at kClose or beyond.
constexpr int32_t kWaitArmed = 6;
constexpr int32_t kWaitUnarmed = 4;

// The strike: the frame it lands, what it takes and the guard that stops it.
constexpr int32_t kBoss29StrikeFrame = 5;
constexpr Harm kBoss29StrikeDamage{30};
// Wider than the base kGuardAngle of 1920: headings more than 1024 apart, a quarter of the 4096
// turn, already count as guarding against the swing.
constexpr int32_t kStrikeGuardAngle = 1024;
constexpr int32_t kGuardPush = 102;
constexpr int32_t kStrikePush = 156;
constexpr int32_t kParryPush = 51;
constexpr int32_t kHeroImpact = 5;

// A blow during its own strike before this frame is not taken.
constexpr int32_t kStrikeOpenFrame = 3;
// Set only by a blow during STRIKE. It counts down once an Update, so after the STAGGER animation
// the boss stays STAGGERED until 36 updates after the blow have passed.
constexpr int32_t kStrikeStagger = 36;
// Blows from within this angle of its heading are parried.
constexpr int32_t kParryAngle = 1920;

// The thrown weapon.
constexpr int32_t kThrowChance = 8;  // of 10
// THROW launches only when Frame() equals this exactly.
constexpr int32_t kBoss29ThrowFrame = 9;
// A guardable throw aims this far above the hero and uses the high throw and catch animations.
constexpr int32_t kGuardableRaise = 100;
constexpr int32_t kBoss29WeaponSpeed = 30;
constexpr int32_t kWeaponMargin = 40;
constexpr Harm kWeaponDamage{30};

// The second weapon.
constexpr int32_t kSecondSlot = 2;
constexpr int32_t kSecondBone = 2;
// Health lost each time a grab ends: from 50 it leaves 20 and the boss recovers, and a second grab
// leaves -10 and it falls.
constexpr int32_t kGrabbedDamage = 30;

// Effect slots: the hit, the parry and the stripped weapon.
constexpr int32_t kHitSlot = 3;
constexpr int32_t kHitNode = 7;
constexpr int32_t kParrySlot = 5;
constexpr int32_t kParryNode = 6;
// Created in Init and shown only when an armed boss is grabbed.
constexpr int32_t kStripSlot = 11;

constexpr int32_t kSoundDefeat = 5;

// The swing its weapon trail follows: animation 22 whole.
constexpr BossTrailSwing kBoss29Swing{+Boss29Anim::STRIKE, -1, -1, 1, 5, -2048};

}  // namespace

CActorBossT29::CActorBossT29(CObjectWorld* owner) : CActorBoss(owner) {}

int CActorBossT29::Init() {
  // Marks the anchor unset before HoldAnchor first runs.
  anchor[0] = kBossAnchorUnset;
  SnapToGround();
  // The record's parameter decides the second weapon. Only an armed boss parries, and it waits
  // longer in DECIDE.
  armedParam = bossParam;
  armed = armedParam != 0 ? 1 : 0;
  if (armed != 0) {
    ShowAttachment(kSecondSlot, kSecondBone);
  } else {
    HideAttachment(kSecondSlot);
  }
  bossState = +Boss29State::GUARD;
  SetAnimation(+Boss29Anim::IDLE, kLoopFlags);
  rangeMax = kBoss29RangeMax;
  pushRadius = kPushRadius;
  leashRadius = -1;
  rangeNear = kBoss29RangeNear;
  // The trail's status is returned after the strip object is created, so a failed trail still
  // leaves that object made.
  const int status = SetupTrail();
  if (world != nullptr) world->CreateFxObject(kStripSlot);
  return status;
}

// The animation is set before the state. SetAnimation clears animEnded only for a different
// animation, so GUARD to DECIDE, both IDLE, keeps the flag this frame computed.
void CActorBossT29::Enter(Boss29State state, int32_t animation) {
  SetAnimation(animation, kLoopFlags);
  bossState = +state;
}

// Starts a sound only when it is not already playing, so a call repeated on later frames does not
// restart it.
void CActorBossT29::Sound(int32_t id) {
  if (world != nullptr && !world->IsSoundPlaying(id)) world->PlaySound(id);
}

// --- the frame ------------------------------------------------------------------------

int CActorBossT29::Update() {
  // HoldAnchor first and StoreAnchor last bracket every move of the frame, the machine's
  // MoveWithCollision steps included.
  HoldAnchor();
  CActor* hero = Hero();
  heroAnimation = hero != nullptr ? ::CurrentAnimation(hero) : -1;
  // animEnded is computed once, before the machine, and every state reads this value.
  animEnded = static_cast<uint8_t>(AdvanceAnimation(1, 0) != 0);
  if (staggerTimer > 0) --staggerTimer;
  Perceive();
  FrameWithHeroOnSight();
  const bool ready = In(Boss29State::GUARD) || In(Boss29State::DECIDE);
  // Counts consecutive updates in GUARD or DECIDE with the hero in range and nearer than kClose;
  // any other update resets it to 0.
  closeFrames = ready && heroInRange != 0 && heroDistance < kClose ? closeFrames + 1 : 0;
  // The weapon moves before the machine, so WAIT_WEAPON sees a flight that ended this frame.
  if (weapon.inFlight != 0) UpdateThrownWeapon();
  StepState();
  UpdateWeaponTrail(kBoss29Swing);
  // A nonzero targetScale is approached by one unit an update: from 10 to 13 takes three.
  if (targetScale != 0 && targetScale != actorScale) actorScale += targetScale > actorScale ? 1 : -1;
  StoreAnchor();
  return 0;
}

// Moves by step along the heading, then picks the next state. A lost hero sends it back to GUARD.
// A hero in range leads to DECIDE, for RUN only when he is also nearer than kClose. No floor ahead
// forces GUARD last, overriding a DECIDE just entered.
void CActorBossT29::Advance(int32_t step, bool stopOnlyClose) {
  MoveWithCollision(heading, 0, step, kMoveFall, kMoveShift);
  if (heroSeen == 0) {
    Enter(Boss29State::GUARD, +Boss29Anim::IDLE);
  } else if (heroInRange != 0 && (!stopOnlyClose || heroDistance < kClose)) {
    bossTimer = armed != 0 ? kWaitArmed : kWaitUnarmed;
    Enter(Boss29State::DECIDE, +Boss29Anim::IDLE);
  }
  if (floorAhead == 0) Enter(Boss29State::GUARD, +Boss29Anim::IDLE);
}

void CActorBossT29::Decide() {
  // After the timer runs out it stays expired, so a DECIDE that chose nothing tries again next
  // update.
  if (--bossTimer > 0) return;
  if (heroInRange == 0) {
    if (heroSeen != 0 && floorAhead != 0) Enter(Boss29State::WALK, +Boss29Anim::WALK);
    return;
  }
  if (heroDistance < kClose) {
    // It winds up only once the hero has stood before it a while.
    if (closeFrames >= kBoss29WaitCloseFrames) Enter(Boss29State::WIND_UP, +Boss29Anim::WIND_UP);
    return;
  }
  // Without a world the draw is 0 and it always throws; a draw below kThrowChance throws, and any
  // other runs.
  const int32_t r = world != nullptr ? world->RandomRange(0, 10) : 0;
  if (r < kThrowChance) {
    StartThrow();
  } else {
    Enter(Boss29State::RUN, +Boss29Anim::WALK);
  }
}

// The target is fixed here, from the hero's position as the throw starts; the weapon leaves only
// at kBoss29ThrowFrame. The throw is guardable when RandomRange(0, 2) gives 0, and never without a
// world.
void CActorBossT29::StartThrow() {
  guardableThrow = world != nullptr && world->RandomRange(0, 2) == 0 ? 1 : 0;
  // Per-throw flags: the outward leg comes first, and the hero can be hit once.
  weaponReturning = 0;
  weaponHitDone = 0;
  CActor* hero = Hero();
  weapon.target[0] = hero != nullptr ? hero->X() : x;
  weapon.target[1] = hero != nullptr ? hero->Y() : y;
  weapon.target[2] = (hero != nullptr ? hero->Z() : z) + (guardableThrow != 0 ? kGuardableRaise : 0);
  weapon.speed = kBoss29WeaponSpeed;
  Enter(Boss29State::THROW, guardableThrow != 0 ? +Boss29Anim::THROW_HIGH : +Boss29Anim::THROW_LOW);
}

void CActorBossT29::PushHero(int32_t u, int32_t factor, bool accelerate) {
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr) return;
  hero->PushedAlong(u, factor, accelerate);
}

// Called on ReachedFrame, so each strike tests its reach once.
void CActorBossT29::StrikeHero() {
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr || heroDistance >= kBoss29StrikeReach) return;
  // Its swing is wide: a guard turned anywhere toward it stops it.
  if (hero->State() == +PlayerState::GUARD_IDLE &&
      AngleDistance(hero->BodyHeading() & 4095, heading & 4095) > kStrikeGuardAngle) {
    hero->PlayImpactEffect(kHeroImpact);
    hero->SetAnimation(+HeroAnim::GUARD_RECOIL, kLoopFlags);
    PushHero(hero->BodyHeading(), kGuardPush, false);
    return;
  }
  // The push after the damage acts only if the hero is still standing.
  hero->TakeDamage(kBoss29StrikeDamage, DAMAGE_GENERIC);
  PushHeroAway();
}

void CActorBossT29::PushHeroAway() {
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr || hero->State() != +PlayerState::STAND) return;
  // Pushed away from the boss: backward along his facing unless the boss lies
  // behind him.
  int32_t dirX = 0, dirY = 0;
  FacingAxis(hero->BodyHeading(), &dirX, &dirY);
  // The dot product of his facing axis with the vector to the boss. With axis (0, 1) and the boss
  // 300 ahead in y it is 300 and u keeps his heading; with the boss 300 behind it is -300 and u
  // turns half a turn.
  const int64_t along = int64_t{dirX} * (int64_t{x} - hero->X()) + int64_t{dirY} * (int64_t{y} - hero->Y());
  const int32_t u = along < 0 ? hero->BodyHeading() + 2048 : hero->BodyHeading();
  PushHero(u, kStrikePush, false);
  hero->StopBeforeDrop();
}

void CActorBossT29::FallOrRecover() {
  if (health < 1) {
    Enter(Boss29State::DEFEATED, +Boss29Anim::DEFEATED);
    Sound(kSoundDefeat);
    // Counted as it goes down, in sight: the way on opens at once, and a hero
    // who reaches it before the body is gone still finds it counted.
    CountKill();
  } else {
    Enter(Boss29State::RECOVER, +Boss29Anim::RECOVER);
  }
}

// One step of the machine an update; every case here changes state through Enter.
void CActorBossT29::StepState() {
  switch (State29()) {
    case Boss29State::GUARD:
      if (heroSeen == 0) break;
      if (heroInRange == 0) {
        if (--bossTimer <= 0 && floorAhead != 0) Enter(Boss29State::WALK, +Boss29Anim::WALK);
        break;
      }
      // Nearer than kClose the wait is the armed or unarmed one; at kClose or beyond it is
      // kWaitFar.
      bossTimer = heroDistance >= kClose ? kWaitFar : armed != 0 ? kWaitArmed : kWaitUnarmed;
      Enter(Boss29State::DECIDE, +Boss29Anim::IDLE);
      break;
    case Boss29State::WALK:
      Advance(kWalkStep, false);
      break;
    case Boss29State::RUN:
      Advance(kRunStep, true);
      break;
    case Boss29State::DECIDE:
      Decide();
      break;
    case Boss29State::WIND_UP:
      if (animEnded != 0) Enter(Boss29State::STRIKE, +Boss29Anim::STRIKE);
      break;
    case Boss29State::STRIKE:
      if (ReachedFrame(kBoss29StrikeFrame)) StrikeHero();
      if (animEnded == 0) break;
      bossTimer = kWaitArmed;
      Enter(Boss29State::DECIDE, +Boss29Anim::IDLE);
      break;
    case Boss29State::THROW:
      // While the animation sits on frame 9, possibly for several updates at slow speed, inFlight
      // keeps the launch to one, and the end of the animation is not checked.
      if (Frame() == kBoss29ThrowFrame) {
        if (weapon.inFlight == 0) {
          // A separate copy rather than a pointer into the weapon that LaunchWeapon also receives.
          const int32_t target[3] = {weapon.target[0], weapon.target[1], weapon.target[2]};
          LaunchWeapon(weapon, kWeaponForward, kWeaponHeight, target, kBoss29WeaponSpeed);
          // Without a weapon to throw there is nothing to wait for.
          if (weapon.object == nullptr) weapon.inFlight = 0;
        }
      } else if (animEnded != 0) {
        Enter(Boss29State::WAIT_WEAPON,
              guardableThrow != 0 ? +Boss29Anim::CATCH_HIGH : +Boss29Anim::CATCH_LOW);
      }
      break;
    case Boss29State::WAIT_WEAPON:
      if (weapon.inFlight == 0) Enter(Boss29State::GUARD, +Boss29Anim::IDLE);
      break;
    case Boss29State::HOLDING: {
      bool struggling = false;
      // Holds while the hero plays any of the three struggle animations read at the frame's start;
      // any other animation sends the boss into WIND_UP.
      for (int32_t a : kHeroStruggle) struggling = struggling || heroAnimation == a;
      if (!struggling) Enter(Boss29State::WIND_UP, +Boss29Anim::WIND_UP);
      break;
    }
    case Boss29State::HERO_THROWN:
      // throwOffPending keeps the throw-off to one per HERO_THROWN, at the first update at or past
      // its frame.
      if (throwOffPending != 0 && Frame() >= kBoss29ThrowOffFrame) {
        throwOffPending = 0;
        ThrowHeroOff();
      }
      if (animEnded == 0) break;
      // It gathers itself before it winds up again.
      bossTimer = armed != 0 ? kWaitArmed : kWaitUnarmed;
      Enter(Boss29State::DECIDE, +Boss29Anim::IDLE);
      break;
    case Boss29State::STAGGER: {
      CActor* hero = Hero();
      if (hero != nullptr) FacePoint(hero->X(), hero->Y());
      if (CanStepTo(0, kBackStep) != 0) MoveWithCollision(heading, 0, kBackStep, kMoveFall, kMoveShift);
      if (animEnded == 0) break;
      FaceControlled();
      // Health is tested before the timer: a spent boss collapses even while the timer runs. With
      // health left, a timer at 0 leads to GUARD and a running one to STAGGERED.
      if (health < 1) {
        Enter(Boss29State::COLLAPSE, +Boss29Anim::COLLAPSE);
      } else if (staggerTimer < 1) {
        Enter(Boss29State::GUARD, +Boss29Anim::IDLE);
      } else {
        Enter(Boss29State::STAGGERED, +Boss29Anim::STAGGERED);
      }
      break;
    }
    case Boss29State::STAGGERED:
      if (staggerTimer < 1) Enter(Boss29State::GUARD, +Boss29Anim::IDLE);
      break;
    case Boss29State::DEFEATED:
      HideAttachment(kSecondSlot);
      HideAttachment(kWeaponSlot);
      // Counted as it fell; it lies there until its fall has ended.
      if (animEnded == 0 || (flags & kObjectActive) == 0) break;
      RemoveDefeated();
      break;
    case Boss29State::GRABBED:
      if (animEnded == 0) break;
      if (armed != 0 && world != nullptr) {
        // Only an armed boss drops its stripped weapon, placed at the boss and turned by its
        // heading less the camera's and half a turn, wrapped to 0..4095.
        world->ShowFxObject(kStripSlot, 1);
        world->PlaceFxObject(kStripSlot, x, y, z, (heading - world->CameraHeading() - 2048) & 4095);
      }
      health -= kGrabbedDamage;
      HideAttachment(kSecondSlot);
      // Disarmed from now on: later blows are staggered, never parried.
      armed = 0;
      FallOrRecover();
      break;
    case Boss29State::COLLAPSE:
      if (animEnded != 0) FallOrRecover();
      break;
    case Boss29State::RECOVER:
      if (animEnded != 0) Enter(Boss29State::GUARD, +Boss29Anim::IDLE);
      break;
    case Boss29State::PARRY:
      // A parry leads straight into a wind-up, whose later frames are open to a hold.
      if (animEnded != 0) Enter(Boss29State::WIND_UP, +Boss29Anim::WIND_UP);
      break;
    case Boss29State::HELD:
      HideAttachment(kSecondSlot);
      HideAttachment(kWeaponSlot);
      if (animEnded == 0 || (flags & kObjectActive) == 0) break;
      // Unlike DEFEATED, HELD plays the defeat sound and counts the kill only at its animation's
      // end, and first runs the linked event when scriptIndex is not -1.
      health = 0;
      if (scriptIndex != -1) RunLinkedEvent();
      RemoveDefeated();
      Sound(kSoundDefeat);
      CountKill();
      break;
  }
}

// Ignored while inactive, falling, grabbed or held, so a second death does not restart COLLAPSE.
// Otherwise COLLAPSE leads through FallOrRecover to DEFEATED when health is below 1.
void CActorBossT29::StartDying() {
  if ((flags & kObjectActive) == 0 || In(Boss29State::COLLAPSE) || In(Boss29State::DEFEATED) ||
      In(Boss29State::HELD) || In(Boss29State::GRABBED))
    return;
  Enter(Boss29State::COLLAPSE, +Boss29Anim::COLLAPSE);
}

// --- the hero's grabs ------------------------------------------------------------------

bool CActorBossT29::OpenToHold() const {
  // Earlier in the wind-up, TakeHold turns a hold into a throw of the hero.
  return In(Boss29State::WIND_UP) && Frame() >= kBoss29HoldOpenFrame;
}

void CActorBossT29::OnGrabbedByHero() {
  TakeHold();
}

// A hold from above is a hold as any other: it takes only in the opening.
void CActorBossT29::OnHeldByHero() {
  TakeHold();
}

void CActorBossT29::TakeHold() {
  if (OpenToHold()) {
    Enter(Boss29State::GRABBED, +Boss29Anim::GRABBED);
    return;
  }
  switch (State29()) {
    case Boss29State::GUARD:
    case Boss29State::WALK:
    case Boss29State::RUN:
    case Boss29State::DECIDE:
    case Boss29State::WIND_UP:
    case Boss29State::STRIKE:
    case Boss29State::THROW:
    case Boss29State::WAIT_WEAPON:
    case Boss29State::PARRY:
      TurnHoldAgainstHero();
      break;
    default:
      // Down, reeling, or holding or throwing him already: nothing to take
      // hold of, and nothing it can do about it.
      break;
  }
}

void CActorBossT29::TurnHoldAgainstHero() {
  throwOffPending = 1;
  closeFrames = 0;
  Enter(Boss29State::HERO_THROWN, +Boss29Anim::THROW_HERO);
}

void CActorBossT29::ThrowHeroOff() {
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr) return;
  // Out of his grab (in which nothing hurts him), hurt, and away.
  if (hero->State() == +PlayerState::GRAB_ENEMY || hero->State() == +PlayerState::LAND_ON_ENEMY)
    hero->SetState(PlayerState::STAND);
  hero->TakeDamage(Harm{kBoss29ThrowOffDamage}, DAMAGE_GENERIC);
  PushHeroAway();
}

// --- blows ------------------------------------------------------------------------------

void CActorBossT29::Parry(bool heroState) {
  Enter(Boss29State::PARRY, +Boss29Anim::PARRY);
  CActorPlayer* hero = HeroPlayer();
  if (hero != nullptr) hero->SetAnimation(+HeroAnim::PARRIED_BY_BOSS, kLoopFlags);
  ShowHitEffect(kParrySlot, kParryNode, -2048);
  // Parry(false), from STAGGER, leaves the hero's state alone; Parry(true) also puts him into the
  // boss struggle and pushes him with acceleration.
  if (!heroState || hero == nullptr) return;
  hero->SetState(PlayerState::BOSS_STRUGGLE);
  hero->EnterCombat();
  hero->DrawWeapon();
  PushHero(hero->BodyHeading(), kParryPush, true);
  hero->PlayImpactEffect(kHeroImpact);
}

// The hero's blows take none of its health: they stagger it, or it parries
// them, so that only his holds bring it down.
int CActorBossT29::ReduceHealth(int32_t /*amount*/) {
  // Nothing happens for a missing hero, a hero outside a combat state, or a boss with health below
  // 1.
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr || hero->IsCombatState(hero->State()) == 0 || health < 1) return 0;
  // Headings 2048 and 0, face to face, give more than kParryAngle; headings 1024 and 0 give less.
  const int32_t a = AngleDistance(hero->BodyHeading() & 4095, heading & 4095);
  bool landed = false;
  switch (State29()) {
    case Boss29State::STAGGERED:
      Enter(Boss29State::STAGGER, +Boss29Anim::STAGGER);
      landed = true;
      break;
    case Boss29State::STAGGER:
      // An armed boss parries a blow once its stagger timer has run out; otherwise the blow lands
      // but leaves it in the stagger it is in.
      if (staggerTimer < 1 && armed != 0) {
        Parry(false);
      } else {
        landed = true;
      }
      break;
    default:
      // Blows during STRIKE are ignored before kStrikeOpenFrame and never parried; later ones
      // stagger it and set staggerTimer.
      if (In(Boss29State::STRIKE) && Frame() < kStrikeOpenFrame) break;
      if (armed != 0 && a > kParryAngle && !In(Boss29State::STRIKE)) {
        Parry(true);
        break;
      }
      if (In(Boss29State::STRIKE)) staggerTimer = kStrikeStagger;
      Enter(Boss29State::STAGGER, +Boss29Anim::STAGGER);
      landed = true;
      break;
  }
  if (landed) {
    Sound(kSoundHit);
    ShowHitEffect(kHitSlot, kHitNode, -2048);
  }
  // Always 0: no blow here changes health.
  return 0;
}

// --- the thrown weapon ------------------------------------------------------------------

void CActorBossT29::UpdateThrownWeapon() {
  if (StepWeapon(weapon) == WeaponFlight::ARRIVED) {
    if (weaponReturning == 0) {
      // The first arrival turns the weapon back toward where it left; the second ends the flight
      // and puts it back in the hand.
      for (int i = 0; i < 3; ++i) weapon.target[i] = weapon.start[i];
      weaponReturning = 1;
    } else {
      weapon.inFlight = 0;
      weaponReturning = 0;
      ShowAttachment(kWeaponSlot, kWeaponBone);
    }
  }
  CActorPlayer* hero = HeroPlayer();
  // At most one hit a throw, on either leg of the flight.
  if (weapon.object == nullptr || weaponHitDone != 0 || hero == nullptr) return;
  const int32_t at[3] = {weapon.object->X(), weapon.object->Y(), weapon.object->Z()};
  if (hero->ContainsPoint(at, kWeaponMargin) == 0) return;
  // Only the high throw can be guarded, by a guard whose heading is more than kParryAngle from the
  // boss's; a low throw hits a guarding hero.
  if (guardableThrow != 0 && hero->State() == +PlayerState::GUARD_IDLE &&
      AngleDistance(hero->BodyHeading() & 4095, heading & 4095) > kParryAngle)
    return;
  hero->TakeDamage(kWeaponDamage, DAMAGE_GENERIC);
  weaponHitDone = 1;
}

// --- drawing ----------------------------------------------------------------------------

void CActorBossT29::RenderThrownWeapon(CRasterizer* renderer) {
  RenderWeapon(renderer, weapon, false);
}

void CActorBossT29::Render(CRasterizer* renderer) {
  // Drawn first and even while the boss is inactive, so a weapon still in flight stays visible.
  RenderThrownWeapon(renderer);
  if ((flags & kObjectActive) == 0) return;
  // The figure faces away from its heading: drawn half a turn round.
  heading -= 2048;
  CActorHuman::Render(renderer);
  // Restored at once, so the trail and the next frame's machine see the true heading.
  heading += 2048;
  RenderTrail(renderer);
}
