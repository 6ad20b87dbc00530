// Script opcodes for the message box, the objectives and the profile bytes.
#include <algorithm>
#include <cstring>

#include "core/profile.h"
#include "world/scripts/script_ops.h"

namespace {

// The words of an objective entry, in order.
enum ObjectiveWord : int {
  // Each word is four bytes, stored at offset word * 4 in an entry.
  kObjMode = 0,
  kObjRecord,
  kObjHeight,
  kObjA2,
  kObjKind,
  kObjA4,
  kObjIcon,
  kObjLastX,
  kObjLastY,
  kObjId,
  kObjFrames,
};
// AddObjective refuses a fourth entry, counting after clamping objectiveCount to kObjectiveSlots.
constexpr int32_t kObjectivesSet = 3;  // scripts set at most three

// memcpy writes the value in host byte order and needs no alignment of the byte entry.
void PutWord(uint8_t* entry, int word, int32_t v) {
  std::memcpy(entry + word * 4, &v, 4);
}
int32_t GetWord(const uint8_t* entry, int word) {
  int32_t v;
  std::memcpy(&v, entry + word * 4, 4);
  return v;
}

}  // namespace

void CWorld::ScriptOps::AddObjective(CWorld& w, const ScriptStepRun& run) {
  // A stored count out of range is clamped first, so a negative count behaves as 0.
  const int32_t count = std::clamp<int32_t>(w.objectiveCount, 0, kObjectiveSlots);
  if (count >= kObjectivesSet) return;
  uint8_t* entry = w.objectives[count];
  // Zeroing the entry leaves kObjLastX and kObjLastY at 0. Script arguments are not in word order:
  // a3 goes to kObjHeight, a2 to kObjA2 and a1 to kObjKind.
  std::memset(entry, 0, kObjectiveBytes);
  // A negative a0 selects mode 1, and a0 is still stored as the record.
  PutWord(entry, kObjMode, run.Arg(0) < 0 ? 1 : 0);
  PutWord(entry, kObjRecord, run.Arg(0));
  PutWord(entry, kObjHeight, run.Arg(3));
  PutWord(entry, kObjA2, run.Arg(2));
  PutWord(entry, kObjKind, run.Arg(1));
  PutWord(entry, kObjA4, run.Arg(4));
  PutWord(entry, kObjIcon, run.Arg(5));
  PutWord(entry, kObjId, run.Arg(6));
  PutWord(entry, kObjFrames, 0);
  w.objectiveCount = count + 1;
}

void CWorld::ScriptOps::RemoveObjective(CWorld& w, int32_t position, int32_t id) {
  const int32_t count = std::clamp<int32_t>(w.objectiveCount, 0, kObjectiveSlots);
  if (count == 0) return;
  // Only the pair (-1, -1) clears everything; it resets the count without zeroing the entries.
  if (id == -1 && position == -1) {
    w.objectiveCount = 0;
    return;
  }
  int32_t at = -1;
  // A positive id wins over position, and only the first entry with that id is removed. Any other
  // id falls back to the position.
  if (id > 0) {
    for (int32_t i = 0; i < count && at < 0; ++i)
      if (GetWord(w.objectives[i], kObjId) == id) at = i;
  } else if (position >= 0 && position < count) {
    at = position;
  }
  if (at < 0) return;
  // Later entries shift down by one. For count 3 and at 0: entry 1 moves to 0, entry 2 moves to 1,
  // slot 2 is zeroed and the count becomes 2.
  for (int32_t i = at; i + 1 < count; ++i) std::memcpy(w.objectives[i], w.objectives[i + 1], kObjectiveBytes);
  std::memset(w.objectives[count - 1], 0, kObjectiveBytes);
  w.objectiveCount = count - 1;
}

void CWorld::ScriptOps::RunMessageOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  switch (run.Op()) {
    case ScriptOp::SHOW_MESSAGE:  // message a0 on side a1 for speaker a2
      w.ShowMessage(run.Arg(0), run.Arg(1) != 0 ? 1 : 0, run.Arg(2), 0, 1);
      // Cleared right after ShowMessage, as SCRIPTED_DEATH also does.
      w.messageReady = 0;
      return;
    case ScriptOp::CLOSE_MESSAGE:
      w.CloseMessage();
      return;
    case ScriptOp::ADD_OBJECTIVE:
      AddObjective(w, run);
      return;
    case ScriptOp::REMOVE_OBJECTIVE:
      RemoveObjective(w, run.Arg(0), run.Arg(1));
      return;
    case ScriptOp::SET_INTERACTION_BYTE:  // the interaction screens' byte; 0 is kept as 1
      if (CProfile* profile = w.Profile())
        profile->interactionFlag = static_cast<uint8_t>(run.Arg(0) == 0 ? 1 : run.Arg(0));
      return;
    case ScriptOp::SET_TUTORIAL_SEEN:
      if (CProfile* profile = w.Profile()) profile->tutorialSeen = static_cast<uint8_t>(run.Arg(0));
      return;
    default:
      return;
  }
}
