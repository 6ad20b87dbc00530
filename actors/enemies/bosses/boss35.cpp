#include "actors/enemies/bosses/boss35.h"

#include <cstdio>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/damage_type.h"
#include "world/objects/prop.h"
#include "world/objects/prop_kinds.h"

namespace {

// The line through the spawn point: its ends below and above the spawn
// coordinate.
constexpr int32_t kLineBelow = -550;
constexpr int32_t kLineAbove = 240;
// The fight's distances.
constexpr int32_t kBoss35Leash = 9999;
constexpr int32_t kBoss35Reach = 250;
constexpr int32_t kBoss35PushOut = 150;

// Its crusher.
constexpr int32_t kCrusherScale = 128;
constexpr int32_t kProbeAbove = 180;

// Frames of its waits.
constexpr int32_t kSummonRecoveryFrames = 30;
constexpr int32_t kOpenFrames = 18;
constexpr int32_t kHitFrames = 17;

// The strike: what it takes from the hero, and the guard that stops it (the
// hero turned toward the boss).
constexpr Harm kBoss35StrikeDamage{15};

// The throw: where the weapon leaves from and how fast it flies.
constexpr int32_t kThrowTries = 5001;
constexpr int32_t kThrowReach = 9999;
constexpr int32_t kThrowSnap = 1999;
constexpr int32_t kWeaponTargetHeight = 90;
constexpr int32_t kBoss35WeaponSpeed = 60;

// What a blow sounds like: taken, refused with a grab, and turned aside.
constexpr int32_t kSoundGrab = 33;
constexpr int32_t kSoundParry = 10;  // the swing of his counter
// The sparks of a blow: effect slot, model node.
constexpr int32_t kBoss35SparksSlot = 4;
constexpr int32_t kBoss35SparksNode = 4;

// The swing its weapon trail follows: animation 2 whole, nodes 1 and 6.
constexpr BossTrailSwing kBoss35Swing{+Boss35Anim::STRIKE, -1, -1, 1, 6, -2048};

}  // namespace

CActorBoss1::CActorBoss1(CObjectWorld* owner) : CActorBoss(owner) {}

CActorBoss1::~CActorBoss1() {
  GameDelete(crusher);
  crusher = nullptr;
}

int CActorBoss1::Init() {
  anchor[0] = kBossAnchorUnset;
  SnapToGround();
  lineMax = kLineAbove;
  lineMin = kLineBelow;
  SetAnimation(+Boss35Anim::IDLE, kLoopFlags);
  bossState = +Boss35State::IDLE;
  leashRadius = kBoss35Leash;
  rangeMax = kBoss35Reach;
  rangeNear = kBoss35Reach;
  pushRadius = kBoss35PushOut;

  crusher = GameNew<CPropCrusher>(world);
  if (crusher == nullptr) return -1;
  CActor* hero = Hero();
  const int32_t at[3] = {hero != nullptr ? hero->X() : x, hero != nullptr ? hero->Y() : y,
                         hero != nullptr ? hero->Z() : z};
  const int status = crusher->Init(at[0], at[1], at[2], kBossCrusherModel, 0, 0, PROP_CRUSHER, 0, -1, 0);
  if (status < 0) return status;
  crusher->LeavePlay();
  crusher->TurnToHeading(0);
  crusher->propScale = kCrusherScale;
  crusher->state = PROP_IDLE;
  crusher->levelMode = 0;

  if (world != nullptr) world->CreateFxObject(kBoss35SparksSlot);
  return SetupTrail();
}

int32_t CActorBoss1::ChooseAttack() {
  lastChoice = lastChoice == 1 ? 0 : 1;
  return lastChoice;
}

int32_t CActorBoss1::ChooseThrowTarget(int32_t heroAt, int32_t bossAt) {
  for (int32_t i = 0; i < kThrowTries; ++i) {
    const int32_t r = world != nullptr ? world->RandomRange(0, 2) : 0;
    const int32_t candidate = r == 0 ? heroAt + kThrowReach : heroAt - kThrowReach;
    if (candidate > lineMin && candidate < lineMax) return candidate;
    if (candidate > lineMin - kThrowSnap && candidate < lineMin) return lineMin;
    if (candidate > lineMax && candidate < lineMax + kThrowSnap) return lineMax;
  }
  // No luck: the end farther from the boss.
  return bossAt > (lineMin + lineMax) / 2 ? lineMin : lineMax;
}

void CActorBoss1::HoldBar(bool on) {
  if (world == nullptr) return;
  world->SetBossBarHolder(on ? this : nullptr);
}

void CActorBoss1::Enter(Boss35State state, int32_t animation) {
  SetAnimation(animation, kLoopFlags);
  bossState = +state;
}

// --- the frame ------------------------------------------------------------------------

int CActorBoss1::Update() {
  HoldAnchor();
  CActor* hero = Hero();
  heroAnimation = hero != nullptr ? ::CurrentAnimation(hero) : -1;
  animEnded = static_cast<uint8_t>(AdvanceAnimation(1, 0) != 0);
  Perceive();
  FrameWithHeroOnSight();
  if (weapon.inFlight != 0) UpdateThrownWeapon();
  if (crusher != nullptr) {
    if ((crusher->Flags() & kObjectActive) != 0) {
      crusher->Update();
    } else {
      crusher->RemoveCollisionBox();
    }
  }
  if (firstUpdate != 0) SetUpLine();
  StepState();
  UpdateWeaponTrail(kBoss35Swing);
  StoreAnchor();
  return 0;
}

void CActorBoss1::SetUpLine() {
  firstUpdate = 0;
  CActorPlayer* hero = HeroPlayer();
  const int32_t facing = hero != nullptr ? hero->BodyHeading() : 0;
  FacingAxis(facing, &lineDirX, &lineDirY);
  const int32_t spawn = OnAxis(x, y);
  lineMin += spawn;
  lineMax += spawn;
  if (crusher != nullptr) crusher->TurnToHeading(facing);
}

void CActorBoss1::StartCrusher() {
  if (crusher == nullptr) return;
  CActor* hero = Hero();
  if (hero == nullptr) return;
  crusher->EnterPlay();
  int32_t floor =
      world != nullptr ? world->GetFloorHeightAt(hero->X(), hero->Y(), hero->Z() + kProbeAbove) : hero->Z();
  if (floor == kNoFloorLevel) floor = hero->Z();
  crusher->StandAt(hero->X(), hero->Y(), floor);
  // Each call starts the crusher's stroke afresh: left where the boss last
  // sent it away (waiting out its delay, or its box dropped to the floor),
  // it would crush the hero the moment it came back over him.
  crusher->crushState = CRUSHER_WAITING;
  if (crusher->boxPrepared != 0) crusher->localBox[4] = crusher->restBottomZ;
  crusher->UpdateCollisionBox();
  crusher->SetAnimation(CRUSHER_ANIM_REST, kLoopFlags);
}

void CActorBoss1::StrikeHero() {
  CActorPlayer* hero = HeroPlayer();
  int32_t at[3] = {x, y, z};
  if (hero == nullptr || hero->FindEnemyAt(at) == nullptr) return;
  // The boss's heading is taken within a turn before it is compared.
  if (hero->State() == +PlayerState::GUARD_IDLE &&
      AngleDistance(hero->BodyHeading(), heading & 4095) > kGuardAngle) {
    hero->PlayImpactEffect(kGuardImpactEffect);
    return;
  }
  bossTimer = 1;
  hero->TakeDamage(kBoss35StrikeDamage, DAMAGE_GENERIC);
}

void CActorBoss1::Counter() {
  CActorPlayer* hero = HeroPlayer();
  if (hero != nullptr) hero->PlayImpactEffect(kGuardImpactEffect);
  if (world != nullptr && !world->IsSoundPlaying(kSoundParry)) world->PlaySound(kSoundParry);
  FaceControlled();
  bossTimer = 0;
  Enter(Boss35State::STRIKE, +Boss35Anim::STRIKE);
}

void CActorBoss1::StartThrow() {
  bossState = +Boss35State::HIDDEN;
  bossVisible = 0;
  CActor* hero = Hero();
  const int32_t heroAt = hero != nullptr ? OnAxis(hero->X(), hero->Y()) : OnAxis(x, y);
  throwTarget = ChooseThrowTarget(heroAt, OnAxis(x, y));
  int32_t target[3] = {x, y, z};
  target[lineDirX != 0 ? 0 : 1] = throwTarget;
  ThrowWeapon(target, kBoss35WeaponSpeed);
}

void CActorBoss1::StepState() {
  // Killed outside its own states while it held the hero (his struggle then
  // sends it on), it falls as soon as it is let go.
  if (health < 1 && !In(Boss35State::HIT) && !In(Boss35State::DYING) && !In(Boss35State::DEAD) &&
      !In(Boss35State::HOLDING)) {
    StartDying();
    return;
  }
  switch (State35()) {
    case Boss35State::IDLE:
      if (crusher != nullptr) crusher->LeavePlay();
      if (heroSeen == 0) break;
      HoldBar(true);
      if (--bossTimer > 0) break;
      if (ChooseAttack() == 0) {
        Enter(Boss35State::APPROACH, +Boss35Anim::APPROACH);
      } else {
        Enter(Boss35State::SUMMON, +Boss35Anim::SUMMON);
        StartCrusher();
      }
      break;
    case Boss35State::SUMMON:
      if (animEnded == 0) break;
      Enter(Boss35State::SUMMON_RECOVERY, +Boss35Anim::SUMMON_RECOVERY);
      bossTimer = kSummonRecoveryFrames;
      break;
    case Boss35State::SUMMON_RECOVERY:
    case Boss35State::OPEN:
    case Boss35State::DAZED:
      if (--bossTimer > 0) break;
      if (In(Boss35State::SUMMON_RECOVERY)) {
        Enter(Boss35State::IDLE, +Boss35Anim::IDLE);
      } else {
        Enter(Boss35State::THROW, +Boss35Anim::THROW);
      }
      break;
    case Boss35State::APPROACH:
      if (animEnded == 0) break;
      bossTimer = 0;
      if (heroInRange != 0) {
        Enter(Boss35State::STRIKE, +Boss35Anim::STRIKE);
      } else if (heroSeen != 0 && floorAhead != 0) {
        Enter(Boss35State::WALK, +Boss35Anim::WALK);
      }
      break;
    case Boss35State::STRIKE:
      if (animEnded == 0) {
        StrikeHero();
      } else if (bossTimer < 1) {
        Enter(Boss35State::MISSED, +Boss35Anim::MISSED);
      } else {
        Enter(Boss35State::THROW, +Boss35Anim::THROW);
      }
      break;
    case Boss35State::MISSED:
      if (animEnded == 0) break;
      bossTimer = kOpenFrames;
      Enter(Boss35State::OPEN, +Boss35Anim::OPEN);
      break;
    case Boss35State::THROW:
      throwTarget = 0;
      if (animEnded != 0) StartThrow();
      break;
    case Boss35State::REAPPEAR:
      if (animEnded == 0) break;
      bossTimer = kOpenFrames;
      Enter(Boss35State::IDLE, +Boss35Anim::IDLE);
      break;
    case Boss35State::HIDDEN:
      heroSeen = 1;
      break;
    case Boss35State::WALK:
      MoveWithCollision(heading, 0, -655, kMoveFall, kMoveShift);
      if (heroSeen == 0) {
        Enter(Boss35State::IDLE, +Boss35Anim::IDLE);
      } else if (heroInRange != 0) {
        Enter(Boss35State::STRIKE, +Boss35Anim::STRIKE);
      }
      if (floorAhead == 0) Enter(Boss35State::IDLE, +Boss35Anim::IDLE);
      break;
    case Boss35State::HOLDING: {
      // The hero's struggle drives the hold. A hero who has left it another
      // way (his guard, raised in any state, frees him) no longer asks for
      // it: the boss lets go as when it wins, and throws.
      CActorPlayer* held = HeroPlayer();
      if (held == nullptr || held->State() != +PlayerState::GRABBED_BY_BOSS || held->HoldingBoss() != this)
        Enter(Boss35State::THROW, +Boss35Anim::THROW);
      break;
    }
    case Boss35State::HIT:
      if (world != nullptr) world->ShakeCamera(0, 1);
      if (health < 1) HoldBar(false);
      if (animEnded == 0) break;
      FaceControlled();
      if (health < 1) {
        Enter(Boss35State::DYING, +Boss35Anim::DYING);
        CountKill();
      } else if (--bossTimer < 1) {
        Enter(Boss35State::THROW, +Boss35Anim::THROW);
      } else {
        Enter(Boss35State::DAZED, +Boss35Anim::OPEN);
      }
      break;
    case Boss35State::DYING:
      if (health < 1) HoldBar(false);
      if (animEnded == 0) break;
      Enter(Boss35State::DEAD, +Boss35Anim::DEAD);
      // His fall has played: he lies where he fell for as long as his last
      // animation lasts, and the camera follows the hero alone again, on
      // through the gate in the yard's far wall (framing the two, it would
      // keep the wall between the eye and the hero past it).
      ReleaseCamera();
      break;
    case Boss35State::DEAD:
      HideAttachment(kWeaponSlot);
      if (animEnded == 0) break;
      HoldBar(false);
      RemoveDefeated();
      break;
  }
}

// --- blows ------------------------------------------------------------------------------

int CActorBoss1::ReduceHealth(int32_t amount) {
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr || hero->IsCombatState(hero->State()) == 0 || health < 1 || In(Boss35State::HIDDEN))
    return 0;
  const int32_t before = health;
  health -= amount;
  const auto sound = [this](int32_t id) {
    if (world != nullptr && !world->IsSoundPlaying(id)) world->PlaySound(id);
  };
  switch (State35()) {
    case Boss35State::OPEN:
      GrabHero(amount, +Boss35Anim::HOLD_HERO, +Boss35State::HOLDING);
      sound(kSoundGrab);
      break;
    case Boss35State::DAZED:
      // A second blow while he is dazed ends his daze: he reels, then
      // throws. So a blow that finds him open gives one more, no more.
      Enter(Boss35State::HIT, +Boss35Anim::HIT);
      bossTimer = 1;
      sound(kSoundHit);
      break;
    case Boss35State::SUMMON_RECOVERY:
      Enter(Boss35State::HIT, +Boss35Anim::HIT);
      bossTimer = kHitFrames;
      sound(kSoundHit);
      break;
    case Boss35State::IDLE:
    case Boss35State::SUMMON:
    case Boss35State::APPROACH:
      // Standing ready, calling his stone or winding up he sees the blow
      // coming: he turns it aside and strikes back at once.
      health = before;
      Counter();
      break;
    default:
      health = before;
      break;
  }
  if (health < 1) HoldBar(false);
  if (health >= before) return 0;
  ShowHitEffect(kBoss35SparksSlot, kBoss35SparksNode, 0);
  return 1;
}

// --- the thrown weapon ------------------------------------------------------------------

void CActorBoss1::ThrowWeapon(const int32_t* target, int32_t speed) {
  const int32_t aim[3] = {target[0], target[1], target[2] + kWeaponTargetHeight};
  LaunchWeapon(weapon, kWeaponForward, kWeaponHeight, aim, speed);
  // A boss without a weapon to throw is where it aimed at once.
  if (weapon.object == nullptr) {
    weapon.inFlight = 1;
    Arrive();
  }
}

void CActorBoss1::UpdateThrownWeapon() {
  if (StepWeapon(weapon) == WeaponFlight::ARRIVED) Arrive();
}

void CActorBoss1::Arrive() {
  ShowAttachment(kWeaponSlot, kWeaponBone);
  if (In(Boss35State::HIDDEN)) {
    if (lineDirX != 0) {
      x = weapon.target[0];
    } else {
      y = weapon.target[1];
    }
    Enter(Boss35State::REAPPEAR, +Boss35Anim::REAPPEAR);
    bossVisible = 1;
  }
  weapon.inFlight = 0;
}

void CActorBoss1::StartDying() {
  if ((flags & kObjectActive) == 0 || In(Boss35State::HIT) || In(Boss35State::DYING) || In(Boss35State::DEAD))
    return;
  HoldBar(false);
  bossVisible = 1;
  Enter(Boss35State::HIT, +Boss35Anim::HIT);
}

// --- drawing ----------------------------------------------------------------------------

void CActorBoss1::RenderThrownWeapon(CRasterizer* renderer) {
  // While the boss waits for it the weapon keeps its turn; otherwise it spins.
  RenderWeapon(renderer, weapon, In(Boss35State::HIDDEN));
}

void CActorBoss1::Render(CRasterizer* renderer) {
  if (build::Current().bossRenderPrinted) std::fputs("CActorBoss1::Render\n", stdout);
  RenderThrownWeapon(renderer);
  if ((flags & kObjectActive) == 0) return;
  if (crusher != nullptr && (crusher->Flags() & kObjectActive) != 0) crusher->Render(renderer);
  // The figure faces away from its heading: drawn half a turn round. Hidden
  // while its weapon flies.
  if (bossVisible != 0) {
    heading -= 2048;
    CActorHuman::Render(renderer);
    heading += 2048;
  }
  RenderTrail(renderer);
}
