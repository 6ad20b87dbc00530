#include "actors/enemies/bosses/duelist.h"

#include <cstdlib>

#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/damage_type.h"

namespace {

// Its distances: the hero is kept out of its body, never leashed, and is in
// reach only within 150.
constexpr int32_t kDuelistPushOut = 90;
constexpr int32_t kNoLeash = -1;
constexpr int32_t kDuelistReach = 150;
// A swing of his that begins this near, his body turned to it within this
// much of facing it squarely, it meets.
constexpr int32_t kHeroSwingReach = 300;
constexpr int32_t kHeroSwingTurn = 1536;
// The taunt ends when the hero comes this near on x and on y.
constexpr int32_t kTauntNear = 400;

// Its steps (16.16 metres): forward in the chase, back when it reels, and the
// dodge's slide (level units a frame).
constexpr int32_t kChaseStep = -320;
constexpr int32_t kReelStep = 320;
constexpr int32_t kDodgeSlide = 5;

// The hold before the strike (frames, drawn).
constexpr int32_t kHoldMin = 2;
constexpr int32_t kHoldMax = 7;
// How long it stands spent after its strike, open (frames: two and a half
// seconds at the game's pace), long enough for a hand that sees it late.
constexpr int32_t kSpentFrames = 40;

// The strike: the frame it lands on, what it takes and the guard that stops
// it (the hero turned toward the duellist).
constexpr int32_t kDuelistStrikeFrame = 6;
constexpr Harm kDuelistStrikeDamage{20};
// The hero's speed factor times this is the push of a landed strike.
constexpr int32_t kPushSpeed = 156;
// Its cut back at a blow or a grab it parried: what it takes, and the push
// that sends him reeling back (his speed factor times this, gathering).
constexpr Harm kCutBackDamage{30};
constexpr int32_t kCutBackPush = 51;

// One blow in this many is slipped (while the dodge is unspent).
constexpr int32_t kDodgeDraws = 4;
constexpr int32_t kSoundDying = 26;
constexpr int32_t kDuelistSoundHurt = 27;
// Its hit effect: slot, model node.
constexpr int32_t kDuelistSparksSlot = 3;
constexpr int32_t kDuelistSparksNode = 0;
constexpr int32_t kSwordSlot = 0;
// It is drawn turned by this much.
constexpr int32_t kDuelistDrawTurn = 1374;

// Its sword's trail follows the strike, frames 4 to 8, nodes 2 and 3.
constexpr BossTrailSwing kDuelistSwing{+DuelistMove::STRIKE, 4, 8, 2, 3, kDuelistDrawTurn};

}  // namespace

CActorBossT0::CActorBossT0(CObjectWorld* owner) : CActorBoss(owner) {}

int CActorBossT0::Init() {
  anchor[0] = kBossAnchorUnset;
  SnapToGround();
  Play(DuelistMove::SPAWN);
  pushRadius = kDuelistPushOut;
  leashRadius = kNoLeash;
  rangeNear = kDuelistReach;
  if (world != nullptr) world->CreateFxObject(kDuelistSparksSlot);
  return SetupTrail();
}

void CActorBossT0::Play(DuelistMove move) {
  SetAnimation(+move, kLoopFlags);
}

void CActorBossT0::PlayRandom(DuelistMove last) {
  const int32_t pick = world != nullptr ? world->RandomRange(+DuelistMove::IDLE_A, +last) : 0;
  SetAnimation(pick, kLoopFlags);
}

// --- the frame ------------------------------------------------------------------------

int CActorBossT0::Update() {
  HoldAnchor();
  animEnded = static_cast<uint8_t>(AdvanceAnimation(1, 0) != 0);
  // Fallen, it only lies there.
  if (fallen != 0) {
    StoreAnchor();
    return 0;
  }
  Perceive();
  FrameWithHeroOnSight();
  WatchHerosSwing();
  if (health < 1 && Move() != DuelistMove::DYING) Play(DuelistMove::DYING);
  if (health < 1 || CurrentAnimation() <= +DuelistMove::DYING) StepMove();
  UpdateWeaponTrail(kDuelistSwing);
  if (targetScale != 0 && targetScale != actorScale) actorScale += targetScale > actorScale ? 1 : -1;
  StoreAnchor();
  return 0;
}

void CActorBossT0::StepMove() {
  CActor* hero = Hero();
  switch (Move()) {
    case DuelistMove::IDLE_A:
    case DuelistMove::IDLE_B:
    case DuelistMove::IDLE_C:
    case DuelistMove::IDLE_D:
      if (heroSeen != 0) {
        if (heroInRange != 0) {
          Play(DuelistMove::WIND_UP);
        } else if (floorAhead != 0) {
          Play(DuelistMove::CHASE);
        }
      }
      if (animEnded != 0) PlayRandom(DuelistMove::IDLE_D);
      break;
    case DuelistMove::TAUNT:
      if (hero != nullptr && std::llabs(int64_t{hero->X()} - x) < kTauntNear &&
          std::llabs(int64_t{hero->Y()} - y) < kTauntNear && animEnded != 0)
        Play(DuelistMove::TAUNT_END);
      break;
    case DuelistMove::TAUNT_END:
      if (animEnded != 0) Play(DuelistMove::CHASE);
      break;
    case DuelistMove::CHASE:
      if (hero != nullptr) FacePoint(hero->X(), hero->Y());
      MoveWithCollision(heading, 0, kChaseStep, kMoveFall, kMoveShift);
      if (heroSeen != 0 && heroInRange != 0) {
        Play(DuelistMove::WIND_UP);
      } else if (heroSeen == 0) {
        Play(DuelistMove::IDLE_A);
      }
      if (floorAhead == 0) Play(DuelistMove::IDLE_A);
      break;
    case DuelistMove::WIND_UP:
      if (animEnded == 0) break;
      bossTimer = world != nullptr ? world->RandomRange(kHoldMin, kHoldMax) : kHoldMin;
      Play(DuelistMove::HOLD);
      break;
    case DuelistMove::HOLD:
      if (--bossTimer >= 1) break;
      cutMet = 0;
      Play(DuelistMove::STRIKE);
      break;
    case DuelistMove::STRIKE:
      if (ReachedFrame(kDuelistStrikeFrame) && heroDistance < kDuelistReach) StrikeHero();
      if (animEnded == 0) break;
      // Its cut met by his guard, it stands spent; a cut that struck him or
      // found nobody leaves it on guard.
      if (cutMet == 0) {
        Engage();
        break;
      }
      bossTimer = kSpentFrames;
      Play(DuelistMove::RECOVER);
      break;
    case DuelistMove::RECOVER:
      if (--bossTimer >= 1) break;
      if (heroInRange != 0) {
        Play(DuelistMove::WIND_UP);
      } else if (heroSeen != 0 && floorAhead != 0) {
        Play(DuelistMove::CHASE);
      }
      break;
    case DuelistMove::REEL:
      if (hero != nullptr) FacePoint(hero->X(), hero->Y());
      if (CanStepTo(0, kReelStep) != 0) MoveWithCollision(heading, 0, kReelStep, kMoveFall, kMoveShift);
      if (animEnded == 0) break;
      FaceControlled();
      // Struck, it is on guard again at once: one blow an opening.
      if (health < 1)
        Play(DuelistMove::DYING);
      else
        Engage();
      break;
    case DuelistMove::COLLAPSE:
    case DuelistMove::DYING:
      HideAttachment(kSwordSlot);
      if (animEnded != 0) Fall();
      break;
    case DuelistMove::SPENT:
      health = 0;
      break;
    case DuelistMove::SPAWN:
      if (animEnded != 0) PlayRandom(DuelistMove::IDLE_D);
      break;
    case DuelistMove::DODGE:
      if (floorBehind != 0) {
        int32_t dirX = 0, dirY = 0;
        FacingAxis(heading, &dirX, &dirY);
        x -= dirX * kDodgeSlide;
        y -= dirY * kDodgeSlide;
      }
      if (animEnded != 0) PlayRandom(DuelistMove::TAUNT);
      break;
    case DuelistMove::GRABBED:
      EndGrab(true, false);
      break;
    case DuelistMove::HELD:
    case DuelistMove::HELD_END:
      EndGrab(false, true);
      break;
    case DuelistMove::COUNTER:
      if (counterPending != 0) CutBack();
      if (animEnded != 0) Engage();
      break;
    case DuelistMove::STILL_A:
    case DuelistMove::STILL_B:
    case DuelistMove::STILL_C:
    case DuelistMove::STILL_E:
      break;
  }
}

void CActorBossT0::Engage() {
  if (heroInRange != 0) {
    Play(DuelistMove::WIND_UP);
  } else if (heroSeen != 0 && floorAhead != 0) {
    Play(DuelistMove::CHASE);
  } else {
    Play(DuelistMove::IDLE_A);
  }
}

void CActorBossT0::EndGrab(bool turn, bool sound) {
  HideAttachment(kSwordSlot);
  if (animEnded == 0) return;
  if (turn) FaceControlled();
  health = 0;
  if (scriptIndex != -1) RunLinkedEvent();
  if (sound && world != nullptr) world->PlaySound(kDuelistSoundHurt);
  // Thrown down, it falls as a blow fells it.
  Play(DuelistMove::DYING);
}

void CActorBossT0::Fall() {
  // Counted once.
  if ((flags & kObjectActive) == 0 || fallen != 0) return;
  fallen = 1;
  SetAIState(AIState::DEAD);
  CountKill();
  // The body stays in view where it fell: the camera goes back to the hero
  // alone, who stands by it.
  if (world != nullptr && world->CameraSubject() == this) world->SetCameraSubject(nullptr);
  Play(DuelistMove::STILL_E);
}

// --- the strike -----------------------------------------------------------------------

void CActorBossT0::StrikeHero() {
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr) return;
  // Its heading is taken within a turn before it is compared.
  if (hero->State() == +PlayerState::GUARD_IDLE &&
      AngleDistance(hero->BodyHeading(), heading & 4095) > kGuardAngle) {
    hero->PlayImpactEffect(kGuardImpactEffect);
    cutMet = 1;
    return;
  }
  hero->TakeDamage(kDuelistStrikeDamage, DAMAGE_GENERIC);
  if (hero->State() != +PlayerState::STAND) return;
  PushHeroAway(hero);
  hero->StopBeforeDrop();
}

void CActorBossT0::PushHeroAway(CActorPlayer* hero) {
  // Away along his own facing: backward when the duellist stands ahead of
  // him on his facing quadrant's axis, forward when it stands behind.
  int32_t u = hero->BodyHeading();
  int32_t dirX = 0, dirY = 0;
  FacingAxis(u, &dirX, &dirY);
  const int64_t ahead = int64_t{dirX} * (int64_t{x} - hero->X()) + int64_t{dirY} * (int64_t{y} - hero->Y());
  if (ahead < 0) u += 2048;
  hero->PushedAlong(u, kPushSpeed, false);
}

// --- parries ----------------------------------------------------------------------------

void CActorBossT0::Parry() {
  // Steel meets steel, and its blade comes back at him.
  CActorPlayer* hero = HeroPlayer();
  if (hero != nullptr) hero->PlayImpactEffect(kGuardImpactEffect);
  Play(DuelistMove::COUNTER);
  counterPending = 1;
}

void CActorBossT0::WatchHerosSwing() {
  CActorPlayer* hero = HeroPlayer();
  const int32_t swing = hero != nullptr && hero->IsAttackAnimation() ? ::CurrentAnimation(hero) : -1;
  const bool begins = swing != -1 && swing != heroSwing;
  heroSwing = swing;
  if (!begins || health < 1 || Open() || heroSeen == 0 || heroDistance > kHeroSwingReach) return;
  switch (Move()) {
    case DuelistMove::COUNTER:
    case DuelistMove::DYING:
    case DuelistMove::COLLAPSE:
    case DuelistMove::GRABBED:
    case DuelistMove::HELD:
    case DuelistMove::HELD_END:
      return;
    default:
      break;
  }
  if (AngleDistance(hero->BodyHeading() & 4095, heading & 4095) <= kHeroSwingTurn) return;
  Parry();
}

void CActorBossT0::CutBack() {
  counterPending = 0;
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr || hero->Health() < 1) return;
  // Out of his blow or his grab, he reels back, cut.
  hero->SetAnimation(+HeroAnim::PARRIED_BY_BOSS, kLoopFlags);
  hero->SetState(PlayerState::BOSS_STRUGGLE);
  hero->EnterCombat();
  hero->DrawWeapon();
  hero->PushedAlong(hero->BodyHeading(), kCutBackPush, true);
  hero->TakeDamage(kCutBackDamage, DAMAGE_GENERIC);
}

// --- blows ------------------------------------------------------------------------------

int CActorBossT0::ReduceHealth(int32_t amount) {
  if (health < 1 || Move() == DuelistMove::GRABBED || Move() == DuelistMove::HELD ||
      Move() == DuelistMove::HELD_END)
    return 0;
  // Its guard is shut but while it stands spent: the blow is parried.
  if (!Open()) {
    Parry();
    return 0;
  }
  health -= amount;
  const int32_t r = world != nullptr ? world->RandomRange(0, kDodgeDraws) : 1;
  if (r == 0 && Move() != DuelistMove::STRIKE && dodged == 0) {
    health += amount;
    Play(DuelistMove::DODGE);
    dodged = 1;
  } else if (health < 1) {
    Play(DuelistMove::DYING);
    if (world != nullptr) world->PlaySound(kSoundDying);
  } else {
    Play(DuelistMove::REEL);
    if (world != nullptr) world->PlaySound(kDuelistSoundHurt);
  }
  ShowHitEffect(kDuelistSparksSlot, kDuelistSparksNode, 0);
  return 1;
}

void CActorBossT0::OnGrabbedByHero() {
  if (health < 1) return;
  if (Open())
    Play(DuelistMove::GRABBED);
  else
    Parry();
}

void CActorBossT0::OnHeldByHero() {
  if (health < 1) return;
  if (Open())
    Play(DuelistMove::HELD);
  else
    Parry();
}

void CActorBossT0::StartDying() {
  if ((flags & kObjectActive) == 0) return;
  Play(DuelistMove::DYING);
}

// --- drawing ----------------------------------------------------------------------------

void CActorBossT0::Render(CRasterizer* renderer) {
  if ((flags & kObjectActive) == 0) return;
  heading += kDuelistDrawTurn;
  CActorHuman::Render(renderer);
  heading -= kDuelistDrawTurn;
  // Its health over its head while it stands, as over the common enemies.
  if (health > 0 && onScreen != 0 && !WantsHealthBar()) DrawHealthBar(renderer);
  RenderTrail(renderer);
}
