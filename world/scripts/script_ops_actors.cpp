// Script opcodes that act on the enemies of the actor list. Actor r is an
// actor whose recordIndex is r; an opcode on the first actor stops at the
// first match, one on each actor goes through the whole list.
#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_zone.h"
#include "actors/enemy_anims.h"
#include "actors/hero/actor_player.h"
#include "actors/rider/actor_rider.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "world/scripts/script_ops.h"

using script_ops::FirstActor;
using script_ops::ForEachActor;
using script_ops::RecordAt;

namespace {

// Kind bits that HUNT_HERO leaves alone: an actor whose Kind() has any of these bits set keeps its
// brain through that opcode.
constexpr uint32_t kNoScriptedBrainKinds = 0x148;
// Kind bits that SET_ACTOR_BRAIN leaves alone; both bits are also in the mask above, so HUNT_HERO
// skips these actors too.
constexpr uint32_t kKeepBrainKinds = 0x8 | 0x40;

// Actor r's humanoid enemies: the sight rules are fields of theirs.
template <class F>
void ForEachHuman(CWorld& w, int32_t r, F&& f) {
  // Walks every actor of the record (first is false); the dynamic_cast drops those that are not
  // humans, so a record holding only other enemies never calls f.
  ForEachActor(w, r, false, [&](CEnemy& a) {
    if (auto* human = dynamic_cast<CActorHuman*>(&a)) f(*human);
  });
}

// The actor flag bit each flag opcode sets or clears.
uint32_t FlagOfOpcode(ScriptOp op) {
  // Any opcode outside the flag switches yields 0.
  switch (op) {
    case ScriptOp::SWITCH_ACTOR_SELECT_101:
      return 0x2000000;
    case ScriptOp::SWITCH_ACTOR_DEATH_EVENT:
      return 0x4000000;
    case ScriptOp::SWITCH_ACTOR_DOZING:
      return 0x8000000;
    case ScriptOp::SWITCH_ACTOR_NO_DAZING:
      return 0x100000;
    case ScriptOp::SWITCH_ACTOR_OPPONENT:
      return 0x80000;
    case ScriptOp::SWITCH_ACTOR_HIT_IMMUNE:
      return 0x10000000;
    case ScriptOp::SWITCH_ACTOR_BLAST_IMMUNE:
      return kObjectBlastImmune;
    default:
      return 0;
  }
}

}  // namespace

// Only rows 1 to kAppearanceRows - 1 change anything; row 0, a negative row, a row past the table,
// or an object without mesh parts leaves the object as it is. Column 3 of the row is the new
// texture id.
void RetextureObject(CGameObject& object, int32_t row) {
  if (row <= 0 || row >= kAppearanceRows || object.MeshParts() == nullptr) return;
  const int32_t texture = kActorAppearance[row][3];
  for (int32_t p = 0; p < object.MeshPartCount(); ++p) {
    CMeshInstance* part = object.MeshParts()[p];
    if (part == nullptr || part->groupTextureIds == nullptr) continue;
    for (int32_t g = 0; g < part->groupCount; ++g) {
      const int32_t held = part->groupTextureIds[g];
      // Only groups that hold texture 2, 10 or 11 are changed; a group that already holds the new
      // texture is skipped.
      if ((held == 2 || held == 10 || held == 11) && held != texture) part->SetTextureById(held, texture);
    }
  }
}

void RetextureActor(CActor& actor, int32_t row, int32_t scalePercent, int32_t targetPercent) {
  RetextureObject(actor, row);
  if (scalePercent <= 0) return;
  // Percent is mapped to a scale where 100 is 32: 50 gives 16 and 150 gives 48, and integer
  // division truncates, so 3 gives 0. With scalePercent at 0 or below, the growth target is
  // skipped as well, even when targetPercent is positive.
  actor.ScaleTo(scalePercent * 32 / 100);
  if (targetPercent > 0) actor.GrowToward(targetPercent * 32 / 100);
}

namespace {

// The ops on the actors' brains: the hunt for the hero, a brain handed over.
void RunBrainOp(ScriptStepRun& run, ScriptOp op, int32_t a0, int32_t a1) {
  CWorld& w = run.world;
  switch (op) {
    case ScriptOp::HUNT_HERO:
      ForEachActor(w, a0, false, [&](CEnemy& a) {
        // The kind test comes first, so these actors ignore both the hunt and the patrol form.
        if ((a.Kind() & kNoScriptedBrainKinds) != 0) return;
        // Only an explicit second argument of 0 hands the actor to the patrol brain. A step with
        // just the actor argument has ArgCount 1, so it hunts, even though a1 reads as 0.
        if (run.ArgCount() > 1 && a1 == 0) {
          a.HandToBrain(AI_BRAIN_PATROL);
        } else {
          a.RequireBrain(AI_BRAIN_HUNT);
        }
      });
      return;
    case ScriptOp::SET_ACTOR_BRAIN:
      ForEachActor(w, a0, false, [&](CEnemy& a) {
        if ((a.Kind() & kKeepBrainKinds) != 0) return;
        a.HandToBrain(a1);
      });
      return;
    default:
      return;
  }
}

// The ops on the actors' health: set, filled, warned of, or the actor killed.
void RunHealthOp(ScriptStepRun& run, ScriptOp op, int32_t a0, int32_t a1) {
  CWorld& w = run.world;
  switch (op) {
    case ScriptOp::SET_ACTOR_FULL_HEALTH:
      // Only the first actor of the record is changed; its maximum is set before its health.
      if (CEnemy* a = FirstActor(w, a0)) {
        a->SetMaxHealth(a1);
        a->SetHealth(a1);
      }
      return;
    case ScriptOp::SET_ACTOR_HEALTH:
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.SetHealth(a1); });
      return;
    case ScriptOp::KILL_ACTOR:
      ForEachActor(w, a0, false, [&](CEnemy& a) {
        // An a1 of exactly 1 kills the actor in place; any other value, including a missing
        // argument read as 0, despawns it.
        if (a1 == 1) {
          a.SetDead(1, 0);
        } else {
          a.Despawn(0);
        }
      });
      return;
    case ScriptOp::SET_ACTOR_LOW_HEALTH:
      // The argument is cut to a byte, so 300 becomes 44.
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.FireLowHealthAt(static_cast<uint8_t>(a1)); });
      return;
    default:
      return;
  }
}

// The ops on the actors' pose: an animation, a heading, the weapon shown or
// put away.
void RunPoseOp(ScriptStepRun& run, ScriptOp op, int32_t a0, int32_t a1) {
  CWorld& w = run.world;
  switch (op) {
    case ScriptOp::PLAY_ACTOR_ANIMATION:
      if (CEnemy* a = FirstActor(w, a0)) a->SetAnimation(a1, kOnceFlags);
      return;
    case ScriptOp::SET_ACTOR_HEADING:
      // a1 is in degrees and is converted to the heading unit before the turn.
      if (CEnemy* a = FirstActor(w, a0)) a->TurnToHeading(DegreesToHeading(a1));
      return;
    case ScriptOp::SHOW_ACTOR_WEAPON:
      if (CEnemy* a = FirstActor(w, a0)) {
        // Any non-zero a1 shows the weapon; 0, or a step without a second argument, holsters it.
        if (a1 != 0) {
          a->ShowWeapon(1);
        } else {
          a->HolsterWeapon();
        }
      }
      return;
    default:
      return;
  }
}

// The sight rules, as the actor script's own commands set the first four.
void RunSightRuleOp(ScriptStepRun& run, ScriptOp op, int32_t a0, int32_t a1) {
  CWorld& w = run.world;
  switch (op) {
    case ScriptOp::SET_ALWAYS_ALERT:
      ForEachHuman(w, a0, [&](CActorHuman& a) { a.KeepAlert(static_cast<uint8_t>(a1)); });
      return;
    case ScriptOp::SET_EMITS_STIMULI:
      // Unlike the other sight rules, this one reaches every enemy of the record, not only the
      // humans.
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.EmitStimuli(static_cast<uint8_t>(a1)); });
      return;
    case ScriptOp::SET_SIGHT_EVENT:
      ForEachHuman(w, a0, [&](CActorHuman& a) { a.RunScriptOnSight(a1); });
      return;
    case ScriptOp::SET_WATCH_ZONE: {
      // A record the level does not have is no zone either.
      const LevelRecord* zone = a1 >= 0 ? RecordAt(w, a1) : nullptr;
      // The zone is null when a1 is negative or outside the records, and that null is passed on to
      // every human as is.
      ForEachHuman(w, a0, [&](CActorHuman& a) { a.WatchZone(zone); });
      return;
    }
    case ScriptOp::SET_STAYS_SUSPICIOUS:
      ForEachHuman(w, a0, [&](CActorHuman& a) { a.StaySuspicious(static_cast<uint8_t>(a1)); });
      return;
    case ScriptOp::SET_SIGHT_MODE:
      ForEachHuman(w, a0, [&](CActorHuman& a) { a.LookWith(a1); });
      return;
    default:
      return;
  }
}

}  // namespace

void CWorld::ScriptOps::RunActorOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  const ScriptOp op = run.Op();
  const int32_t a0 = run.Arg(0);
  // A missing second argument reads as 0 here, not the -1 that Arg gives, so a switch step without
  // it turns its flag off.
  const int32_t a1 = run.ArgCount() > 1 ? run.Arg(1) : 0;
  switch (op) {
    case ScriptOp::SET_ACTOR_AWAKE:
      if (CEnemy* a = FirstActor(w, a0)) a->SetAwake(a1 != 0);
      return;
    case ScriptOp::SET_ACTOR_SCRIPT:
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.SetScript(a1); });
      return;
    case ScriptOp::PLACE_ACTOR: {
      // Takes the first actor in the list whose active flag is clear, whatever its record index,
      // and passes it to PlaceActor with the step's first five arguments. Only that one actor is
      // tried.
      if (a0 < 0) return;
      const int32_t count = w.ObjectCount(LIST_ACTORS);
      for (int32_t i = 0; i < count; ++i) {
        CEnemy* actor = w.EnemyAt(i);
        if (actor == nullptr || (actor->Flags() & kObjectActive) != 0) continue;
        const int32_t result = w.PlaceActor(actor, a0, a1, run.Arg(2), run.Arg(3), run.Arg(4));
        // A negative result ends the script, and RunScript returns that result; when no actor is
        // inactive, the step does nothing.
        if (result < 0) {
          run.stop = true;
          run.result = result;
        }
        return;
      }
      return;
    }
    case ScriptOp::HUNT_HERO:
    case ScriptOp::SET_ACTOR_BRAIN:
      RunBrainOp(run, op, a0, a1);
      return;
    case ScriptOp::MARK_ACTOR:
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.MarkForScript(a1 != 0); });
      return;
    case ScriptOp::SWITCH_ACTOR_SELECT_101:
    case ScriptOp::SWITCH_ACTOR_DEATH_EVENT:
    case ScriptOp::SWITCH_ACTOR_DOZING:
    case ScriptOp::SWITCH_ACTOR_NO_DAZING:
    case ScriptOp::SWITCH_ACTOR_OPPONENT:
    case ScriptOp::SWITCH_ACTOR_BLAST_IMMUNE:
      // These six flags change only the first actor of the record, while hit immunity below goes
      // to each of its actors.
      if (CEnemy* a = FirstActor(w, a0)) a->SwitchFlag(FlagOfOpcode(op), a1 != 0);
      return;
    case ScriptOp::SWITCH_ACTOR_HIT_IMMUNE:
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.SwitchFlag(FlagOfOpcode(op), a1 != 0); });
      return;
    case ScriptOp::SWITCH_ACTOR_ACTIVE: {
      CEnemy* a = FirstActor(w, a0);
      if (a == nullptr) return;
      a->SwitchFlag(kObjectActive, a1 != 0);
      // While the hero rides and a sequence runs, a riding foe in phase 2 is also turned by 1024
      // heading units. The sign depends on its side of the rider: an actor with a smaller x turns
      // by -1024.
      if (w.riding && w.rider != nullptr && w.SequenceRuns() && a->Kind() == kEnemyKindRidingFoe &&
          a->RidingPhase() == 2)
        a->TurnBy(a->X() < w.rider->X() ? -1024 : 1024);
      return;
    }
    case ScriptOp::SET_ACTOR_FULL_HEALTH:
    case ScriptOp::SET_ACTOR_HEALTH:
    case ScriptOp::KILL_ACTOR:
    case ScriptOp::SET_ACTOR_LOW_HEALTH:
      RunHealthOp(run, op, a0, a1);
      return;
    case ScriptOp::RETEXTURE_ACTOR: {
      const int32_t scale = run.Arg(2), target = run.Arg(3);
      // Arguments 2 and 3 are read once, before the walk; a missing one is -1, which skips the
      // scaling step it drives.
      ForEachActor(w, a0, false, [&](CEnemy& a) { RetextureActor(a, a1, scale, target); });
      return;
    }
    case ScriptOp::WAKE_MARKED_ACTOR:
      // Only the actor held in markedActor is set to idle; with none held, the step does nothing.
      if (w.markedActor != nullptr) w.markedActor->SetAIState(+AIState::IDLE);
      return;
    case ScriptOp::ACTOR_NO_EFFECT:
      return;
    case ScriptOp::START_FINISHER: {
      if (w.hero == nullptr) return;
      CEnemy* a = FirstActor(w, a0);
      if (a == nullptr) return;
      // A dead actor is brought back with one health before its brain, idle command, state and
      // frozen animation are set, in that order.
      if (a->IsDead()) a->ReviveWithOneHealth();
      a->SetBrain(AI_BRAIN_PATROL);
      a->CmdIdle(1);
      a->SetAIState(+AIState::WAIT_FINISHER);
      a->SetAnimation(+EnemyAnim::FROZEN_A, kOnceFlags);
      // Only an a1 of exactly 1 passes 1; any other value passes 0. The actor is turned against
      // the hero's heading only after the hero's finisher has started.
      w.hero->StartFinisher(a, a1 == 1 ? 1 : 0);
      a->FaceAgainst(w.hero->Heading());
      return;
    }
    case ScriptOp::ATTACH_SLOT_SCRIPT: {
      if (a0 < 0) return;
      const int32_t count = w.ObjectCount(LIST_ACTORS);
      for (int32_t i = 0; i < count; ++i) {
        CEnemy* a = w.EnemyAt(i);
        // Matches by home node and slot rather than by record index, and only active actors count;
        // every match gets argument 2 as its script.
        if (a != nullptr && (a->Flags() & kObjectActive) != 0 && a->HomeNode() == a0 && a->Slot() == a1)
          a->AttachScript(run.Arg(2));
      }
      return;
    }
    case ScriptOp::MOVE_ACTOR_HOME: {
      CEnemy* a = FirstActor(w, a0);
      const LevelRecord* r = RecordAt(w, a1);
      // Both the actor and the record must exist. The home is set from the record's id, then the
      // actor stands at the record's point and is snapped to the ground.
      if (a == nullptr || r == nullptr) return;
      a->MoveHome(r->id);
      a->StandAt(r->x, r->y, r->z);
      a->SnapToGround();
      const int32_t node = a->FindFreeNeighbourNode();
      // The reservation's result is discarded; with no free neighbour node, none is reserved.
      if (node >= 0) (void)a->ReserveNode(node);
      return;
    }
    case ScriptOp::PLAY_ACTOR_ANIMATION:
    case ScriptOp::SET_ACTOR_HEADING:
    case ScriptOp::SHOW_ACTOR_WEAPON:
      RunPoseOp(run, op, a0, a1);
      return;
    case ScriptOp::SET_ALWAYS_ALERT:
    case ScriptOp::SET_EMITS_STIMULI:
    case ScriptOp::SET_SIGHT_EVENT:
    case ScriptOp::SET_WATCH_ZONE:
    case ScriptOp::SET_STAYS_SUSPICIOUS:
    case ScriptOp::SET_SIGHT_MODE:
      RunSightRuleOp(run, op, a0, a1);
      return;
    case ScriptOp::AI_ZONE_COMMAND: {
      const LevelRecord* r = RecordAt(w, a0);
      // Only a record of type REC_AI_ZONE counts; each zone brain whose record is a0 then gets
      // mode a1.
      if (r == nullptr || r->type != REC_AI_ZONE) return;
      for (int32_t i = 0; i < w.zoneBrainCount; ++i) {
        if (w.zoneBrains[i] != nullptr && w.zoneBrains[i]->record == a0) w.zoneBrains[i]->SetZoneMode(a1);
      }
      return;
    }
    default:
      return;
  }
}
