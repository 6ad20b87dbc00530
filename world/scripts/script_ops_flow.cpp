// Script opcodes for the flow of the level: the level exit, checkpoints and
// the timeline.
#include "host/file.h"
#include "world/scripts/movers.h"
#include "world/scripts/script_ops.h"
#include "world/world_game.h"

namespace {

constexpr uint8_t kExitNextLevel = 1;
constexpr uint8_t kExitVideo = 2;
constexpr uint8_t kExitCountdown = 15;

}  // namespace

// The exit kind is written last: the level update acts on it alone.
void CWorld::ScriptOps::RequestExit(CWorld& w, int32_t chapter, int32_t level, uint8_t kind) {
  w.exitChapter = static_cast<uint8_t>(chapter);
  w.exitLevel = static_cast<uint8_t>(level - 1);
  w.exitCountdown = kExitCountdown;
  if (w.game != nullptr) w.game->StartFade(CWorldGame::kFadeOut, 0, 1, CWorldGame::kFadeNone);
  w.exitKind = kind;
}

// MOVE_TIMELINE: moves the running timeline to record r (r >= 0), then frees it when
// it stands on a record without links and with no time to stay.
void CWorld::ScriptOps::MoveTimeline(CWorld& w, int32_t r) {
  TimelineCursor* t = w.timeline;
  if (t == nullptr) return;
  if (r >= 0) {
    LevelRecord* record = script_ops::RecordAt(w, r);
    if (record == nullptr) return;
    t->record = record;
    t->counter = 0;
    t->duration = record->params != nullptr && record->paramCount > 0 ? record->params[0] : 0;
  }
  const LevelRecord& at = *t->record;
  const bool linked =
      at.linkCount > 0 && at.links != nullptr && script_ops::RecordAt(w, at.links[0]) != nullptr;
  if (!linked && t->duration == 0) w.FreeTimeline();
}

void CWorld::ScriptOps::RunFlowOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  switch (run.Op()) {
    case ScriptOp::NEXT_LEVEL:  // next level: chapter a0, level a1
      RequestExit(w, run.Arg(0), run.Arg(1), kExitNextLevel);
      return;
    case ScriptOp::VIDEO_THEN_LEVEL:  // a video, then chapter a2, level a3
      w.exitStep = const_cast<ScriptStep*>(&run.step);
      RequestExit(w, run.Arg(2), run.Arg(3), kExitVideo);
      return;
    case ScriptOp::SAVE_CHECKPOINT:
      // The run log shows each checkpoint the level asks for, and whether it was kept.
      if (w.heroControlled != 0) host::RunLog("checkpoint %d", w.SaveScriptCheckpoint(false, 0));
      return;
    case ScriptOp::SAVE_CHECKPOINT_AT:
      if (w.heroControlled != 0) (void)w.SaveScriptCheckpoint(true, run.Arg(0));
      return;
    case ScriptOp::START_TIMELINE:
      w.StartTimeline(run.Arg(0));
      return;
    case ScriptOp::MOVE_TIMELINE:
      MoveTimeline(w, run.Arg(0));
      return;
    case ScriptOp::SET_CAMERA_WORD:
      w.cameraWord = run.Arg(0);
      return;
    default:
      return;
  }
}
