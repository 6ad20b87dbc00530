// Script opcodes that act on the enemies of the actor list. Actor r is an
// actor whose recordIndex is r; an opcode on the first actor stops at the
// first match, one on each actor goes through the whole list.
#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_zone.h"
#include "actors/hero/actor_player.h"
#include "actors/rider/actor_rider.h"
#include "render/mesh.h"
#include "world/scripts/script_ops.h"

using script_ops::FirstActor;
using script_ops::ForEachActor;
using script_ops::RecordAt;

namespace {

constexpr uint32_t kNoScriptedBrainKinds = 0x148;
constexpr uint32_t kKeepBrainKinds = 0x8 | 0x40;
constexpr int32_t kRecordAIZone = 10;
constexpr int32_t kFinisherAIState = 75;
constexpr int32_t kFinisherAnimation = 40;

// Actor r's humanoid enemies: the sight rules are fields of theirs.
template <class F>
void ForEachHuman(CWorld& w, int32_t r, F&& f) {
  ForEachActor(w, r, false, [&](CEnemy& a) {
    if (auto* human = dynamic_cast<CActorHuman*>(&a)) f(*human);
  });
}

// The actor flag bit each flag opcode sets or clears.
uint32_t FlagOfOpcode(int32_t opcode) {
  switch (opcode) {
    case 309:
      return 0x2000000;
    case 324:
      return 0x4000000;
    case 333:
      return 0x8000000;
    case 334:
      return 0x100000;
    case 342:
      return 0x80000;
    case 332:
      return 0x10000000;
    case 347:
      return kObjectBlastImmune;
    default:
      return 0;
  }
}

}  // namespace

void RetextureObject(CGameObject& object, int32_t row) {
  if (row <= 0 || row >= kAppearanceRows || object.meshParts == nullptr) return;
  const int32_t texture = kActorAppearance[row][3];
  for (int32_t p = 0; p < object.meshPartCount; ++p) {
    CMeshInstance* part = object.meshParts[p];
    if (part == nullptr || part->groupTextureIds == nullptr) continue;
    for (int32_t g = 0; g < part->groupCount; ++g) {
      const int32_t held = part->groupTextureIds[g];
      if ((held == 2 || held == 10 || held == 11) && held != texture) part->SetTextureById(held, texture);
    }
  }
}

void RetextureActor(CActor& actor, int32_t row, int32_t scalePercent, int32_t targetPercent) {
  RetextureObject(actor, row);
  if (scalePercent <= 0) return;
  actor.ScaleTo(scalePercent * 32 / 100);
  if (targetPercent > 0) actor.GrowToward(targetPercent * 32 / 100);
}

void RunActorOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  const int32_t op = run.step.opcode;
  const int32_t a0 = run.Arg(0);
  const int32_t a1 = run.ArgCount() > 1 ? run.Arg(1) : 0;
  switch (op) {
    case 80:
      if (CEnemy* a = FirstActor(w, a0)) a->SetAwake(a1 != 0);
      return;
    case 99:
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.SetScript(a1); });
      return;
    case 107: {
      if (a0 < 0) return;
      const int32_t count = w.ObjectCount(LIST_ACTORS);
      for (int32_t i = 0; i < count; ++i) {
        CEnemy* actor = w.EnemyAt(i);
        if (actor == nullptr || (actor->flags & kObjectActive) != 0) continue;
        const int32_t result = w.PlaceActor(actor, a0, a1, run.Arg(2), run.Arg(3), run.Arg(4));
        if (result < 0) {
          run.stop = true;
          run.result = result;
        }
        return;
      }
      return;
    }
    case 218:
      ForEachActor(w, a0, false, [&](CEnemy& a) {
        if ((a.kind & kNoScriptedBrainKinds) != 0) return;
        if (run.ArgCount() > 1 && a1 == 0) {
          a.HandToBrain(1);
        } else {
          a.RequireBrain(2);
        }
      });
      return;
    case 306:
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.MarkForScript(a1 != 0); });
      return;
    case 309:
    case 324:
    case 333:
    case 334:
    case 342:
    case 347:
      if (CEnemy* a = FirstActor(w, a0)) a->SwitchFlag(FlagOfOpcode(op), a1 != 0);
      return;
    case 332:
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.SwitchFlag(FlagOfOpcode(op), a1 != 0); });
      return;
    case 703: {
      CEnemy* a = FirstActor(w, a0);
      if (a == nullptr) return;
      a->SwitchFlag(kObjectActive, a1 != 0);
      if (w.riding && w.rider != nullptr && w.SequenceRuns() && a->kind == kEnemyKindRidingFoe &&
          a->ridingPhase == 2)
        a->TurnBy(a->x < w.rider->x ? -1024 : 1024);
      return;
    }
    case 335:
      if (CEnemy* a = FirstActor(w, a0)) {
        a->SetMaxHealth(a1);
        a->SetHealth(a1);
      }
      return;
    case 344:
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.SetHealth(a1); });
      return;
    case 318:
      ForEachActor(w, a0, false, [&](CEnemy& a) {
        if (a1 == 1) {
          a.SetDead(1, 0);
        } else {
          a.Despawn(0);
        }
      });
      return;
    case 321:
      ForEachActor(w, a0, false, [&](CEnemy& a) {
        if ((a.kind & kKeepBrainKinds) != 0) return;
        a.HandToBrain(a1);
      });
      return;
    case 331:
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.FireLowHealthAt(static_cast<uint8_t>(a1)); });
      return;
    case 320: {
      const int32_t scale = run.Arg(2), target = run.Arg(3);
      ForEachActor(w, a0, false, [&](CEnemy& a) { RetextureActor(a, a1, scale, target); });
      return;
    }
    case 336:
      if (w.markedActor != nullptr) w.markedActor->SetAIState(1);
      return;
    case 339:
      return;
    case 341: {
      if (w.hero == nullptr) return;
      CEnemy* a = FirstActor(w, a0);
      if (a == nullptr) return;
      if (a->IsDead()) a->ReviveWithOneHealth();
      a->SetBrain(1);
      a->CmdIdle(1);
      a->SetAIState(kFinisherAIState);
      a->SetAnimation(kFinisherAnimation, 1);
      w.hero->StartFinisher(a, a1 == 1 ? 1 : 0);
      a->FaceAgainst(w.hero->heading);
      return;
    }
    case 501: {
      if (a0 < 0) return;
      const int32_t count = w.ObjectCount(LIST_ACTORS);
      for (int32_t i = 0; i < count; ++i) {
        CEnemy* a = w.EnemyAt(i);
        if (a != nullptr && (a->flags & kObjectActive) != 0 && a->homeNode == a0 && a->slot == a1)
          a->AttachScript(run.Arg(2));
      }
      return;
    }
    case 507: {
      CEnemy* a = FirstActor(w, a0);
      const LevelRecord* r = RecordAt(w, a1);
      if (a == nullptr || r == nullptr) return;
      a->MoveHome(r->id);
      a->StandAt(r->x, r->y, r->z);
      a->SnapToGround();
      const int32_t node = a->FindFreeNeighbourNode();
      if (node >= 0) (void)a->ReserveNode(node);
      return;
    }
    case 508:
      if (CEnemy* a = FirstActor(w, a0)) a->SetAnimation(a1, 1);
      return;
    case 509:
      if (CEnemy* a = FirstActor(w, a0)) a->TurnToHeading(DegreesToHeading(a1));
      return;
    case 510:
      if (CEnemy* a = FirstActor(w, a0)) {
        if (a1 != 0) {
          a->ShowWeapon(1);
        } else {
          a->HolsterWeapon();
        }
      }
      return;
    // The sight rules, as the actor script's own commands set the first four.
    case 674:
      ForEachHuman(w, a0, [&](CActorHuman& a) { a.KeepAlert(static_cast<uint8_t>(a1)); });
      return;
    case 675:
      ForEachActor(w, a0, false, [&](CEnemy& a) { a.EmitStimuli(static_cast<uint8_t>(a1)); });
      return;
    case 676:
      ForEachHuman(w, a0, [&](CActorHuman& a) { a.RunScriptOnSight(a1); });
      return;
    case 677: {
      // A record the level does not have is no zone either.
      const LevelRecord* zone = a1 >= 0 ? RecordAt(w, a1) : nullptr;
      ForEachHuman(w, a0, [&](CActorHuman& a) { a.WatchZone(zone); });
      return;
    }
    case 678:
      ForEachHuman(w, a0, [&](CActorHuman& a) { a.StaySuspicious(static_cast<uint8_t>(a1)); });
      return;
    case 679:
      ForEachHuman(w, a0, [&](CActorHuman& a) { a.LookWith(a1); });
      return;
    case 112: {
      const LevelRecord* r = RecordAt(w, a0);
      if (r == nullptr || r->type != kRecordAIZone) return;
      for (int32_t i = 0; i < w.zoneBrainCount; ++i) {
        if (w.zoneBrains[i] != nullptr && w.zoneBrains[i]->record == a0) w.zoneBrains[i]->SetZoneMode(a1);
      }
      return;
    }
    default:
      return;
  }
}
