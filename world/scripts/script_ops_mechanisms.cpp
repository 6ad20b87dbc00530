// Script opcodes for the level's mechanisms: moving blocks, pendulum blades,
// trigger boxes and ropes.
#include "world/objects/moving_block.h"
#include "world/objects/pendulum_blade.h"
#include "world/objects/rope.h"
#include "world/objects/trigger_box.h"
#include "world/scripts/script_ops.h"
#include "world/world_internal.h"

using script_ops::RecordAt;

namespace {

// The blocks of group g, in list order.
template <class F>
void ForEachBlockOfGroup(CWorld& w, int32_t group, F&& f) {
  if (group < 0) return;
  ForEachInList(w, LIST_BLOCKS, [&](CGameObject& object) {
    auto* block = dynamic_cast<CMovingBlock*>(&object);
    if (block != nullptr && block->group == group) f(*block);
  });
}

// The blade placed from record r (its recordIndex holds the record's id).
CGameObject* BladeOfRecord(CWorld& w, int32_t r) {
  const LevelRecord* record = RecordAt(w, r);
  if (record == nullptr) return nullptr;
  CGameObject* found = nullptr;
  ForEachInList(w, LIST_BLADES, [&](CGameObject& blade) {
    if (found == nullptr && blade.RecordIndex() == record->id) found = &blade;
  });
  return found;
}

}  // namespace

void RunMechanismOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  const int32_t a0 = run.Arg(0);
  switch (run.Op()) {
    case ScriptOp::ATTACH_NODE_TO_BLOCKS:  // level node a1 rides on the blocks of group a0
      ForEachBlockOfGroup(w, a0, [&](CMovingBlock& b) { b.AttachNode(run.Arg(1)); });
      return;
    case ScriptOp::SET_BLOCK_HOLD:  // hold value (0 lets the block move)
      ForEachBlockOfGroup(w, a0, [&](CMovingBlock& b) { b.HoldFor(run.Arg(1)); });
      return;
    case ScriptOp::SET_BLOCK_PATH:           // along the path from record a1
    case ScriptOp::SET_BLOCK_PATH_AND_HOLD:  // the same, then the hold value a2
      if (RecordAt(w, run.Arg(1)) == nullptr) return;
      ForEachBlockOfGroup(w, a0, [&](CMovingBlock& b) {
        b.SetPath(run.Arg(1));
        if (run.Op() == ScriptOp::SET_BLOCK_PATH_AND_HOLD) b.HoldFor(run.Arg(2));
      });
      return;
    case ScriptOp::RAMP_BLADE_SWING: {  // scripted swing change over a3 frames
      auto* blade = dynamic_cast<CPendulumBlade*>(BladeOfRecord(w, a0));
      if (blade == nullptr) return;
      blade->StartRamp(run.Arg(1), run.Arg(2), run.Arg(3));
      return;
    }
    case ScriptOp::SWITCH_BLADE_ACTIVE:  // the blade's active bit
      if (CGameObject* blade = BladeOfRecord(w, a0)) blade->SwitchFlag(kObjectActive, run.Arg(1) != 0);
      return;
    case ScriptOp::SET_TRIGGER_PUSH: {  // strength in level units a frame, direction
      if (a0 < 0) return;
      const int32_t strength = run.Arg(1);
      const int32_t direction = run.Arg(2);
      ForEachInList(w, LIST_TRIGGERS, [&](CGameObject& object) {
        auto* box = dynamic_cast<CTriggerBox*>(&object);
        if (box == nullptr || box->group != a0) return;
        box->SetPush(strength, direction);
      });
      return;
    }
    case ScriptOp::SET_ROPE_PUSH:  // the push impulse of rope a0
      if (a0 < 0) return;
      ForEachInList(w, LIST_ROPES, [&](CGameObject& object) {
        auto* rope = dynamic_cast<CRope*>(&object);
        if (rope != nullptr && rope->RecordIndex() == a0) rope->SetPush(run.Arg(1));
      });
      return;
    default:
      return;
  }
}
