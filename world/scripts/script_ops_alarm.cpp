// Script opcodes for the alarm, the enemies' targeting and the time scale.
#include "actors/enemies/ai/ai_pools.h"
#include "world/scripts/script_ops.h"
#include "world/stimulus_list.h"

void RunAlarmOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  switch (run.step.opcode) {
    case 683:
      w.RaiseAlarm();
      return;
    case 682:  // the alarm calmed: the music countdown and the gauge at 0, the hunt called off
      w.musicCountdown = 0;
      if (w.stimuli != nullptr) w.stimuli->SetAlarmPercent(0);
      if (CAIPools* pools = w.AIPools()) pools->CallOffHunt();
      return;
    case 689:  // script a0 once the alarm has been up for a1 frames
      w.alarmScript = run.Arg(0);
      w.alarmCountdown = w.alarmReload = run.Arg(1);
      w.alarmFlag = run.Arg(2) != 0 ? 1 : 0;
      return;
    case 327:
      w.noTargeting = run.Arg(0) == 1 ? 1 : 0;
      return;
    case 688:
      w.SetTimeScale(run.Arg(0), run.Arg(1) != 0 ? 1 : 0);
      return;
    default:
      return;
  }
}
