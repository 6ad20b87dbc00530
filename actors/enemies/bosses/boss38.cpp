#include "actors/enemies/bosses/boss38.h"

#include <cstdio>

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/steer.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/damage_type.h"

namespace {

constexpr int32_t kFrameShift = 10;

// Its reach and the push-out while the hero is under control.
constexpr int32_t kScale = 64;
constexpr int32_t kBoss38Leash = 9999;
constexpr int32_t kRangeMin = 600;
constexpr int32_t kBoss38RangeNear = 600;
constexpr int32_t kBoss38RangeMax = 900;
constexpr int32_t kBoss38PushOut = 300;

// The throw: the target raised above the hero, the speed, the frame it
// leaves the hand and where from.
constexpr int32_t kBoss38ThrowTargetHeight = 90;
constexpr int32_t kThrowSpeed = 200;
constexpr int32_t kBoss38ThrowFrame = 7;
constexpr int32_t kThrowForward = 170;
constexpr int32_t kBoss38ThrowHeight = 500;
constexpr int32_t kObjectSlot = 3;
constexpr int32_t kObjectBone = 1;
constexpr int32_t kObjectHitMargin = 40;
constexpr Harm kObjectDamage{15};
constexpr int32_t kObjectHitAnimation = 1;

// The strike: its frame, the point it lands on and what it takes.
constexpr int32_t kBoss38StrikeFrame = 10;
constexpr int32_t kBoss38StrikeReach = 490;
constexpr int32_t kStrikeHeight = 50;
constexpr int32_t kStrikeMargin = 160;
constexpr Harm kBoss38StrikeDamage{40};
constexpr int32_t kShakeAmplitude = 10;

// Before each throw or strike, with the hero in its reach, it stands a
// while, never the same: at least kHesitateFrames, then each frame one
// chance in kHesitateChance to begin (about 0.75 s to 4 s in all at the
// phone's pace), drawn from the game's sequence every frame of its fight so
// that the wait follows the play. A player who waits on the table with a
// timetable meets its stun at a moment he cannot know; one who watches
// sees it bend into its strike.
constexpr int32_t kHesitateFrames = 12;
constexpr int32_t kHesitateChance = 12;

// The stun, the wrestle and the trap. Its shoulders stay open 3 s (6 s
// after two blows from the front): time for a leap that answers its reel
// and a wrestle begun on its shoulders, too short to wait out at a guess.
constexpr int32_t kStun = 48;
constexpr int32_t kLongStun = 96;
constexpr int32_t kFrontHitsForLongStun = 2;
constexpr int32_t kTrappedFrames = 210;
constexpr int32_t kPromptIcon = 256;
constexpr int32_t kIconStunned = 2;
constexpr int32_t kIconHeld = 5;
// Where the stun's prompt shows: centred on the point this far above its
// feet (its head stands about 4 m up, the hero on its shoulders about 5 m);
// the HUD draws an icon prompt 25 pixels above the point it is handed.
constexpr int32_t kPromptOverCm = 620;
constexpr int32_t kPromptIconRise = 25;

// The hero thrown off the grab point: speeds in 16.16 metres a frame.
constexpr int32_t kThrowOffForward = 29491;
constexpr int32_t kThrowOffLift = 45875;

constexpr int32_t kBoss38DeathSound = 5;

// The hero's blows tell only while it is open: stunned, wrestled, caught by
// the trap or recovering from it. At any other time (its reel too) it turns
// the blow aside and hits back: the hero is hurt and thrown back out of
// reach, as hard as it throws him off its shoulders.
constexpr Harm kParryCounter{20};

}  // namespace

CActorBoss4::CActorBoss4(CObjectWorld* owner) : CActorBoss(owner) {}

int CActorBoss4::Init() {
  SnapToGround();
  actorScale = kScale;
  SetAnimation(+Boss38Anim::IDLE, kLoopFlags);
  bossState = +Boss38Anim::IDLE;
  leashRadius = kBoss38Leash;
  rangeMin = kRangeMin;
  rangeNear = kBoss38RangeNear;
  pushRadius = kBoss38PushOut;
  rangeMax = kBoss38RangeMax;
  return 0;
}

void CActorBoss4::SetSegmentPoint(int32_t index, const int32_t* point) {
  if (index < 0 || index > 1 || point == nullptr) return;
  for (int i = 0; i < 3; ++i) segmentPoints[index][i] = point[i];
}

void CActorBoss4::Start(Boss38Anim animation) {
  SetAnimation(+animation, kLoopFlags);
  bossState = +animation;
  waited = 0;
}

CActorLady* CActorBoss4::Lady() const {
  return world != nullptr ? world->Companion() : nullptr;
}

void CActorBoss4::LadyTakesOff() {
  CActorLady* lady = Lady();
  if (lady != nullptr) lady->StartLevitation();
}

void CActorBoss4::HandBackToHero() {
  if (world != nullptr) world->SwitchCharacter(0);
}

void CActorBoss4::HoldBar(bool on) {
  if (world == nullptr) return;
  if (on) {
    world->SetBossBarHolder(this);
  } else if (world->BossBarHolder() == this) {
    world->SetBossBarHolder(nullptr);
  }
}

// --- the frame ------------------------------------------------------------------------

int CActorBoss4::Update() {
  // 1. Inert: nothing at all.
  if (Mode(Boss38Mode::INERT)) return 0;
  // 2.
  animEnded = static_cast<uint8_t>(AdvanceAnimation(1, 0) != 0);
  const int32_t animation = CurrentAnimation();
  const int32_t frame = anim != nullptr ? anim->time >> kFrameShift : 0;
  // 3. Whom it fights.
  CGameObject* controlled = world != nullptr ? world->ControlledCharacter() : nullptr;
  CActorLady* lady = Lady();
  ladyMode = lady != nullptr && controlled == lady ? 1 : 0;
  pushRadius = controlled != nullptr && controlled == Hero() ? kBoss38PushOut : -1;
  // 4.
  Perceive();
  // The draw of its hesitation, made every frame of the fight.
  if (Mode(Boss38Mode::FIGHT) && world != nullptr) roll = world->RandomRange(0, kHesitateChance - 1);
  // Only the giant that fights takes the camera.
  if (Mode(Boss38Mode::FIGHT)) FrameWithHeroOnSight();
  if (thrown.inFlight != 0) UpdateThrownObject();
  if (counterPending != 0) {
    counterPending = 0;
    if (ladyMode == 0) Counter();
  }
  // 5. The segment on its facing axis.
  FacingAxis(heading, &faceDirX, &faceDirY);
  if (firstUpdate != 0) {
    SetUpSegment();
  } else {
    axisCoord = faceDirX != 0 ? x : y;
    axisPositive = (faceDirX != 0 ? faceDirX : faceDirY) > 0 ? 1 : 0;
  }
  // 6. The object in its hand keeps its own animation going.
  CGameObject* held = attachments != nullptr && attachmentCount > 0 ? attachments[0] : nullptr;
  if (held != nullptr && held->AdvanceAnimation(1, 0) != 0) {
    held->SetAnimation(animation < +Boss38Anim::STAGGER ? 0 : 1, kLoopFlags);
  }
  // 7.
  StepAnimation(animation, frame);
  // 8. The trap is looked at afresh each frame of the fight.
  if (Mode(Boss38Mode::FIGHT) && world != nullptr) world->ClearBossInReach();
  return 0;
}

void CActorBoss4::SetUpSegment() {
  firstUpdate = 0;
  const int axis = faceDirX != 0 ? 0 : 1;
  segmentLow = segmentPoints[0][axis];
  segmentHigh = segmentPoints[1][axis];
  axisCoord = axis == 0 ? x : y;
  axisPositive = (axis == 0 ? faceDirX : faceDirY) > 0 ? 1 : 0;
  if (segmentLow > segmentHigh && axisCoord < segmentLow && axisCoord > segmentHigh) {
    const int32_t low = segmentLow;
    segmentLow = segmentHigh;
    segmentHigh = low;
  }
}

void CActorBoss4::Attack() {
  CActor* hero = Hero();
  if (ladyMode != 0 || heroDistance >= rangeMin) {
    Start(Boss38Anim::THROW);
    if (hero != nullptr) {
      thrown.target[0] = hero->X();
      thrown.target[1] = hero->Y();
      thrown.target[2] = hero->Z() + kBoss38ThrowTargetHeight;
    }
    thrown.speed = kThrowSpeed;
    return;
  }
  Start(frontHits < kFrontHitsForLongStun ? Boss38Anim::STRIKE : Boss38Anim::HEAVY_STRIKE);
}

void CActorBoss4::Strike() {
  if (world != nullptr) world->ShakeCamera(kShakeAmplitude, 0);
  const int32_t point[3] = {x + faceDirX * kBoss38StrikeReach, y + faceDirY * kBoss38StrikeReach,
                            z + kStrikeHeight};
  if (ladyMode != 0) {
    CActorLady* lady = Lady();
    if (lady != nullptr && lady->ContainsPoint(point, kStrikeMargin) != 0)
      lady->TakeDamage(kBoss38StrikeDamage, DAMAGE_GENERIC);
    return;
  }
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr || hero->ContainsPoint(point, kStrikeMargin) == 0) return;
  if (hero->State() == +PlayerState::GUARD_IDLE &&
      AngleDistance(hero->BodyHeading(), heading & 4095) > kGuardAngle) {
    hero->PlayImpactEffect(kGuardImpactEffect);
    return;
  }
  hero->TakeDamage(kBoss38StrikeDamage, DAMAGE_GENERIC);
}

void CActorBoss4::ShowStunPrompt(int32_t iconFrame) {
  if (world == nullptr) return;
  // The icon shows over the point kPromptOverCm above its feet, over its
  // head and over the hero standing on its shoulders, not at a fixed number
  // of pixels over its feet: in the larger frames that put the icon on its
  // shoulders, over the hero on them.
  const int32_t at[3] = {x, y, z + kPromptOverCm};
  int32_t sx = 0, sy = 0;
  (void)world->ScreenPoint(at, &sx, &sy);
  world->ShowPrompt(sx - kPromptLeft, sy + kPromptIconRise, kPromptIcon, iconFrame);
}

void CActorBoss4::StepAnimation(int32_t animation, int32_t frame) {
  CActorPlayer* hero = HeroPlayer();
  const bool heroHolds = hero != nullptr && hero->State() == +PlayerState::HOLD_GRAB_POINT;
  // Still seizing its shoulders counts as on them when the stun ends: he is
  // thrown off, not left on a giant that fights on under him.
  const bool heroOnIt = heroHolds || (hero != nullptr && hero->State() == +PlayerState::SEIZE_GRAB_POINT);
  switch (static_cast<Boss38Anim>(animation)) {
    case Boss38Anim::IDLE:
      if (heroSeen == 0) break;
      if (Mode(Boss38Mode::FIGHT)) {
        HoldBar(true);
        if (heroInRange != 0) {
          if (++waited >= kHesitateFrames && roll == 0) Attack();
        } else if (floorAhead != 0) {
          Start(Boss38Anim::IDLE);
        }
      } else if (Mode(Boss38Mode::WALK) || Mode(Boss38Mode::WALK_ON)) {
        Start(Boss38Anim::WALK);
      }
      break;
    case Boss38Anim::WALK:
      if (Mode(Boss38Mode::FIGHT)) {
        if (heroSeen == 0) {
          Start(Boss38Anim::IDLE);
        } else if (heroInRange != 0) {
          HoldBar(true);
          Start(Boss38Anim::IDLE);
        }
      } else if (Mode(Boss38Mode::WALK) || Mode(Boss38Mode::WALK_ON)) {
        ApplyRootMotion();
        if ((axisPositive == 0 && axisCoord <= segmentLow) ||
            (axisPositive != 0 && axisCoord >= segmentHigh)) {
          bossParam = +Boss38Mode::INERT;
          Start(Boss38Anim::IDLE);
        }
      }
      break;
    case Boss38Anim::THROW:
      if (frame == kBoss38ThrowFrame)
        LaunchWeapon(thrown, kThrowForward, kBoss38ThrowHeight, thrown.target, thrown.speed);
      if (animEnded != 0) Start(Boss38Anim::IDLE);
      break;
    case Boss38Anim::REST:
      if (animEnded != 0) Start(Boss38Anim::IDLE);
      break;
    case Boss38Anim::DYING:
      HideAttachment(kObjectSlot);
      if (world != nullptr) world->ClearPrompt();
      if (animEnded == 0) break;
      if (ladyMode != 0) {
        HandBackToHero();
        LadyTakesOff();
      }
      RemoveDefeated();
      break;
    case Boss38Anim::RECOVER:
      if (animEnded == 0) break;
      if (Mode(Boss38Mode::FIGHT)) {
        Start(Boss38Anim::IDLE);
        if (ladyMode != 0) {
          HandBackToHero();
          if (hero != nullptr) {
            hero->SetAnimation(+HeroAnim::IDLE, kLoopFlags);
            hero->SetState(PlayerState::STAND);
          }
          LadyTakesOff();
        }
      } else {
        Start(Boss38Anim::WALK);
      }
      break;
    case Boss38Anim::STRIKE:
    case Boss38Anim::HEAVY_STRIKE:
      if (ReachedFrame(kBoss38StrikeFrame)) Strike();
      if (animEnded != 0) Start(Boss38Anim::STAGGER);
      break;
    case Boss38Anim::STAGGER:
      if (animEnded == 0) break;
      Start(Boss38Anim::STUNNED);
      bossTimer = 0;
      if (frontHits < kFrontHitsForLongStun) {
        stunLength = kStun;
      } else {
        stunLength = kLongStun;
        frontHits = 0;
      }
      break;
    case Boss38Anim::STUNNED:
      ++bossTimer;
      if (heroHolds) {
        ShowStunPrompt(kIconHeld);
        if (world != nullptr && world->ActionPressed(GAME_ACTION_ATTACK)) {
          Start(Boss38Anim::WRESTLE);
          break;
        }
      } else {
        ShowStunPrompt(kIconStunned);
      }
      if (bossTimer >= stunLength) {
        Start(Boss38Anim::IDLE);
        if (world != nullptr) world->ClearPrompt();
        if (heroOnIt) ThrowHeroOff();
      }
      break;
    case Boss38Anim::WRESTLE:
      if (world != nullptr && world->BossInReach()) {
        ladyMode = 1;
        world->SwitchCharacter(0);
        LadyTakesOff();
        world->ClearPrompt();
        Start(Boss38Anim::TRAPPED);
        bossTimer = 0;
      } else if (animEnded != 0) {
        Start(Boss38Anim::STUNNED);
      }
      break;
    case Boss38Anim::TRAPPED:
      if (++bossTimer > kTrappedFrames) {
        Start(Boss38Anim::RECOVER);
        ThrowHeroOff();
      }
      break;
  }
}

void CActorBoss4::Counter() {
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr) return;
  if (world != nullptr) world->ShakeCamera(kShakeAmplitude, 0);
  hero->TakeDamage(kParryCounter, DAMAGE_GENERIC);
  if (hero->Health() < 1) return;
  hero->FlungOff(-kThrowOffForward, kThrowOffLift);
  hero->SetAnimation(+HeroAnim::THROWN_OFF_BOSS, kLoopFlags);
  hero->SetState(PlayerState::JUMP);
}

void CActorBoss4::ThrowHeroOff() {
  CActorPlayer* hero = HeroPlayer();
  if (hero == nullptr) return;
  hero->FlungOff(kThrowOffForward, kThrowOffLift);
  hero->SetAnimation(+HeroAnim::THROWN_OFF_BOSS, kLoopFlags);
  hero->SetState(PlayerState::JUMP);
}

// --- blows ------------------------------------------------------------------------------

bool CActorBoss4::Open() const {
  switch (static_cast<Boss38Anim>(CurrentAnimation())) {
    case Boss38Anim::STUNNED:
    case Boss38Anim::WRESTLE:
    case Boss38Anim::TRAPPED:
    case Boss38Anim::RECOVER:
    case Boss38Anim::DYING:
      return true;
    default:
      return false;
  }
}

int CActorBoss4::ReduceHealth(int32_t amount) {
  if (health < 1) return 0;
  if (Mode(Boss38Mode::FIGHT) && ladyMode == 0) {
    LadyTakesOff();
    CActorPlayer* hero = HeroPlayer();
    if (!Open()) {
      // Its counter comes on its own next frame, once the hero's blow has
      // played out.
      counterPending = 1;
      return 0;
    }
    int32_t at[3] = {x, y, z};
    if (hero != nullptr && hero->FindEnemyAt(at) != nullptr && hero->State() == +PlayerState::ATTACK) {
      if (CurrentAnimation() == +Boss38Anim::STUNNED &&
          AngleDistance(hero->BodyHeading(), heading & 4095) > kGuardAngle) {
        ++frontHits;
        bossTimer = stunLength;
      }
      if (health - amount < 1) {
        Start(Boss38Anim::DYING);
        HoldBar(false);
        CountKill();
        if (world != nullptr && !world->IsSoundPlaying(kBoss38DeathSound))
          world->PlaySound(kBoss38DeathSound);
      }
    }
  }
  const int32_t before = health;
  health -= amount;
  // Any other blow that empties its health still brings it down.
  if (health < 1 && CurrentAnimation() != +Boss38Anim::DYING) StartDying();
  return health < before ? 1 : 0;
}

void CActorBoss4::StartDying() {
  if ((flags & kObjectActive) == 0 || CurrentAnimation() == +Boss38Anim::DYING) return;
  // An inert boss wakes for its fall.
  if (Mode(Boss38Mode::INERT)) bossParam = +Boss38Mode::FIGHT;
  HoldBar(false);
  Start(Boss38Anim::DYING);
}

// --- the thrown object ------------------------------------------------------------------

void CActorBoss4::UpdateThrownObject() {
  const WeaponFlight flight = StepWeapon(thrown);
  if (flight == WeaponFlight::NONE) return;
  // On its target it stays there, and the hand gets its object back.
  if (flight == WeaponFlight::ARRIVED) ShowAttachment(kObjectSlot, kObjectBone);
  CGameObject* object = thrown.object;
  const int32_t at[3] = {object->X(), object->Y(), object->Z()};
  if (ladyMode == 0) {
    CActorPlayer* hero = HeroPlayer();
    if (hero == nullptr || hero->ContainsPoint(at, kObjectHitMargin) == 0) return;
    const bool blocks =
        (hero->State() == +PlayerState::ATTACK || hero->State() == +PlayerState::GUARD_IDLE) &&
        AngleDistance(hero->BodyHeading(), heading & 4095) > kGuardAngle;
    if (!blocks) hero->TakeDamage(kObjectDamage, DAMAGE_GENERIC);
  } else {
    CActorLady* lady = Lady();
    if (lady == nullptr || lady->ContainsPoint(at, kObjectHitMargin) == 0) return;
    lady->TakeDamage(kObjectDamage, DAMAGE_GENERIC);
    ladyMode = 0;
    HandBackToHero();
    LadyTakesOff();
  }
  object->SetAnimation(kObjectHitAnimation, kLoopFlags);
  thrown.inFlight = 0;
}

// --- drawing ----------------------------------------------------------------------------

void CActorBoss4::RenderThrownObject(CRasterizer* renderer) {
  RenderWeapon(renderer, thrown, false);
}

void CActorBoss4::Render(CRasterizer* renderer) {
  if (build::Current().bossRenderPrinted) std::fputs("CActorBoss4::Render\n", stdout);
  RenderThrownObject(renderer);
  if ((flags & kObjectActive) == 0) return;
  // The figure faces away from its heading: drawn half a turn round.
  heading -= 2048;
  CActorHuman::Render(renderer);
  heading += 2048;
}
