// Script opcodes for the level's mechanisms: moving blocks, pendulum blades,
// trigger boxes and ropes. The objects themselves answer through the world's
// seams.
#include "world/script_ops.h"
#include "world/update_seams.h"

using script_ops::ForEachInList;
using script_ops::RecordAt;

namespace {

// The blocks of group g, in list order.
template <class F>
void ForEachBlockOfGroup(CWorld& w, int32_t group, F&& f) {
  if (group < 0) return;
  ForEachInList(w, LIST_BLOCKS, [&](CGameObject& block) {
    if (w.seams->BlockGroup(w, &block) == group) f(block);
  });
}

// The blade placed from record r (its recordIndex holds the record's id).
CGameObject* BladeOfRecord(CWorld& w, int32_t r) {
  const LevelRecord* record = RecordAt(w, r);
  if (record == nullptr) return nullptr;
  CGameObject* found = nullptr;
  ForEachInList(w, LIST_BLADES, [&](CGameObject& blade) {
    if (found == nullptr && blade.recordIndex == record->id) found = &blade;
  });
  return found;
}

}  // namespace

void RunMechanismOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  CWorldSeams& s = *w.seams;
  const int32_t a0 = run.Arg(0);
  switch (run.step.opcode) {
    case 314:  // level node a1 rides on the blocks of group a0
      ForEachBlockOfGroup(w, a0, [&](CGameObject& b) { s.AttachBlockNode(w, &b, run.Arg(1)); });
      return;
    case 316:  // hold value (0 lets the block move)
      ForEachBlockOfGroup(w, a0, [&](CGameObject& b) { s.SetBlockHold(w, &b, run.Arg(1)); });
      return;
    case 323:  // along the path from record a1
    case 325:  // the same, then the hold value a2
      if (RecordAt(w, run.Arg(1)) == nullptr) return;
      ForEachBlockOfGroup(w, a0, [&](CGameObject& b) {
        s.SetBlockPath(w, &b, run.Arg(1));
        if (run.step.opcode == 325) s.SetBlockHold(w, &b, run.Arg(2));
      });
      return;
    case 167: {  // scripted swing change over a3 frames
      CGameObject* blade = BladeOfRecord(w, a0);
      if (blade == nullptr) return;
      s.StartBladeChange(w, blade, run.Arg(1), run.Arg(2), run.Arg(3));
      return;
    }
    case 168:  // the blade's active bit
      if (CGameObject* blade = BladeOfRecord(w, a0))
        script_ops::SetFlag(blade->flags, kObjectActive, run.Arg(1) != 0);
      return;
    case 310: {  // strength in level units a frame, direction
      if (a0 < 0) return;
      const int32_t strength = run.Arg(1) >= 0 ? LevelToFixed(run.Arg(1)) : -1;
      ForEachInList(w, LIST_TRIGGERS, [&](CGameObject& box) {
        if (s.TriggerBoxGroup(w, &box) == a0) s.SetTriggerBox(w, &box, strength, run.Arg(2));
      });
      return;
    }
    case 680:  // the push impulse of rope a0
      if (a0 < 0) return;
      ForEachInList(w, LIST_ROPES, [&](CGameObject& rope) {
        if (rope.recordIndex == a0) s.SetRopePush(w, &rope, run.Arg(1));
      });
      return;
    default:
      return;
  }
}
