/*
 * Drives one patrolling actor, always member 0, through a mode field. In the round it walks from
 * waypoint node to waypoint node. On arrival the node's record may attach a script, which
 * RunMemberScript runs and OnMemberActionDone resumes after each waiting step. A bowman raises its
 * bow and shoots while the hero is in its record's zone. Each frame, Think first lets the actor's
 * kind react to its awareness, and it may hand the actor to the hunt or the flee brain. Timer,
 * mode and the two armed flags survive a save.
 */
#include "actors/enemies/ai/ai_patrol.h"

#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/enemy_numbers.h"
#include "core/save_data.h"
#include "render/fixed_math.h"
#include "world/objects/level_record.h"
#include "world/objects/script_header.h"
#include "world/objects/script_opcodes.h"

namespace {

// Within 30 of its waypoint a patrol is there.
constexpr int64_t kAtWaypointSquared = 900;
// A goal more than this far above or below makes a member climb, jump or
// step down.
constexpr int32_t kClimbGoalRise = 100;
// A goal this much higher than the member makes it jump at a drop; 30 above gives 30 > 25, so it
// jumps.
constexpr int32_t kJumpRise = 25;
// A goal this much lower makes it step down, but only off a drop shorter than kBrainMaxFallDrop.
constexpr int32_t kStepDownFall = 25;
// The bowman's watch: the ground of its own record with this margin; the
// hero in front of it within about 60 degrees.
constexpr int32_t kWatchMargin = 300;
constexpr int32_t kWatchHalfAngle = 682;
// Arrows are aimed this far above the hero's Z rather than at his feet.
constexpr int32_t kShotHeight = 120;
// Townsfolk of these appearances never run from the hero.
constexpr int32_t kCalmAppearanceA = 28;
constexpr int32_t kCalmAppearanceB = 29;
// A goal waypoint with this flag makes the marked enemy wait for a target.
constexpr uint32_t kRecordAwaitTarget = 4;
// The status icon of a suspicious actor.
constexpr int16_t kIconSuspicious = 1;
// An actor script that keeps jumping to scripts without ever waiting ends
// after this many steps in one go.
constexpr int32_t kMostStepsAtOnce = 1024;

constexpr uint32_t kObjectCountsAsOpponent = 0x80000;  // bit 19

bool IsDozing(const CActorHuman& a) {
  return (a.Flags() & kObjectDozing) != 0;
}

// Any state numbered from BOW_AIM to BOW_RELOAD counts, so the bow states must stay contiguous in
// AIState.
bool IsBowState(int32_t state) {
  return state >= static_cast<int32_t>(AIState::BOW_AIM) &&
         state <= static_cast<int32_t>(AIState::BOW_RELOAD);
}

}  // namespace

int32_t CAIBrain1::GetKind() const {
  return ReturnOne();
}

bool CAIBrain1::CanMemberBeHit(int32_t i) const {
  return GetMember(i) != nullptr;
}

void CAIBrain1::Init() {
  CAIBrain::Init();
  heroInZone = 0;
  timer = 0;
  mode = PATROL_ROUND;
  dropArmed = 0;
  jumpArmed = 0;
}

// True once the actor belongs to another brain or is no longer member 0; it is checked after every
// call that may hand the actor away, and the caller then stops touching it.
bool CAIBrain1::HasLeft(const CActorHuman* actor) const {
  return actor->Brain() != this || GetMember(0) != actor;
}

// --- the saved record --------------------------------------------------------------

int CAIBrain1::SaveState(CMemStream* s) {
  // Writes timer, mode, dropArmed and jumpArmed in this order; LoadState must read them back in
  // the same order.
  s->WriteU32(static_cast<uint32_t>(timer));
  s->WriteU8(static_cast<uint8_t>(mode));
  s->WriteU8(dropArmed);
  s->WriteU8(jumpArmed);
  return 1;
}

void CAIBrain1::LoadState(CMemStream* s) {
  timer = static_cast<int32_t>(s->ReadU32());
  // Mode travels as one byte, so its values must fit in 0 to 255.
  mode = s->ReadU8();
  dropArmed = s->ReadU8();
  jumpArmed = s->ReadU8();
  // heroInZone is not saved; KeepWatch recomputes it on the bowman's next frame.
  heroInZone = 0;
}

// --- the actor's script ------------------------------------------------------------

void CAIBrain1::StartScript() {
  CActorHuman* a = GetMember(0);
  if (a == nullptr) return;
  a->RestartScript();
  mode = PATROL_SCRIPT;
  (void)RunMemberScript();
}

int CAIBrain1::OnMemberActionDone() {
  CActorHuman* a = GetMember(0);
  if (mode != PATROL_SCRIPT || a == nullptr) return 0;
  // The step the actor was waiting on is finished, so the script moves past it before running on.
  a->NextScriptStep();
  return RunMemberScript();
}

// Returns 0 while a step waits for the actor's action, and 1 once the script ended, ran out of
// range or the actor left. After 1024 steps in one call it falls back to the round.
int CAIBrain1::RunMemberScript() {
  CActorHuman* a = GetMember(0);
  if (a == nullptr) return 1;
  for (int32_t n = 0; n < kMostStepsAtOnce; ++n) {
    const ScriptHeader* header = a->Script();
    if (header == nullptr || header->steps == nullptr || a->CurrentScriptStep() < 0 ||
        a->CurrentScriptStep() >= header->stepCount) {
      mode = PATROL_ROUND;
      return 1;
    }
    const ScriptStep& step = header->steps[a->CurrentScriptStep()];
    switch (step.opcode) {
      // Cases that return leave the step current for OnMemberActionDone to advance; cases that
      // break go straight on to the next step.
      case +ScriptOp::PATROL_PLAY_TIMED:
        a->CmdPlayTimed(StepArg(step, 1), StepArg(step, 0));
        return 0;
      case +ScriptOp::PLAY_ANIMATION:
        a->CmdPlayAnimation(StepArg(step, 0),
                            step.argCount >= 2 && StepArg(step, 1) == 1 ? kLoopFlags : kOnceFlags);
        return 0;
      case +ScriptOp::PATROL_HUNT:
        // Only an explicit first argument of 0 hands the actor back to patrol; no argument or any
        // other value sends it to the hunt.
        if (step.argCount >= 1 && StepArg(step, 0) == 0) {
          a->HandToBrain(AI_BRAIN_PATROL);
        } else {
          // It joins the hunt at its next update.
          a->RequireBrain(AI_BRAIN_HUNT);
        }
        break;
      case +ScriptOp::SWITCH_ACTOR_BLAST_IMMUNE:
        a->SwitchFlag(kObjectCountsAsOpponent, StepArg(step, 1) != 0);
        return 0;
      case +ScriptOp::PATROL_STAYS_SUSPICIOUS:
        if (step.argCount >= 1) a->StaySuspicious(static_cast<uint8_t>(StepArg(step, 0)));
        break;
      case +ScriptOp::QUEUE_ANIMATION:
        a->CmdQueueAnimation(StepArg(step, 0));
        return 0;
      default:
        (void)a->RunScriptCommand(header, a->CurrentScriptStep());
        // The command may have taken the actor out of the level.
        if (HasLeft(a)) return 1;
        break;
    }
    a->NextScriptStep();
  }
  mode = PATROL_ROUND;
  return 1;
}

// --- the member events -------------------------------------------------------------

void CAIBrain1::OnMemberFacingLedge(int32_t i, const CollisionHit* ledge, int32_t heading) {
  CActorHuman* a = GetMember(i);
  if (a == nullptr) return;
  // A goal 150 above gives 150 > 100, so the member climbs; lower goals fall back to the base
  // brain's handling.
  if (a->TargetPoint()[2] - a->Z() > kClimbGoalRise) {
    a->CmdClimbUp(ledge, heading);
  } else {
    CAIBrain::OnMemberFacingLedge(i, ledge, heading);
  }
}

void CAIBrain1::OnMemberAtLedgeEdge(int32_t i, const CollisionHit* ledge, int32_t heading) {
  CActorHuman* a = GetMember(i);
  if (a == nullptr) return;
  if (a->TargetPoint()[2] - a->Z() > kClimbGoalRise) {
    a->CmdHang(ledge, heading);
  } else {
    CAIBrain::OnMemberAtLedgeEdge(i, ledge, heading);
  }
}

void CAIBrain1::OnMemberClimbDone(int32_t i) {
  CActorHuman* a = GetMember(i);
  if (a != nullptr && !a->IsTimedAnimationRunning()) a->CmdClimbFinish();
}

void CAIBrain1::OnMemberAtDrop(int32_t i, int32_t drop) {
  CActorHuman* a = GetMember(i);
  if (a == nullptr) return;
  // An attacking soldier or bowman of level 3 or 2 falls off only when Random(0, 100) lands below
  // 10 or 15; every other attacking member falls.
  if (a->IsInAttackAnimation() && drop > kFallOffDrop) {
    bool falls = true;
    if ((a->Kind() & (ENEMY_KIND_SOLDIER | ENEMY_KIND_BOWMAN)) != 0) {
      if (a->CombatLevel() == 3) {
        falls = Random(0, 100) < 10;
      } else if (a->CombatLevel() == 2) {
        falls = Random(0, 100) < 15;
      }
    }
    if (falls) a->CmdFallOff();
    return;
  }
  bool jump;
  // An armed jump, set by ScriptCommandA, happens once whatever the heights are, and the flag is
  // spent.
  if (jumpArmed != 0) {
    jumpArmed = 0;
    jump = true;
  } else {
    jump = a->TargetPoint()[2] - a->Z() > kJumpRise;
  }
  if (jump) {
    if (!a->IsDeadOrDying()) a->CmdJump();
    return;
  }
  bool stepDown;
  if (dropArmed != 0) {
    dropArmed = 0;
    stepDown = true;
  } else {
    stepDown = a->Z() - a->TargetPoint()[2] > kStepDownFall;
  }
  // The armed step-down flag is spent even when the drop is too long to take.
  if (stepDown && drop < kBrainMaxFallDrop) a->CmdFall();
}

void CAIBrain1::ScriptCommandB() {
  dropArmed = 1;
}

void CAIBrain1::ScriptCommandA() {
  jumpArmed = 1;
}

// --- the frame ---------------------------------------------------------------------

void CAIBrain1::WalkToNode() {
  CActorHuman* a = GetMember(0);
  if (a == nullptr) return;
  int32_t px = 0, py = 0, pz = 0;
  a->GetNodePosition(&px, &py, &pz);
  mode = PATROL_TO_WAYPOINT;
  if (a->RunsByScript()) {
    a->CmdRunTo(px, py, pz);
  } else {
    a->CmdWalkTo(px, py, pz);
  }
}

void CAIBrain1::Think() {
  CActorHuman* a = GetMember(0);
  // A fighting or dead actor is left to its own states.
  if (a == nullptr || CActorHuman::IsFightState(a->GetAIState()) || a->IsDead()) return;
  CActor* hero = a->Hero();

  // How the actor's kind takes the hero.
  if ((a->Kind() & ENEMY_KIND_SOLDIER) != 0) {
    // A soldier that stays suspicious reacts only while dozing, and even then it never joins the
    // hunt at awareness 2.
    if (!a->StaysSuspicious() || IsDozing(*a)) {
      if (a->Awareness() == 2) {
        if (!a->StaysSuspicious()) {
          a->SetBrain(AI_BRAIN_HUNT);
          return;
        }
      } else if (a->Awareness() == 1) {
        a->CmdAlert();
        return;
      } else if (a->Awareness() == 0) {
        a->CmdAlertEnd();
      }
    }
  } else if ((a->Kind() & ENEMY_KIND_BOWMAN) != 0) {
    if (IsDozing(*a) && a->Awareness() == 1 && a->StatusIcon() == kIconSuspicious && a->StaysSuspicious()) {
      a->KeepStatusIcon(kSuspiciousTicks);
      return;
    }
  } else if ((a->Kind() & ENEMY_KIND_TOWNSMAN) != 0) {
    // A townsman runs only if it is not of a calm appearance, an alarm or its own alert is
    // running, and it can see the hero.
    const bool alarmed = (world != nullptr && world->GetAlarmPercent() > 0) || a->AlertTimer() > 0;
    if (a->Appearance() != kCalmAppearanceA && a->Appearance() != kCalmAppearanceB && alarmed &&
        hero != nullptr && a->CanSeePoint(hero->X(), hero->Y(), hero->Z(), 0) != 0) {
      a->SetBrain(AI_BRAIN_FLEE);
      return;
    }
  }

  ReturnMembers();
  // Taken before KeepWatch recomputes heroInZone, so StepBow can tell the frame on which the hero
  // left the zone.
  const bool wasInZone = heroInZone != 0;

  if ((a->Kind() & ENEMY_KIND_BOWMAN) != 0 && hero != nullptr && world != nullptr &&
      !world->IsSequenceRunning()) {
    // KeepWatch is false only when the bowman joined the hunt and left this brain.
    if (!KeepWatch(a)) return;
  }
  if ((a->Kind() & ENEMY_KIND_ELITE) != 0 && hero != nullptr) {
    a->TryGrabHero();
    if (HasLeft(a)) return;
  }

  switch (mode) {
    case PATROL_ROUND:
      if (a->IsFree() && a->HomeNode() >= 0) {
        int32_t px = 0, py = 0, pz = 0;
        a->GetNodePosition(&px, &py, &pz);
        const int64_t dx = int64_t{px} - a->X(), dy = int64_t{py} - a->Y();
        // Squared distance against 900: with dx 20 and dy 20 the sum is 800, so the actor is at
        // the node. It reserves a free neighbour node, or waits here when none is free.
        if (dx * dx + dy * dy <= kAtWaypointSquared) {
          const int32_t node = a->FindFreeNeighbourNode();
          if (node < 0) return;
          (void)a->ReserveNode(node);
        }
        // Walks to the reserved node, or on toward the current node if it has not arrived yet.
        WalkToNode();
      }
      break;
    case PATROL_SCRIPT:
      // The script mode ends when the script is gone or its step ran past the end.
      if (a->Script() == nullptr || a->CurrentScriptStep() >= a->Script()->stepCount) mode = PATROL_ROUND;
      break;
    case PATROL_TO_WAYPOINT:
      if (a->IsFree()) StepToWaypoint(a);
      break;
    case PATROL_BOW:
      StepBow(a, wasInZone);
      break;
    case PATROL_AWAIT_TARGET:
      // Waiting for a target lasts only while the actor stays in its await or throw state.
      if (a->State() != AIState::AWAIT_TARGET && a->State() != AIState::THROW_AT_TARGET) mode = PATROL_ROUND;
      break;
    default:
      break;
  }
}

bool CAIBrain1::KeepWatch(CActorHuman* a) {
  const CActor* hero = a->Hero();
  // A dozing bowman at awareness 1 raises its bow whatever the hero's place.
  if (IsDozing(*a) && a->Awareness() == 1 && mode != PATROL_BOW && a->IsFree()) {
    timer = 0;
    a->CmdRaiseBow();
    mode = PATROL_BOW;
  }
  if (!IsDozing(*a) || a->Awareness() == 2) {
    if (a->TryJoinHunt() != 0) return !HasLeft(a);
    int32_t count = 0;
    LevelRecord* records = world->Records(&count);
    const LevelRecord* own = records != nullptr && a->RecordIndex() >= 0 && a->RecordIndex() < count
                                 ? &records[a->RecordIndex()]
                                 : nullptr;
    // The zone test uses a 300 margin here; StepBow's firing test uses none, so the bow can be
    // raised before a shot is allowed.
    heroInZone = !a->StaysSuspicious() && own != nullptr &&
                         world->IsInZone(own, hero->X(), hero->Y(), kWatchMargin) != 0
                     ? 1
                     : 0;
    if (heroInZone != 0 && mode != PATROL_BOW) {
      const int32_t turn = HeadingDelta(hero->X() - a->X(), hero->Y() - a->Y(), a->Heading());
      // An alarm or a dozing bowman raises the bow at any bearing; otherwise the hero must lie
      // within the half angle of its heading.
      if (world->GetAlarmPercent() > 0 || IsDozing(*a) || std::abs(turn) <= kWatchHalfAngle) {
        timer = 0;
        a->CmdRaiseBow();
        mode = PATROL_BOW;
      }
    }
  }
  return true;
}

void CAIBrain1::StepBow(CActorHuman* a, bool wasInZone) {
  // If some other action took the actor out of its bow states, it returns to the round and hides
  // its first attachment.
  if (!IsBowState(a->GetAIState())) {
    mode = PATROL_ROUND;
    if (a->IsFirstAttachmentShown() != 0) a->HideAttachment(0);
    return;
  }
  if (IsDozing(*a) && a->Awareness() == 1) return;
  CActor* hero = a->Hero();
  if (heroInZone != 0 && hero != nullptr && world != nullptr) {
    bool fire = false;
    if (a->State() == AIState::BOW_AIM) {
      int32_t count = 0;
      LevelRecord* records = world->Records(&count);
      const LevelRecord* own = records != nullptr && a->RecordIndex() >= 0 && a->RecordIndex() < count
                                   ? &records[a->RecordIndex()]
                                   : nullptr;
      fire = !a->StaysSuspicious() && own != nullptr && world->IsInZone(own, hero->X(), hero->Y(), 0) != 0 &&
             !world->IsSequenceRunning();
      if (fire) world->RaiseAlarm();
    }
    // Between shots the timer counts down while the bowman tracks the hero; on the frame it
    // reaches 0 a shot may follow.
    if (timer > 0) {
      --timer;
      if (timer > 0) {
        a->FaceTowards(hero->X(), hero->Y());
        return;
      }
    }
    if (fire) {
      const int32_t point[3] = {hero->X(), hero->Y(), hero->Z() + kShotHeight};
      a->CmdShootAt(hero, point);
      // Next shot waits 10 to 40 frames.
      timer = Random(10, 40);
    } else {
      a->FaceTowards(hero->X(), hero->Y());
    }
    return;
  }
  // The hero just left the zone: the bow stays up for 20 to 40 frames before it is lowered.
  if (wasInZone) {
    timer = Random(20, 40);
    if (IsDozing(*a) && a->Awareness() == 2) a->ForgetHero();
    return;
  }
  if (timer > 0) --timer;
  if (timer <= 0 && a->State() == AIState::BOW_AIM) {
    a->CmdLowerBow();
    mode = PATROL_ROUND;
  }
}

void CAIBrain1::StepToWaypoint(CActorHuman* a) {
  // A node without a path on counts as the goal, as it does for the walk.
  if (a->NextNode() >= 0 && a->NextNode() != a->HomeNode()) {
    a->HeadFor(a->PathStep(a->NextNode()));
    return;
  }
  mode = PATROL_ROUND;
  if (world != nullptr) world->ResetRecordCounter(a->HomeNode(), a->Slot());
  a->CmdIdle(0);
  int32_t count = 0;
  LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  if (records == nullptr || a->HomeNode() < 0 || a->HomeNode() >= count) return;
  const LevelRecord& goal = records[a->HomeNode()];
  // Only a positive script number is attached, and attaching may hand the actor away.
  if (goal.script > 0) {
    a->AttachScript(goal.script);
    if (HasLeft(a)) return;
  }
  // A marked enemy at a record carrying the await flag waits there for a target instead of
  // patrolling.
  if ((a->Kind() & ENEMY_KIND_MARKED) != 0 && (goal.flags & kRecordAwaitTarget) != 0) {
    mode = PATROL_AWAIT_TARGET;
    a->CmdAwaitTarget();
  }
}
