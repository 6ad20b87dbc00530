// Script opcodes for the alarm, the enemies' targeting and the time scale.
#include "actors/enemies/ai/ai_pools.h"
#include "world/scripts/script_ops.h"
#include "world/stimulus_list.h"

void CWorld::ScriptOps::RunAlarmOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  switch (run.Op()) {
    case ScriptOp::RAISE_ALARM:
      w.RaiseAlarm();
      return;
    case ScriptOp::CALM_ALARM:  // the alarm calmed: the music countdown and the gauge at 0, the hunt called
                                // off
      w.musicCountdown = 0;
      if (w.stimuli != nullptr) w.stimuli->SetAlarmPercent(0);
      if (CAIPools* pools = w.AIPools()) pools->CallOffHunt();
      return;
    case ScriptOp::SET_ALARM_SCRIPT:  // script a0 once the alarm has been up for a1 frames
      w.alarmScript = run.Arg(0);
      w.alarmCountdown = w.alarmReload = run.Arg(1);
      w.alarmFlag = run.Arg(2) != 0 ? 1 : 0;
      return;
    case ScriptOp::SET_NO_TARGETING:
      w.noTargeting = run.Arg(0) == 1 ? 1 : 0;
      return;
    case ScriptOp::SET_TIME_SCALE:
      w.SetTimeScale(run.Arg(0), run.Arg(1) != 0 ? 1 : 0);
      return;
    default:
      return;
  }
}
