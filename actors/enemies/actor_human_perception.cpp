// How an enemy notices the hero: what the others post for it to notice in a
// frame, what it sees of the hero, how its awareness rises (unaware,
// suspicious, alerted) and how a suspicious one calms down again.
#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/hero/hero_states.h"
#include "render/fixed_math.h"

namespace {

// What the stimuli of a frame mean to the one who perceives them.
enum StimulusKind : int32_t {
  STIMULUS_SUSPICIOUS = 0,  // an enemy that is suspicious, a body, the hero in some actions
  STIMULUS_ALERTED = 1,     // an alerted enemy: heard wherever it is
  STIMULUS_DYING = 2,       // a dying enemy
  STIMULUS_NOISE = 3,       // a noise
  STIMULUS_ALARMING = 4,    // a knocked-down enemy, a hit, the hero in two of his actions
};

constexpr int32_t kAwarenessUnaware = 0;
constexpr int32_t kAwarenessSuspicious = 1;
constexpr int32_t kAwarenessAlerted = 2;

// A townsman sees a dying enemy up to 374 above or below, 600 away, in the
// front half, and stays alert this many frames.
constexpr int32_t kTownsmanSightHeight = 374;
constexpr int64_t kTownsmanSightSquared = 600 * 600;
constexpr int32_t kTownsmanFrontHalf = 1024;
constexpr int32_t kTownsmanAlertFrames = 300;

// The sight counter rises a step of awareness past this many frames; a
// suspicious enemy calms down past this many frames without the hero.
constexpr int32_t kSightCounterLimit = 30;
constexpr int32_t kCalmFrames = 40;

// The dozing guard: the counted frames past which it wakes a step, and the
// frames without the hero past which it dozes off a step.
constexpr int32_t kDozeWideLimit = 15;
constexpr int32_t kDozeFrontLimitUnaware = 40;
constexpr int32_t kDozeFrontLimit = 35;
constexpr int32_t kDozeCalmFrames = 15;

// The hero's states in which he is seen only in front (the others, all
// around close by).
constexpr bool IsPlainlyStanding(int32_t s) {
  return StateIn(s, {PlayerState::STAND, PlayerState::RUN, PlayerState::COMBAT_STANCE});
}
// The dozing guard sees him only in front while he stands, runs, balances,
// climbs, finishes or grabs.
constexpr bool IsQuietForSleepers(int32_t s) {
  return StateIn(s, {PlayerState::STAND, PlayerState::RUN, PlayerState::BEAM_BALANCE,
                     PlayerState::BEAM_WOBBLE, PlayerState::LEDGE_CROUCH, PlayerState::LEDGE_CLIMB,
                     PlayerState::LADDER_IDLE, PlayerState::LADDER_CLIMB, PlayerState::LADDER_MOUNT,
                     PlayerState::FINISHER_CLOSE, PlayerState::FINISHER_LEAP, PlayerState::COMBAT_STANCE,
                     PlayerState::STEALTH_GRAB, PlayerState::STEALTH_KILL, PlayerState::STEALTH_HOLD,
                     PlayerState::STEALTH_HOLD_ALT, PlayerState::STEALTH_BROKEN});
}
// Sprinting, drawing to guard and running in combat: seen so, he alerts.
constexpr bool IsAlarmingRun(int32_t s) {
  return StateIn(s, {PlayerState::SPRINT_SPARE_A, PlayerState::SPRINT_SPARE_B, PlayerState::DRAW_TO_GUARD,
                     PlayerState::COMBAT_RUN, PlayerState::COMBAT_SPRINT});
}
// Entered in sight, these make a noise ...
constexpr bool IsNoisyState(int32_t s) {
  return StateIn(s, {PlayerState::WALL_CLIMB, PlayerState::ROPE_SWING, PlayerState::BREAK_OBJECT,
                     PlayerState::DRAW_WEAPON, PlayerState::OBJECT_SPARE_110});
}
// ... and these alarm.
constexpr bool IsAlarmingState(int32_t s) {
  return StateIn(s, {PlayerState::FINISHER_CLOSE, PlayerState::ATTACK, PlayerState::STEALTH_GRAB,
                     PlayerState::OBJECT_SPARE_115});
}

// One step up: unaware and alerted become suspicious, suspicious alerted.
int32_t StepUp(int32_t awareness) {
  return awareness == kAwarenessSuspicious ? kAwarenessAlerted : kAwarenessSuspicious;
}

}  // namespace

int32_t CActorHuman::SeenHeroState(int32_t* position, bool* hidden) const {
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  if (hero == nullptr) {
    position[0] = position[1] = position[2] = 0;
    *hidden = true;
    return -1;
  }
  int32_t fixed[3];
  hero->PhysicsPosition(fixed);
  for (int i = 0; i < 3; ++i) position[i] = FixedToLevel(fixed[i]);
  *hidden = hero->IsHidden();
  return hero->State();
}

void CActorHuman::UpdateAwareness() {
  if (kind == ENEMY_KIND_SOLDIER || kind == ENEMY_KIND_BOWMAN) {
    if (!IsDead()) Perceive();
    return;
  }
  if (kind != ENEMY_KIND_TOWNSMAN || world == nullptr) return;
  // A townsman only keeps a short alert when it sees someone dying before it.
  if (IsDozing() && (onScreen == 0 || inRange == 0)) return;
  const int32_t count = world->StimulusCount();
  for (int32_t i = 0; i < count; ++i) {
    int32_t stimulus = -1, sx = 0, sy = 0, sz = 0;
    world->GetStimulus(i, &stimulus, &sx, &sy, &sz);
    const int64_t dx = int64_t{sx} - x, dy = int64_t{sy} - y, dz = int64_t{sz} - z;
    if (std::llabs(dz) > kTownsmanSightHeight || dx * dx + dy * dy > kTownsmanSightSquared) continue;
    const int32_t turn = HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), heading);
    if (std::abs(turn) <= kTownsmanFrontHalf && stimulus == STIMULUS_DYING) alertTimer = kTownsmanAlertFrames;
  }
}

void CActorHuman::Perceive() {
  if (IsDozing()) {
    UpdateSight();
    return;
  }
  if (kind == ENEMY_KIND_BOWMAN) return;
  if (staysSuspicious != 0) {
    awareness = kAwarenessUnaware;
    unseenTicks = 0;
    return;
  }

  // What the others posted this frame.
  bool heard = false;
  int32_t alarming = 0, noise = 0;
  const int32_t count = world != nullptr ? world->StimulusCount() : 0;
  for (int32_t i = 0; i < count; ++i) {
    int32_t stimulus = -1, sx = 0, sy = 0, sz = 0;
    world->GetStimulus(i, &stimulus, &sx, &sy, &sz);
    if (stimulus == STIMULUS_ALERTED) {
      heard = true;
      continue;
    }
    if (CanSeePoint(sx, sy, sz, 0) == 0) continue;
    if (stimulus == STIMULUS_SUSPICIOUS) {
      awareness = kAwarenessSuspicious;
    } else if (stimulus == STIMULUS_DYING) {
      if (awareness == kAwarenessUnaware) {
        awareness = kAwarenessSuspicious;
      } else {
        ++alarming;
      }
    } else if (stimulus == STIMULUS_NOISE) {
      ++noise;
    } else if (stimulus >= STIMULUS_ALARMING) {
      ++alarming;
    }
  }
  if (world != nullptr && world->GetAlarmPercent() != 0) heard = true;

  // The hero: heard alerts count only in a frame in which he is seen.
  int32_t heroAt[3];
  bool hidden = false;
  const int32_t heroState = SeenHeroState(heroAt, &hidden);
  const int32_t seen = CanSeePoint(heroAt[0], heroAt[1], heroAt[2], IsPlainlyStanding(heroState) ? 0 : 1);
  if (hidden || seen == 0) {
    lastSeenTick = -1;
    ++unseenTicks;
  } else {
    const bool standing = heroState == +PlayerState::STAND;
    const bool walking = heroState == +PlayerState::RUN;
    if (sightMode == 0) {
      sightCounter = 0;
    } else if (sightMode == 1) {
      if (!standing && !walking) ++sightCounter;
    } else if (sightMode == 2) {
      if (!standing) ++sightCounter;
    }
    if ((sightMode != 0 && sightCounter > kSightCounterLimit) || HasKind(ENEMY_KIND_BOWMAN)) {
      sightCounter = 0;
      unseenTicks = 0;
      awareness = StepUp(awareness);
    }
    if (sightEvent > 0) {
      world->RunScript(sightEvent, 0, 0);
      sightEvent = -1;
    }
    // Seen only running, he still counts as unseen.
    if (walking) {
      ++unseenTicks;
    } else {
      unseenTicks = 0;
    }
    if (IsAlarmingRun(heroState)) {
      unseenTicks = 0;
      awareness = StepUp(awareness);
    }
    if (heard || alwaysAlert != 0) {
      awareness = kAwarenessAlerted;
      unseenTicks = 0;
    } else if (heroState != lastSeenTick) {
      // A state counts once, when he enters it in sight.
      if (IsNoisyState(heroState)) ++noise;
      if (IsAlarmingState(heroState)) ++alarming;
      lastSeenTick = heroState;
    }
  }

  // Calming down, unless the hunt leads it.
  if ((brain == nullptr || brain->GetKind() != 2) && awareness == kAwarenessSuspicious &&
      unseenTicks > kCalmFrames) {
    awareness = kAwarenessUnaware;
    unseenTicks = 0;
    sightCounter = 0;
  }

  if (alarming > 0) {
    awareness = kAwarenessAlerted;
  } else if (noise > 0 && awareness == kAwarenessSuspicious) {
    awareness = kAwarenessAlerted;
  } else if (noise > 0 && awareness == kAwarenessUnaware) {
    awareness = kAwarenessSuspicious;
  }
}

void CActorHuman::UpdateSight() {
  const bool alarm = world != nullptr && world->GetAlarmPercent() > 0;
  int32_t heroAt[3];
  bool hidden = false;
  const int32_t heroState = SeenHeroState(heroAt, &hidden);
  const int32_t seen = CanSeePoint(heroAt[0], heroAt[1], heroAt[2], IsQuietForSleepers(heroState) ? 0 : 1);
  if (seen == 0 || hidden) {
    ++unseenTicks;
    lastSeenTick = -1;
    if (IsDozing() && sightCounter > 0) --sightCounter;
  } else {
    const bool still = heroState == +PlayerState::STAND || heroState == +PlayerState::RUN;
    if (IsDozing() && (seen == 1 || (seen == 2 && !still))) ++sightCounter;
    bool wakes;
    if (seen == 2 && awareness == kAwarenessUnaware && sightCounter > 0) {
      wakes = true;
    } else {
      int32_t limit = kDozeWideLimit;
      if (seen == 1) limit = awareness == kAwarenessUnaware ? kDozeFrontLimitUnaware : kDozeFrontLimit;
      wakes = sightCounter > limit;
    }
    if (wakes) {
      sightCounter = 0;
      unseenTicks = 0;
      awareness = awareness == kAwarenessSuspicious && staysSuspicious == 0 ? kAwarenessAlerted
                                                                            : kAwarenessSuspicious;
    }
    if (sightEvent > 0) {
      world->RunScript(sightEvent, 0, 0);
      sightEvent = -1;
    }
    if (alarm || alwaysAlert != 0) {
      awareness = kAwarenessAlerted;
      unseenTicks = 0;
    }
  }

  if (brain != nullptr && brain->GetKind() == 2) return;
  if (awareness == kAwarenessAlerted && unseenTicks > kDozeCalmFrames && !HasKind(ENEMY_KIND_BOWMAN)) {
    awareness = kAwarenessSuspicious;
    sightCounter = 0;
    unseenTicks = 0;
    return;
  }
  if (awareness == kAwarenessSuspicious && unseenTicks > kDozeCalmFrames) {
    awareness = kAwarenessUnaware;
    sightCounter = 0;
    unseenTicks = 0;
  }
}
