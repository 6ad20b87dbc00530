// Script opcodes that act on the props of the prop list, and the placement
// of characters and objects at a point.
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "world/objects/prop_mechanisms.h"
#include "world/scripts/script_ops.h"

using script_ops::ForEachProp;
using script_ops::RecordAt;

void CWorld::ScriptOps::RunPropOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  const int32_t a0 = run.Arg(0);
  // A step with a single argument reads a1 as 0.
  const int32_t a1 = run.ArgCount() > 1 ? run.Arg(1) : 0;
  switch (run.Op()) {
    case ScriptOp::SHOW_PROP:
      ForEachProp(w, a0, true, [&](CProp& p) {
        if (a1 != 0) {
          p.Show();
        } else {
          p.Hide();
        }
      });
      return;
    case ScriptOp::SWITCH_PROP_FLAG:
      // a1 sets or clears bit 1 of each matching prop's flags.
      ForEachProp(w, a0, true, [&](CProp& p) { p.SwitchFlag(1, a1 != 0); });
      return;
    case ScriptOp::SET_PROP_HEADING:
      ForEachProp(w, a0, false, [&](CProp& p) { p.TurnToHeading(a1); });
      return;
    case ScriptOp::RETURN_PROP_AS_NEW:  // back in play as new
      ForEachProp(w, a0, false, [&](CProp& p) { p.ReturnAsNew(); });
      return;
    case ScriptOp::RETURN_PROP_UNBROKEN:
      ForEachProp(w, a0, false, [&](CProp& p) { p.ReturnUnbroken(); });
      return;
    case ScriptOp::SET_PROP_SCRIPT:
      ForEachProp(w, a0, false, [&](CProp& p) { p.SetScript(a1); });
      return;
    case ScriptOp::SET_PROP_SCRIPT_POINT:
      ForEachProp(w, a0, true, [&](CProp& p) {
        // Level units are converted to fixed point for all three coordinates.
        p.TakeScriptPoint(LevelToFixed(run.Arg(1)), LevelToFixed(run.Arg(2)), LevelToFixed(run.Arg(3)));
      });
      return;
    case ScriptOp::WALK_PROP_PATH: {  // the hero walks the prop's path to its first link
      const LevelRecord* from = RecordAt(w, a0);
      // The op needs the hero, record a0 and at least one link; only the first link is used as the
      // target.
      if (w.hero == nullptr || from == nullptr || from->linkCount < 1 || from->links == nullptr) return;
      const LevelRecord* to = RecordAt(w, from->links[0]);
      if (to == nullptr) return;
      CActorPlayer* hero = w.hero;
      const int32_t start[3] = {from->x, from->y, from->z};
      const int32_t target[3] = {to->x, to->y, to->z};
      // The hero receives one WalkPropPath call for each matching prop, all sharing the same start
      // and target.
      ForEachProp(w, a0, true, [&](CProp& p) { hero->WalkPropPath(&p, start, target); });
      return;
    }
    case ScriptOp::START_ROTATING_BEAM:
      ForEachProp(w, a0, false, [](CProp& p) {
        // Props that are not rotating beams are skipped without notice.
        if (auto* beam = dynamic_cast<CPropRotatingBeam*>(&p)) beam->Start();
      });
      return;
    case ScriptOp::SET_PLATFORM_MOVING:
      ForEachProp(w, a0, false, [&](CProp& p) {
        auto* platform = dynamic_cast<CPropMovingPlatform*>(&p);
        // A platform must pass both the kind check and the cast to be switched.
        if (p.Kind() == PROP_MOVING_PLATFORM && platform != nullptr) platform->SetMoving(a1 != 0);
      });
      return;
    default:
      return;
  }
}

// PLACE_AT: the characters and the objects of record a0 go to (a1, a2, a3).
void CWorld::ScriptOps::RunPlacementOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  const LevelRecord* record = RecordAt(w, run.Arg(0));
  // When a0 names no record, nothing at all is moved.
  if (record == nullptr) return;
  const int32_t px = run.Arg(1), py = run.Arg(2), pz = run.Arg(3);
  // Characters are matched by the record's id, while the record itself is looked up by index a0.
  if (w.hero != nullptr && w.hero->RecordIndex() == record->id) {
    w.hero->PlaceAt(px, py, pz);
    // When the companion is controlled, the placed hero takes her path heading before his axis is
    // locked; the companion branch below mirrors this.
    if (w.heroControlled == 0 && w.companion != nullptr) w.hero->TakePathHeading(w.companion->PathHeading());
    w.hero->LockPathAxis();
  }
  if (w.companion != nullptr && w.companion->RecordIndex() == record->id) {
    w.companion->PlaceAt(px, py, pz);
    if (w.heroControlled != 0 && w.hero != nullptr) w.companion->TakePathHeading(w.hero->PathHeading());
    w.companion->LockPathAxis();
  }
  // Only the first enemy that FirstActor returns for a0 is moved.
  if (CEnemy* actor = script_ops::FirstActor(w, run.Arg(0))) {
    actor->StandAt(px, py, pz);
  }
  // One record can move the hero, the companion, an enemy and its props in the same step.
  ForEachProp(w, run.Arg(0), true, [&](CProp& p) { p.SetPosition(px, py, pz); });
}
