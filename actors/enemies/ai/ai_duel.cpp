#include "actors/enemies/ai/ai_duel.h"

#include <initializer_list>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/enemy_numbers.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "actors/steer.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/collision/collision_world.h"
#include "world/objects/damage_type.h"
#include "world/objects/object_world.h"

namespace {

constexpr int32_t kNormalSpeed = 100;
constexpr int32_t kSlowSpeed = 70;

// The dazed animation plays once from the stagger, then this many times more
// (and once after the count runs below 0).
constexpr int8_t kDazedRepeats = 10;

// The hero's animations in the exchange.
constexpr int32_t kHeroAnswerFirst[] = {+HeroAnim::EXCHANGE_ANSWER, +HeroAnim::EXCHANGE_ANSWER_TO_GUARD, -1,
                                        -1};
constexpr int32_t kHeroAnswerSecond[] = {+HeroAnim::EXCHANGE_CUT, +HeroAnim::EXCHANGE_CUT_TURN,
                                         +HeroAnim::EXCHANGE_CUT_END, -1};
constexpr int32_t kHeroStruckFirst[] = {+HeroAnim::GUARD_HIT, +HeroAnim::GUARD_RECOVER, -1, -1};
constexpr int32_t kHeroStruckSecond[] = {+HeroAnim::EXCHANGE_STRUCK, +HeroAnim::EXCHANGE_STRUCK_END, -1, -1};
// The fighter's blade (where the hero stands in the exchange) and the bone
// the hero's first attachment goes to when he draws for it.
constexpr int32_t kBladeBone = 16;
constexpr int32_t kHeroDrawBone = 5;

// Reaches (world units) and times (milliseconds of the game clock).
constexpr int32_t kAlarmReach = 1000;
constexpr int32_t kHeightBand = 180;      // within -180..180
constexpr int32_t kIdleHeightBand = 179;  // within -179..179 while standing
constexpr int32_t kCloseReach = 300;
constexpr int32_t kEngageReach = 200;
constexpr int32_t kDuelStrikeReach = 200;
constexpr uint32_t kDuelPause = 2000;
constexpr int32_t kDuelChance = 10;  // per hundred and one
constexpr uint32_t kProbeKeep = 500;
constexpr int32_t kStepAhead = 150;
constexpr int32_t kProbeOffsets[] = {0, 256, -256, 512, -512};
// The feelers: half a metre above the feet, 0.4 m to either side.
constexpr int32_t kProbeRise = 50;
constexpr int32_t kProbeSide = 40;

// The exchange's blows on the hero (light hits) and the fighter's scripted
// wounds.
constexpr Harm kExchangeDamage{35};
constexpr int32_t kExchangeSquare = 300;
constexpr Harm kStrikeBackDamage{20};
constexpr int32_t kStrikeBackSquare = 4000;
constexpr Harm kStruckWound{20};
constexpr Harm kFinalWound{40};

bool Within(int32_t value, int32_t band) {
  return value >= -band && value <= band;
}

bool StateIn(int32_t state, std::initializer_list<PlayerState> states) {
  for (PlayerState s : states) {
    if (state == +s) return true;
  }
  return false;
}

// The hero is in the window (or on guard) where the fighter's blade meets him.
bool InWindow(int32_t state) {
  return StateIn(state, {PlayerState::COUNTER_WINDOW, PlayerState::GUARD_STANCE});
}

// States in which the hero takes the fighter's blow wherever he stands: those
// in which an enemy may attack him, but for his guard.
bool IsOpenToBlow(int32_t state) {
  return CActorHuman::IsHeroOpenToAttack(state) &&
         !StateIn(state, {PlayerState::GUARD_STANCE, PlayerState::GUARD_HIT});
}

// The states the counter window is offered from.
bool CanTakeWindow(int32_t state) {
  return StateIn(state, {PlayerState::GUARD_STANCE, PlayerState::STAND, PlayerState::COMBAT_STANCE,
                         PlayerState::EXCHANGE_TO_GUARD});
}

// The first window's opening: its blow's second half, once his blade points
// at the hero (he leans back as it comes up in the first half).
bool InOpening(const CActorHuman& a) {
  return a.Anim() != nullptr && a.Anim()->animation == +EnemyAnim::DUEL_FIRST_BLOW &&
         a.Anim()->time * 2 >= a.Anim()->GetLastFrameTime();
}

// The exchange proper: the game runs slowed while the first window is open.
bool InExchange(const CActorHuman& a) {
  const AIState s = a.State();
  return s == AIState::DUEL_FIRST_WINDOW || s == AIState::DUEL_SECOND_OFFER ||
         s == AIState::DUEL_SECOND_WINDOW;
}

// A hero whom nothing else will take out of the counter window (its last
// blow gone by beyond his reach) goes back to his guard.
void LeaveWindow(CActorPlayer* h) {
  if (h == nullptr || h->State() != +PlayerState::COUNTER_WINDOW) return;
  h->SetAnimation(+HeroAnim::GUARD_STANCE, kLoopFlags);
  h->SetState(PlayerState::GUARD_STANCE);
}

void DrawForExchange(CActorPlayer* h) {
  if (h->IsWeaponDrawn() != 0) return;
  h->ShowAttachment(0, kHeroDrawBone);
  h->DrawWeapon();
}

void BackToIdle(CActorHuman* a) {
  a->SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
  a->SetAIState(AIState::IDLE);
}

void Play(CActorHuman* a, int32_t animation, AIState state) {
  a->SetAnimation(animation, kLoopFlags);
  a->SetAIState(state);
}

// Two animations, one after the other.
void PlayPair(CActorHuman* a, int32_t first, int32_t second, AIState state) {
  a->StartSequence(first, second, -1, -1);
  a->SetAIState(state);
}

}  // namespace

void CAIBrain11::OnMemberAtDrop(int32_t, int32_t) {}

void CAIBrain11::Init() {
  CPooledAIBrain::Init();
  repeatCount = kDazedRepeats;
  lastDuelTime = world != nullptr ? static_cast<int32_t>(world->GameClock()) : 0;
  lastProbeTime = 0;
  roamHeading = 0;
  lastFreeX = lastFreeY = lastFreeZ = 0;
  attackPressed = 0;
  attackTooSoon = 0;
}

int CAIBrain11::AddMember(CActorHuman* actor) {
  if (CPooledAIBrain::AddMember(actor) == 0) return 0;
  // Nothing else would say where the fighter last stood free before its
  // first check: where it joins is free enough.
  if (memberCount == 1) {
    lastFreeX = actor->X();
    lastFreeY = actor->Y();
    lastFreeZ = actor->Z();
  }
  return 1;
}

void CAIBrain11::RemoveMember(int32_t i) {
  const CActorHuman* leaving = GetMember(i);
  // The slowed game would otherwise stay slowed while the hero waits in the
  // window for a blow that never comes.
  if (leaving != nullptr && InExchange(*leaving) && world != nullptr) world->SetTimeScale(kNormalSpeed, 1);
  CPooledAIBrain::RemoveMember(i);
}

// --- feeling the way ------------------------------------------------------------------

int32_t CAIBrain11::ProbeClearanceAt(int32_t heading, int32_t length) const {
  const CActorHuman* a = GetMember(0);
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (a == nullptr || collision == nullptr) return kDuelClear;
  const int32_t cx = Cos(heading), sy = Sin(heading);
  const int32_t reachX = static_cast<int32_t>(int64_t{length} * cx >> 12);
  const int32_t reachY = static_cast<int32_t>(int64_t{length} * sy >> 12);
  // Across the way: (-sin, cos).
  const int32_t sideX = static_cast<int32_t>(int64_t{-kProbeSide} * sy >> 12);
  const int32_t sideY = static_cast<int32_t>(int64_t{kProbeSide} * cx >> 12);
  const int32_t z = a->Z() + kProbeRise;
  for (int32_t side : {0, 1, -1}) {
    const int32_t fx = a->X() + side * sideX, fy = a->Y() + side * sideY;
    const FixedVec3 from{LevelToFixed(fx), LevelToFixed(fy), LevelToFixed(z)};
    const FixedVec3 to{LevelToFixed(fx + reachX), LevelToFixed(fy + reachY), LevelToFixed(z)};
    CollisionHit hit = {};
    if (collision->RayCast(from, to, &hit) == 0 || hit.kind == kHitNone) continue;
    return PlanarDistance(int64_t{FixedToLevel(hit.x)} - a->X(), int64_t{FixedToLevel(hit.y)} - a->Y());
  }
  return kDuelClear;
}

void CAIBrain11::ChooseHeading(CActorHuman* a, const CActorPlayer* h) {
  const uint32_t now = world->GameClock();
  if (now - static_cast<uint32_t>(lastProbeTime) < kProbeKeep &&
      ProbeClearanceAt(roamHeading, kStepAhead) == kDuelClear)
    return;
  lastProbeTime = static_cast<int32_t>(now);
  int32_t bestOffset = 0, bestClear = 0, bestNear = 0;
  bool first = true;
  for (int32_t offset : kProbeOffsets) {
    const int32_t heading = (roamHeading + offset) & kAngleMask;
    const int32_t clear = ProbeClearanceAt(heading, kStepAhead);
    const int64_t px = a->X() + (int64_t{kStepAhead} * Cos(heading) >> 12);
    const int64_t py = a->Y() + (int64_t{kStepAhead} * Sin(heading) >> 12);
    const int32_t near = PlanarDistance(px - h->X(), py - h->Y());
    if (first || clear > bestClear || (clear == bestClear && near < bestNear)) {
      bestOffset = offset;
      bestClear = clear;
      bestNear = near;
      first = false;
    }
  }
  // Boxed in on every side it turns back from where it was heading.
  roamHeading = bestClear == kDuelClear ? (roamHeading + bestOffset) & kAngleMask
                                        : (roamHeading + kHalfTurn) & kAngleMask;
}

void CAIBrain11::TakeCamera(CActorHuman* a) {
  if (world->CameraSubject() != a) world->SetCameraSubject(a);
}

void CAIBrain11::Approach(CActorHuman* a, CActorPlayer* h, int32_t d, int32_t dz) {
  if (!Within(dz, kHeightBand)) {
    BackToIdle(a);
    return;
  }
  ChooseHeading(a, h);
  a->MarkGoal(a->X() + static_cast<int32_t>(int64_t{kStepAhead} * Cos(roamHeading) >> 12),
              a->Y() + static_cast<int32_t>(int64_t{kStepAhead} * Sin(roamHeading) >> 12));
  if (d > kEngageReach) return;
  BackToIdle(a);
  a->FaceTowards(h->X(), h->Y());
  if (a->CanStartAttack()) OpenExchange(a, h);
}

// --- the exchange ---------------------------------------------------------------------

void CAIBrain11::OpenExchange(CActorHuman* a, CActorPlayer* h) {
  Play(a, +EnemyAnim::DUEL_FIRST_BLOW, AIState::DUEL_FIRST_WINDOW);
  world->SetTimeScale(kSlowSpeed, 1);
  h->SetAnimation(+HeroAnim::DUEL_WINDOW, kLoopFlags);
  h->SetState(PlayerState::COUNTER_WINDOW);
  h->StopMotion();
  attackPressed = 0;
  attackTooSoon = 0;
  OfferCounter(a, h);
  const int32_t heading = h->SnapToActorBone(a, kBladeBone);
  h->TurnWithoutBody(heading);
}

void CAIBrain11::OfferCounter(CActorHuman* a, CActorPlayer* h) {
  if (h->IsDead() != 0) return;
  h->TurnToHeading((Atan2(a->X() - h->X(), a->Y() - h->Y()) + 1024) & kAngleMask);
  if (CanTakeWindow(h->State())) h->SetState(PlayerState::COUNTER_WINDOW);
  DrawForExchange(h);
}

void CAIBrain11::ResolveExchange(CActorHuman* a, CActorPlayer* h, bool first) {
  if (h->IsDead() != 0) return;
  const int32_t d = PlanarDistance(int64_t{a->X()} - h->X(), int64_t{a->Y()} - h->Y());
  bool answered = false, struck = false;
  // A press before the opening gives the exchange to him, whatever came
  // after it.
  if (InWindow(h->State()) && attackPressed != 0 && attackTooSoon == 0) {
    answered = true;
    if (first) {
      h->StartSequenceList(kHeroAnswerFirst);
      h->SetState(PlayerState::EXCHANGE_TO_GUARD);
    } else {
      h->StartSequenceList(kHeroAnswerSecond);
      h->SetState(PlayerState::EXCHANGE_TURN);
      PlayPair(a, +EnemyAnim::DUEL_CUT_THROUGH, +EnemyAnim::DUEL_BEATEN_END, AIState::DUEL_BEATEN);
      repeatCount = kDazedRepeats;
    }
  } else if ((d <= kDuelStrikeReach && InWindow(h->State())) || IsOpenToBlow(h->State())) {
    struck = true;
    h->StartSequenceList(first ? kHeroStruckFirst : kHeroStruckSecond);
    h->SetState(PlayerState::EXCHANGE_RECOVER);
    a->HitHeroInFront(kExchangeDamage, DAMAGE_LIGHT, kExchangeSquare);
    DrawForExchange(h);
  }
  if (!struck && h->Anim() != nullptr && h->Anim()->animation == +HeroAnim::DUEL_WINDOW)
    h->SetAnimation(+HeroAnim::GUARD_STANCE, kLoopFlags);
  // After the last window no blow will come: a hero it left in the window
  // (beyond the blade's reach) would wait there for ever.
  if (!first && !answered && !struck) LeaveWindow(h);
}

// The cut back's blow test is a wide square far out along the eighth of a
// turn he faces: facing a hero close by on a diagonal, the square's corner
// lies out past him and the cut would miss the hero standing before him. For
// the test he is squared to the axis nearest the hero, then turned back.
void CAIBrain11::StrikeBackAtHero(CActorHuman* a, const CActorPlayer* h) {
  const int32_t facing = a->Heading();
  const int64_t dx = int64_t{h->X()} - a->X(), dy = int64_t{h->Y()} - a->Y();
  const bool alongX = (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy);
  a->TurnToHeading(alongX ? (dx > 0 ? kHeadingPlusX : kHeadingMinusX)
                          : (dy < 0 ? kHeadingMinusY : kHeadingPlusY));
  a->HitHeroInFront(kStrikeBackDamage, DAMAGE_LIGHT, kStrikeBackSquare);
  a->TurnToHeading(facing);
}

void CAIBrain11::ParryTheSword(CActorHuman* a, CActorPlayer* h) {
  TakeCamera(a);
  a->FaceTowards(h->X(), h->Y());
  Play(a, +EnemyAnim::DUEL_PARRIED, AIState::DUEL_PARRIED);
  // His pause before the next exchange starts again.
  lastDuelTime = static_cast<int32_t>(world->GameClock());
}

// --- the frame ------------------------------------------------------------------------

void CAIBrain11::Think() {
  CAIBrain::Think();
  CActorHuman* a = GetMember(0);
  if (a == nullptr || world == nullptr) return;
  // The roll of the frame, drawn whether it is used or not.
  const int32_t r = Random(0, 100);
  a->SwitchFlag(kObjectImmune, true);
  a->ShowWeapon(1);
  CActorPlayer* h = a->Player();
  if (h == nullptr) return;
  const int32_t d = PlanarDistance(int64_t{a->X()} - h->X(), int64_t{a->Y()} - h->Y());
  const int32_t dz = a->Z() - h->Z();
  if (Within(dz, kHeightBand) && d < kAlarmReach && a->State() != AIState::DUEL_FINISHED &&
      a->State() != AIState::DUEL_FALLING)
    world->RaiseAlarm();

  // Pushed into something, the fighter goes back to where it last stood free.
  const int32_t at[3] = {LevelToFixed(a->X()), LevelToFixed(a->Y()), LevelToFixed(a->Z())};
  if (a->IsPositionFree(at) != 0) {
    lastFreeX = a->X();
    lastFreeY = a->Y();
    lastFreeZ = a->Z();
  } else {
    a->StandAt(lastFreeX, lastFreeY, lastFreeZ);
  }

  // The sword pressed within his reach while no blade comes: he parries it.
  const bool open = a->State() == AIState::IDLE || a->State() == AIState::WALK;
  if (open && d <= kCloseReach && Within(dz, kIdleHeightBand) && h->IsDead() == 0 &&
      world->ActionPressed(GAME_ACTION_ATTACK)) {
    ParryTheSword(a, h);
    return;
  }

  switch (a->State()) {
    case AIState::IDLE: {
      if (!Within(dz, kIdleHeightBand)) return;
      if (d > kCloseReach) {
        a->MarkGoal(h->X(), h->Y(), h->Z());
        if (a->IsPointOutsideZone(h->X(), h->Y())) {
          a->FaceTowards(h->X(), h->Y());
        } else {
          TakeCamera(a);
          Play(a, +EnemyAnim::RUN, AIState::WALK);
        }
        return;
      }
      TakeCamera(a);
      if (a->CanStartAttack()) a->FaceTowards(h->X(), h->Y());
      // The pause and the roll do not ask whether an attack could start: a
      // dead hero alone keeps the exchange shut.
      const uint32_t now = world->GameClock();
      if (now - static_cast<uint32_t>(lastDuelTime) > kDuelPause && r < kDuelChance) {
        lastDuelTime = static_cast<int32_t>(now);
        if (h->Health() != 0) OpenExchange(a, h);
      }
      return;
    }
    case AIState::WALK:
      Approach(a, h, d, dz);
      return;
    default:
      StepChain(a, h);
      return;
  }
}

void CAIBrain11::StepChain(CActorHuman* a, CActorPlayer* h) {
  // The fighter's own update leaves these states alone: the animation is
  // advanced here, once a frame, in the states of the chains only.
  const auto advance = [a] { return a->AdvanceAnimation(0, 0) != 0; };
  switch (a->State()) {
    case AIState::DUEL_FIRST_WINDOW:
      if (h->State() == +PlayerState::COUNTER_WINDOW) world->SetTimeScale(kSlowSpeed, 1);
      if (world->ActionPressed(GAME_ACTION_ATTACK)) {
        if (InOpening(*a)) {
          attackPressed = 1;
        } else {
          attackTooSoon = 1;
        }
      }
      if (!advance()) return;
      Play(a, +EnemyAnim::DUEL_SECOND_OFFER, AIState::DUEL_SECOND_OFFER);
      ResolveExchange(a, h, true);
      world->SetTimeScale(kNormalSpeed, 1);
      return;
    case AIState::DUEL_SECOND_OFFER:
      if (!advance()) return;
      Play(a, +EnemyAnim::DUEL_SECOND_BLOW, AIState::DUEL_SECOND_WINDOW);
      OfferCounter(a, h);
      return;
    case AIState::DUEL_SECOND_WINDOW:
      if (!advance()) return;
      Play(a, +EnemyAnim::DUEL_CUT_THROUGH, AIState::DUEL_CUT_THROUGH);
      ResolveExchange(a, h, false);
      world->SetTimeScale(kNormalSpeed, 1);
      // Beaten, the fighter tells the level through its linked event: the
      // blows that would fell it need the special action, which no key
      // gives, so the exchanges won are what a level can ask of the hero.
      if (a->State() == AIState::DUEL_BEATEN && a->ScriptIndex() != -1) a->RunLinkedEvent();
      return;
    case AIState::DUEL_CUT_THROUGH:
      if (advance()) Play(a, +EnemyAnim::DUEL_CUT_END, AIState::DUEL_CUT_END);
      return;
    case AIState::DUEL_CUT_END:
    case AIState::DUEL_DAZE_END:
    case AIState::DUEL_STRIKE_BACK_END:
      if (advance()) BackToIdle(a);
      return;
    case AIState::DUEL_BEATEN:
      if (a->AdvanceSequence(advance()) != 0) Play(a, +EnemyAnim::DUEL_STAGGER, AIState::DUEL_STAGGER);
      return;
    case AIState::DUEL_STAGGER:
      if (advance()) Play(a, +EnemyAnim::DUEL_DAZED, AIState::DUEL_DAZED);
      return;
    case AIState::DUEL_DAZED:
      if (!advance()) return;
      if (repeatCount-- >= 0) {
        a->SetAnimation(+EnemyAnim::DUEL_DAZED, kLoopFlags);
      } else {
        Play(a, +EnemyAnim::DUEL_DAZE_END, AIState::DUEL_DAZE_END);
      }
      return;
    case AIState::DUEL_PARRIED:
      if (advance()) Play(a, +EnemyAnim::DUEL_STRIKE_BACK, AIState::DUEL_STRIKE_BACK);
      return;
    case AIState::DUEL_STRUCK:
      if (!advance()) return;
      PlayPair(a, +EnemyAnim::DUEL_WOUNDED, +EnemyAnim::DUEL_WOUNDED_END, AIState::DUEL_STRUCK_END);
      a->TakeDamage(kStruckWound, DAMAGE_SCRIPTED);
      return;
    case AIState::DUEL_STRIKE_BACK:
      if (!advance()) return;
      Play(a, +EnemyAnim::DUEL_STRIKE_BACK_END, AIState::DUEL_STRIKE_BACK_END);
      StrikeBackAtHero(a, h);
      return;
    case AIState::DUEL_STRUCK_END:
      if (a->AdvanceSequence(advance()) != 0) BackToIdle(a);
      return;
    case AIState::DUEL_DISARMED:
      if (!advance()) return;
      PlayPair(a, +EnemyAnim::DUEL_DISARMED_RECOVER, +EnemyAnim::DUEL_DISARMED_RECOVER_END,
               AIState::DUEL_STRIKE_BACK);
      return;
    case AIState::DUEL_COUNTERED:
      if (!advance()) return;
      Play(a, +EnemyAnim::DUEL_COUNTERED, AIState::DUEL_COUNTERED_TURN);
      a->TakeDamage(Harm{0}, DAMAGE_SCRIPTED);
      return;
    case AIState::DUEL_COUNTERED_TURN:
      if (!advance()) return;
      Play(a, +EnemyAnim::DUEL_COUNTERED_TURN, AIState::DUEL_REELING);
      a->TakeDamage(Harm{0}, DAMAGE_SCRIPTED);
      return;
    case AIState::DUEL_REELING:
      if (!advance()) return;
      PlayPair(a, +EnemyAnim::DUEL_REELING, +EnemyAnim::DUEL_REELING_END, AIState::DUEL_REELING_END);
      return;
    case AIState::DUEL_FINISHED:
      if (!advance()) return;
      PlayPair(a, +EnemyAnim::DUEL_FALL, +EnemyAnim::DUEL_FALL_END, AIState::DUEL_FALLING);
      a->TakeDamage(kFinalWound, DAMAGE_SCRIPTED);
      return;
    case AIState::DUEL_REELING_END:
      if (a->AdvanceSequence(advance()) == 0) return;
      a->HitHeroInFront(kStrikeBackDamage, DAMAGE_LIGHT, kStrikeBackSquare);
      BackToIdle(a);
      return;
    case AIState::DUEL_FALLING:
      if (a->AdvanceSequence(advance()) != 0) a->Die(+EnemyAnim::DEATH_BLOW);
      return;
    default:
      return;
  }
}
