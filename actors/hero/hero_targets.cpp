// Whom the hero would strike, whom his rope would catch, and the facing of a
// pair.
#include <cstdlib>

#include "actors/enemy_states.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_numbers.h"
#include "render/fixed_math.h"

namespace {

// Used when FindTarget is called with a range of -1.
constexpr int32_t kDefaultRange = 300;
// An actor with any of these kind bits within 400 on the ground plane (squared distance under
// 160000) sets armedNear, which rules out kind-1 actors.
constexpr uint32_t kArmedKinds = 2 | 4 | 8 | 16 | 32 | 1024;
// Kind bits that raise priority to at least 130, or to the combat level plus 100 when bit 2 is
// set.
constexpr uint32_t kPriorityKinds = 2 | 4 | 16 | 32 | 1024;

// The only states in which FindRopeTarget hands back a target.
bool IsRopeState(int32_t s) {
  return s == +PlayerState::COMBAT_STANCE || s == +PlayerState::COMBAT_RUN ||
         s == +PlayerState::COMBAT_SPRINT || s == +PlayerState::STAND || s == +PlayerState::RUN ||
         s == +PlayerState::SPRINT;
}

}  // namespace

// Keeps the actor with the highest priority that passes every test. On equal priority the earlier
// one in the list stays, because a later one must be strictly higher. The first parameter is not
// read.
CGameObject* CActorPlayer::FindTarget(int32_t, int32_t range, int32_t halfAngle) {
  if (world == nullptr) return nullptr;
  if (range == -1) range = kDefaultRange;
  CGameObject* best = nullptr;
  int32_t bestPriority = -1;
  bool armedNear = false;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    auto* actor = static_cast<CActor*>(world->ObjectAt(LIST_ACTORS, i));
    if (actor == nullptr || (actor->Flags() & kObjectActive) == 0) continue;
    if ((actor->Flags() & (kObjectBroken | kFlagHidden)) != 0) continue;
    CEnemyTarget* enemy = world->EnemyAt(i);
    if (enemy != nullptr && enemy->IsDead()) continue;
    if ((actor->Kind() & (64 | 128)) != 0) continue;
    const int64_t dx = int64_t{actor->X()} - x, dy = int64_t{actor->Y()} - y, dz = int64_t{actor->Z()} - z;
    // A coarse box applied whatever the range: 300 up or down and 400 across.
    if (std::llabs(dz) > 300 || std::llabs(dx) > 400 || std::llabs(dy) > 400) continue;
    const int64_t squared = dx * dx + dy * dy;
    // Set before this actor's own tests and kept for the rest of the loop, so it only rules out
    // kind-1 actors visited after the armed one.
    if ((actor->Kind() & kArmedKinds) != 0 && squared < 160000) armedNear = true;
    const AIState aiState = enemy != nullptr ? static_cast<AIState>(enemy->GetAIState()) : AIState::SPAWNED;
    const bool downed = aiState == AIState::DOWNED || aiState == AIState::STUNNED ||
                        (aiState == AIState::KNOCKED_DOWN && actor->DownedCountdown() != 0);
    int32_t priority = 0;
    if (downed) {
      // A downed enemy must be within 200 and gets priority 300; a kind-2 actor outranks it only
      // with a combat level above 200.
      if (std::llabs(dx) > 200 || std::llabs(dy) > 200 || squared > 40000) continue;
      priority = 300;
    } else if (actor->Kind() == 16) {
      if (std::llabs(dx) > 300 || std::llabs(dy) > 300 || squared > 90000) continue;
    } else {
      if (std::llabs(dx) > range || std::llabs(dy) > range || squared > int64_t{range} * range) continue;
    }
    if (!actor->CanBeAttacked()) continue;
    // A half angle of 2048 (half the 4096 circle) or more lets every direction through.
    if (halfAngle < 2048 &&
        std::abs(HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), heading)) > halfAngle) {
      continue;
    }
    if ((actor->Kind() & kPriorityKinds) != 0) {
      const int32_t floor = (actor->Kind() & 2) != 0 ? actor->CombatLevel() + 100 : 130;
      if (priority < floor) priority = floor;
    } else if ((actor->Kind() & 8) != 0) {
      if (priority < 200) priority = 200;
    } else if ((actor->Kind() & 1) != 0 && armedNear) {
      continue;
    }
    if (IsLineOfSightBlocked(actor, 150) != 1 && priority > bestPriority) {
      best = actor;
      bestPriority = priority;
    }
  }
  return best;
}

CGameObject* CActorPlayer::FindRopeTarget() {
  if (!ropeAvailable) return nullptr;
  // Allows 512 either side of the heading, an eighth of the circle; FindTarget's 400 box still
  // bounds the 1200 range.
  auto* target = static_cast<CActor*>(FindTarget(0, 1200, 512));
  if (target == nullptr || !IsRopeState(state)) return nullptr;
  const int64_t dx = int64_t{target->X()} - (int64_t{physPos[0]} * 100 >> 16);
  const int64_t dy = int64_t{target->Y()} - (int64_t{physPos[1]} * 100 >> 16);
  // physPos times 100 >> 16 gives level units (65536 becomes 100); a target nearer than 223 (223
  // squared is 49729) is refused.
  if (dx * dx + dy * dy < 49729) return nullptr;
  if ((target->Kind() == 2 && target->CombatLevel() <= 2) || target->Kind() == 8) return target;
  return nullptr;
}

// Turns both to face each other. The heading fields store the angle wrapped into 0-4095, while the
// caller gets it raw, so -1024 is stored as 3072.
int32_t CActorPlayer::FaceEachOther(CGameObject* target) {
  if (target == nullptr) return heading;
  const int32_t raw = HeadingDelta(target->X() - x, target->Y() - y, 0);
  const int32_t h = raw & 4095;
  desiredHeading = h;
  heading = h;
  bodyHeading = h;
  target->FaceAgainst(h);
  return raw;
}
