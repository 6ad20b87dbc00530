// What the brains, the hero's fighting, the update and the commands ask a
// humanoid enemy. The answers change nothing, but for the stimulus it posts.
#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/level_record.h"

namespace {

// Sight: how far up or down, how far around, the front's half angle, and
// the ring close by that a wide look sees all around.
constexpr int32_t kSightHeight = 374;
constexpr int64_t kSightRangeSquared = 600 * 600;
// CanSeePoint tests the turn strictly against this, so a turn of 1024 still counts as in front,
// the same front a townsman gets from its own test of at most 1024.
constexpr int32_t kFrontHalfAngle = 1025;
// Compared strictly as a squared flat distance, so a flat distance of exactly 300 (90000) is still
// inside the near ring.
constexpr int64_t kNearRingSquared = 90001;

// The hero in reach of a blow, and the sight lines that must be clear.
constexpr int32_t kReachDistance = 250;
// IsPlayerInReach needs a flat distance under 250 and a height difference under 180; both limits
// are strict.
constexpr int32_t kReachHeight = 180;
// The heights passed to IsLineOfSightBlocked: both the high and the low line must come back other
// than 1.
constexpr int32_t kHighSightLine = 150;
constexpr int32_t kLowSightLine = 50;

// The margin of the hit cylinder for points on a character.
constexpr int32_t kPointMargin = 40;
// The range and its square go together to FindNearestInList; the second is the first squared.
constexpr int32_t kActorSearchRange = 300;
constexpr int64_t kActorSearchSquared = 90000;

// The moves of a fight in which a drop below makes it fall off: its guard's
// ends and the hero's blows taken (the paired moves' ids, named as the hero's
// where they are his too), the knock-downs, and the other fight moves.
constexpr int32_t kAttackAnimations[] = {+HeroAnim::GUARD_FIRST_END,
                                         +HeroAnim::GUARD_SECOND_END,
                                         +EnemyAnim::FIGHT_MOVE_A,
                                         +EnemyAnim::RECOIL,
                                         +HeroAnim::STRUCK_SECOND_END,
                                         +HeroAnim::STRUCK_THIRD_END,
                                         +EnemyAnim::FALL_OFF,
                                         +EnemyAnim::SWEPT_OFF_FEET,
                                         +EnemyAnim::FIGHT_MOVE_B,
                                         +HeroAnim::STRUCK_QUICK,
                                         +HeroAnim::STRUCK_SPECIAL_FROM_SECOND,
                                         +HeroAnim::STRUCK_SWEEP,
                                         +HeroAnim::STRUCK_LYING_ATTACK_END,
                                         +HeroAnim::STRUCK_LYING_UP_END,
                                         +HeroAnim::DAZED_FALL,
                                         +HeroAnim::DAZED_END,
                                         +EnemyAnim::FIGHT_MOVE_C,
                                         +EnemyAnim::DUEL_MOVE_A,
                                         +EnemyAnim::DUEL_FALL_END,
                                         +EnemyAnim::DUEL_MOVE_B,
                                         +EnemyAnim::DUEL_MOVE_C,
                                         +HeroAnim::STRUCK_KIND_NINE};
// The appearance values for which HasSpecialVoice answers true.
constexpr int32_t kSpecialVoiceAppearances[] = {12, 19, 30, 32, 40};

// The hero's states in which an enemy may begin an attack on him.
constexpr PlayerState kAttackableHeroStates[] = {PlayerState::STAND,
                                                 PlayerState::CROUCH,
                                                 PlayerState::CRAWL,
                                                 PlayerState::RUN,
                                                 PlayerState::SPRINT,
                                                 PlayerState::COMBAT_STANCE,
                                                 PlayerState::SPRINT_SPARE_A,
                                                 PlayerState::SPRINT_SPARE_B,
                                                 PlayerState::DRAW_TO_GUARD,
                                                 PlayerState::GUARD_STANCE,
                                                 PlayerState::GUARD_HIT,
                                                 PlayerState::KNOCKED_DOWN,
                                                 PlayerState::COMBAT_RUN,
                                                 PlayerState::COMBAT_SPRINT,
                                                 PlayerState::CARRY_WALK,
                                                 PlayerState::CARRY_STAND,
                                                 PlayerState::BLOCK_PUSH,
                                                 PlayerState::BLOCK_PULL,
                                                 PlayerState::BLOCK_HOLD,
                                                 PlayerState::OBJECT_SPARE_111,
                                                 PlayerState::OBJECT_SPARE_114,
                                                 PlayerState::OBJECT_SPARE_115};

// N is deduced from the array, so callers pass no length; the scan is linear and stops at the
// first match.
template <class T, size_t N>
bool Contains(const T (&values)[N], T value) {
  for (const T& v : values) {
    if (v == value) return true;
  }
  return false;
}

}  // namespace

// All three out-pointers must be valid; none is checked.
void CActorHuman::GetTargetPoint(int32_t* outX, int32_t* outY, int32_t* outZ) const {
  *outX = targetPoint[0];
  *outY = targetPoint[1];
  *outZ = targetPoint[2];
}

int32_t CActorHuman::DistanceToTarget() const {
  // Valid up to about 46,340 world units, the root's input range.
  const int32_t dx = targetPoint[0] - x, dy = targetPoint[1] - y, dz = targetPoint[2] - z;
  // Each difference is squared in unsigned arithmetic, which gives the true square for a negative
  // difference too: dx = -3 becomes 4294967293, whose square wraps to 9.
  const uint32_t squared = static_cast<uint32_t>(dx) * static_cast<uint32_t>(dx) +
                           static_cast<uint32_t>(dy) * static_cast<uint32_t>(dy) +
                           static_cast<uint32_t>(dz) * static_cast<uint32_t>(dz);
  return static_cast<int32_t>(IntSqrt(squared));
}

// Returns 0 for unseen, 1 for in front, 2 for seen only by a wide look. Perceive only tests for 0,
// while UpdateSight treats 1 and 2 differently. A point 200 behind gives a flat distance of 40000,
// under the near ring, so it returns 2 with wide set and 0 without.
int CActorHuman::CanSeePoint(int32_t px, int32_t py, int32_t pz, int32_t wide) const {
  // A dozing enemy sees nothing unless it is both on screen and in range.
  if (IsDozing() && (onScreen == 0 || inRange == 0)) return 0;
  // The differences are widened to 64 bits so that squaring them cannot overflow.
  const int64_t dx = int64_t{px} - x, dy = int64_t{py} - y, dz = int64_t{pz} - z;
  const int64_t flat = dx * dx + dy * dy;
  if (std::llabs(dz) > kSightHeight || flat > kSightRangeSquared) return 0;
  const int32_t turn = HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), heading);
  if (std::abs(turn) < kFrontHalfAngle) return 1;
  if (wide == 0) return 0;
  // A dozing enemy's wide look sees behind it anywhere within the 600 range; an awake one only
  // inside the near ring.
  if (IsDozing() || flat < kNearRingSquared) return 2;
  return 0;
}

bool CActorHuman::IsDead() const {
  // Relies on the death states lying together in the AIState order, DEATH_BLOW through
  // DEAD_NO_DROP inclusive.
  return health < 1 || (aiState >= static_cast<int32_t>(AIState::DEATH_BLOW) &&
                        aiState <= static_cast<int32_t>(AIState::DEAD_NO_DROP));
}

// Static, and true for the inclusive range DRAW_WEAPON to FIGHT_LAST, so it depends on the enum
// order too.
bool CActorHuman::IsFightState(int32_t state) {
  return state >= static_cast<int32_t>(AIState::DRAW_WEAPON) &&
         state <= static_cast<int32_t>(AIState::FIGHT_LAST);
}

bool CActorHuman::IsFree() const {
  const AIState s = State();
  // A command lock or health below 1 rules the enemy out whatever its state.
  return commandLock == 0 && health >= 1 &&
         (s == AIState::IDLE || s == AIState::FACE_POINT || s == AIState::ALERTED);
}

bool CActorHuman::IsIdleOrMoving() const {
  const AIState s = State();
  return commandLock == 0 && health >= 1 &&
         (s == AIState::IDLE || s == AIState::WALK || s == AIState::RUN || s == AIState::FACE_POINT);
}

bool CActorHuman::IsHunting() const {
  return brain != nullptr && brain->GetKind() == 2;
}

// ALERTED and TAUNT count as aware whatever the brain; otherwise it is aware only while a brain of
// kind 2 hunts.
bool CActorHuman::IsUnaware() const {
  if (State() == AIState::ALERTED || State() == AIState::TAUNT) return false;
  return brain == nullptr || brain->GetKind() != 2;
}

bool CActorHuman::IsInAttackAnimation() const {
  const AIState s = State();
  // These three states count as attacking whatever animation is playing.
  if (s == AIState::RECOIL || s == AIState::STAGGER || s == AIState::LAUNCHED) return true;
  return Contains(kAttackAnimations, CurrentAnimation());
}

bool CActorHuman::IsMoveAnimation(int32_t animation) const {
  // Brute is tested before elite, so an enemy of both kinds uses the brute's move.
  if (HasKind(ENEMY_KIND_BRUTE)) return animation == +EnemyAnim::BRUTE_MOVE;
  if (HasKind(ENEMY_KIND_ELITE)) return animation == +EnemyAnim::ELITE_MOVE;
  return animation == +EnemyAnim::RUN;
}

bool CActorHuman::CanBeAttacked() const {
  const AIState s = State();
  // Relies on the state order: everything before DEATH_BLOW is open to attack, and the death range
  // through DEAD_NO_DROP never is.
  if (s < AIState::DEATH_BLOW) return true;
  if (s <= AIState::DEAD_NO_DROP) return false;
  if (s == AIState::ATTACK || s == AIState::LAUNCHED) return false;
  // Recoil shields only townsmen.
  if (s == AIState::RECOIL) return !HasKind(ENEMY_KIND_TOWNSMAN);
  return true;
}

bool CActorHuman::CanStartAttack() const {
  const AIState s = State();
  // Besides a ready state of its own, the hero must stand in one of the attackable states.
  if (s != AIState::IDLE && s != AIState::FACE_POINT && s != AIState::ATTACK) return false;
  return IsHeroOpenToAttack(HeroState());
}

bool CActorHuman::IsHeroOpenToAttack(int32_t heroState) {
  // A negative state is rejected before the cast, so -1 for no hero never reaches the table.
  return heroState >= 0 && Contains(kAttackableHeroStates, static_cast<PlayerState>(heroState));
}

int CActorHuman::CanBeHit() {
  // Marked enemies, a timed animation, immunity flags, a running knock-down or no brain all refuse
  // the hit before the brain is asked about this member.
  if (HasKind(ENEMY_KIND_MARKED) || IsTimedAnimationRunning()) return 0;
  if ((flags & (kObjectHitImmune | kObjectImmune)) != 0 || knockdownTimer != 0 || brain == nullptr) return 0;
  return brain->CanMemberBeHit(brain->IndexOf(this));
}

int CActorHuman::IsTargetable() {
  const AIState s = State();
  // Knocked down, downed, or anywhere in DEATH_BLOW through REMOVED is never targetable.
  if (s == AIState::KNOCKED_DOWN || s == AIState::DOWNED ||
      (s >= AIState::DEATH_BLOW && s <= AIState::REMOVED)) {
    return 0;
  }
  // Without a brain the enemy is targetable; with one, the brain decides for this member's index.
  if (brain == nullptr) return 1;
  return brain->IsMemberTargetable(brain->IndexOf(this));
}

bool CActorHuman::IsPlayerInReach(CGameObject* other) {
  if (other == nullptr) return false;
  // Coordinates are widened to 64 bits before the differences are taken.
  const int64_t dx = int64_t{other->X()} - x, dy = int64_t{other->Y()} - y, dz = int64_t{other->Z()} - z;
  if (FlatDistance(dx, dy) >= kReachDistance || std::llabs(dz) >= kReachHeight) return false;
  return IsLineOfSightBlocked(other, kHighSightLine) != 1 && IsLineOfSightBlocked(other, kLowSightLine) != 1;
}

bool CActorHuman::IsPointOnHero(const int32_t* point) const {
  // Townsmen never report a point as on the hero.
  if (HasKind(ENEMY_KIND_TOWNSMAN)) return false;
  CActor* hero = Hero();
  return hero != nullptr && hero->ContainsPoint(point, kPointMargin) != 0;
}

CGameObject* CActorHuman::FindActorAtPoint(const int32_t* point) const {
  if (world == nullptr || world->ActorCollisionOff()) return nullptr;
  // Only the nearest actor within 300 is tested, so a point on a farther actor yields null.
  CGameObject* nearest =
      world->FindNearestInList(this, LIST_ACTORS, -1, kActorSearchRange, kActorSearchSquared, nullptr);
  if (nearest == nullptr || nearest->ContainsPoint(point, kPointMargin) == 0) return nullptr;
  return nearest;
}

bool CActorHuman::IsPointOutsideZone(int32_t px, int32_t py) const {
  if (zone == nullptr) return false;
  // The zone is a rectangle of half-widths extent1 and extent2 about its centre; points on the
  // edge count as inside, and with no zone nothing is outside.
  return px < zone->x - zone->extent1 || px > zone->x + zone->extent1 || py < zone->y - zone->extent2 ||
         py > zone->y + zone->extent2;
}

bool CActorHuman::HasSpecialVoice() const {
  return Contains(kSpecialVoiceAppearances, appearance);
}

void CActorHuman::EmitStimulus(int32_t stimulusKind, int32_t px, int32_t py, int32_t pz) {
  // With emitsStimuli off or no world the stimulus is dropped, so perceivers never see it.
  if (emitsStimuli != 0 && world != nullptr) world->PostStimulus(stimulusKind, px, py, pz);
}
