// Script opcodes that disable and enable level records (the record gates).
#include "world/scripts/script_ops.h"

namespace script_ops {

LevelRecord* RecordAt(CWorld& world, int32_t r) {
  int32_t count = 0;
  LevelRecord* records = world.Records(&count);
  return records != nullptr && r >= 0 && r < count ? &records[r] : nullptr;
}

bool RecordEnabled(const LevelRecord& record) {
  return (record.flags & kRecordDisabled) == 0;
}

void EnableRecord(LevelRecord& record) {
  record.flags &= ~kRecordDisabled;
  if ((record.flags & kRecordCountedTrigger) != 0 && record.params != nullptr && record.paramCount > 0)
    record.counter = record.params[0];
}

}  // namespace script_ops

using script_ops::EnableRecord;
using script_ops::RecordAt;
using script_ops::RecordEnabled;

void RunRecordOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  switch (run.Op()) {
    case ScriptOp::DISABLE_RECORD:  // disable a0
      if (LevelRecord* r = RecordAt(w, run.Arg(0))) r->flags |= kRecordDisabled;
      return;
    case ScriptOp::ENABLE_RECORD:  // enable a0
      if (LevelRecord* r = RecordAt(w, run.Arg(0))) EnableRecord(*r);
      return;
    case ScriptOp::ENABLE_IF_BOTH:    // a0 and a1 enabled: enable a2
    case ScriptOp::ENABLE_IF_EITHER:  // a0 or a1 enabled: enable a2
    case ScriptOp::ENABLE_ONE_OF: {   // a0 enabled: enable a1, else a2
      LevelRecord* a = RecordAt(w, run.Arg(0));
      LevelRecord* b = RecordAt(w, run.Arg(1));
      LevelRecord* c = RecordAt(w, run.Arg(2));
      if (a == nullptr || b == nullptr || c == nullptr) return;
      if (run.Op() == ScriptOp::ENABLE_IF_BOTH) {
        if (RecordEnabled(*a) && RecordEnabled(*b)) EnableRecord(*c);
      } else if (run.Op() == ScriptOp::ENABLE_IF_EITHER) {
        if (RecordEnabled(*a) || RecordEnabled(*b)) EnableRecord(*c);
      } else {
        EnableRecord(RecordEnabled(*a) ? *b : *c);
      }
      return;
    }
    case ScriptOp::CLEAR_RECORD_FLAG: {  // clear bit a1 of record a0's flags
      LevelRecord* r = RecordAt(w, run.Arg(0));
      const int32_t bit = run.Arg(1) & 0xFF;
      if (r != nullptr && bit < 32) r->flags &= ~(1u << bit);
      return;
    }
    default:
      return;
  }
}
