// The level script interpreter: runs the steps of one script against the
// running world, dispatching each opcode through the table to its group's
// handler. A script that plays a sequence suspends itself; the world keeps
// where it stopped and the trigger scan resumes it when the sequence ends.
#include <algorithm>
#include <iterator>

#include "actors/hero/actor_player.h"
#include "host/file.h"
#include "world/scripts/script_ops.h"
#include "world/world.h"
#include "world/world_game.h"
#include "world/world_screen_makers.h"

namespace {

// Sorted by opcode.
constexpr ScriptOpEntry kScriptOps[] = {
    {9, 4, RunPlacementOp},   {80, 2, RunActorOp},      {81, 2, RunCastOp},       {90, 1, RunFlowOp},
    {91, 0, RunCastOp},       {92, 6, RunCameraOp},     {93, 1, RunCastOp},       {94, 2, RunCameraOp},
    {95, 1, RunFlowOp},       {99, 2, RunActorOp},      {101, 1, RunRecordOp},    {102, 1, RunRecordOp},
    {104, 2, RunSequenceOp},  {105, 7, RunMessageOp},   {106, 2, RunMessageOp},   {107, 5, RunActorOp},
    {112, 2, RunActorOp},     {120, 0, RunInertOp},     {121, 2, RunCastOp},      {127, 1, RunSoundOp},
    {128, 1, RunSoundOp},     {140, 0, RunFlowOp},      {143, 1, RunFlowOp},      {151, 1, RunSoundOp},
    {152, 1, RunSoundOp},     {153, 0, RunSoundOp},     {160, 1, RunHeroOp},      {161, 3, RunCastOp},
    {162, 2, RunPropOp},      {163, 2, RunPropOp},      {164, 3, RunRecordOp},    {165, 3, RunRecordOp},
    {166, 3, RunRecordOp},    {167, 4, RunMechanismOp}, {168, 2, RunMechanismOp}, {169, 1, RunHeroOp},
    {170, 1, RunHeroOp},      {217, 1, RunHeroOp},      {218, 1, RunActorOp},     {234, 2, RunCastOp},
    {235, 1, RunCastOp},      {300, 2, RunFlowOp},      {301, 4, RunSceneryOp},   {302, 2, RunCastOp},
    {303, 1, RunCastOp},      {304, 3, RunMessageOp},   {305, 0, RunMessageOp},   {306, 2, RunActorOp},
    {307, 1, RunHeroOp},      {308, 1, RunHeroOp},      {309, 2, RunActorOp},     {310, 3, RunMechanismOp},
    {311, 1, RunHeroOp},      {312, 1, RunHeroOp},      {313, 2, RunHeroOp},      {314, 2, RunMechanismOp},
    {316, 2, RunMechanismOp}, {317, 9, RunSceneryOp},   {318, 2, RunActorOp},     {319, 4, RunSceneryOp},
    {320, 4, RunActorOp},     {321, 2, RunActorOp},     {322, 1, RunMessageOp},   {323, 2, RunMechanismOp},
    {324, 2, RunActorOp},     {325, 3, RunMechanismOp}, {326, 2, RunPropOp},      {327, 1, RunAlarmOp},
    {328, 3, RunHeroOp},      {329, 1, RunPropOp},      {331, 2, RunActorOp},     {332, 2, RunActorOp},
    {333, 2, RunActorOp},     {334, 2, RunActorOp},     {335, 2, RunActorOp},     {336, 0, RunActorOp},
    {338, 1, RunMessageOp},   {339, 0, RunActorOp},     {340, 0, RunCastOp},      {341, 2, RunActorOp},
    {342, 2, RunActorOp},     {343, 2, RunRecordOp},    {344, 2, RunActorOp},     {345, 1, RunPropOp},
    {346, 2, RunPropOp},      {347, 2, RunActorOp},     {401, 4, RunSceneryOp},   {402, 5, RunSceneryOp},
    {404, 3, RunSceneryOp},   {405, 3, RunSceneryOp},   {406, 3, RunSceneryOp},   {407, 3, RunSceneryOp},
    {409, 2, RunSceneryOp},   {410, 3, RunSceneryOp},   {411, 3, RunSceneryOp},   {412, 6, RunSceneryOp},
    {413, 5, RunFlowOp},      {414, 3, RunHeroOp},      {415, 0, RunInertOp},     {500, 0, RunInertOp},
    {501, 3, RunActorOp},     {503, 3, RunSceneryOp},   {504, 0, RunInertOp},     {505, 0, RunInertOp},
    {506, 0, RunInertOp},     {507, 2, RunActorOp},     {508, 2, RunActorOp},     {509, 2, RunActorOp},
    {510, 2, RunActorOp},     {512, 3, RunHeroOp},      {514, 1, RunCastOp},      {601, 8, RunCameraOp},
    {602, 1, RunCameraOp},    {603, 2, RunCameraOp},    {604, 16, RunCameraOp},   {605, 3, RunCameraOp},
    {606, 3, RunCameraOp},    {607, 3, RunCameraOp},    {608, 2, RunCameraOp},    {666, 6, RunSceneryOp},
    {674, 2, RunActorOp},     {675, 2, RunActorOp},     {676, 2, RunActorOp},     {677, 2, RunActorOp},
    {678, 2, RunActorOp},     {679, 2, RunActorOp},     {680, 2, RunMechanismOp}, {681, 5, RunSoundOp},
    {682, 0, RunAlarmOp},     {683, 0, RunAlarmOp},     {684, 1, RunFlowOp},      {685, 1, RunSoundOp},
    {686, 1, RunSoundOp},     {688, 2, RunAlarmOp},     {689, 3, RunAlarmOp},     {700, 4, RunPropOp},
    {701, 1, RunPropOp},      {703, 2, RunActorOp},     {704, 0, RunCastOp},      {705, 0, RunCastOp},
    {706, 1, RunPropOp},      {707, 2, RunPropOp},
};
static_assert(std::size(kScriptOps) == 142, "one entry per opcode the interpreter knows");

constexpr uint32_t kSequenceRunningBit = 2;

}  // namespace

const ScriptOpEntry* FindScriptOp(int32_t opcode) {
  const auto* end = std::end(kScriptOps);
  const auto* it = std::lower_bound(std::begin(kScriptOps), end, opcode,
                                    [](const ScriptOpEntry& e, int32_t op) { return e.opcode < op; });
  return it != end && it->opcode == opcode ? it : nullptr;
}

int32_t CWorld::ExecuteScript(int32_t script, int32_t callerRecord, int32_t firstStep) {
  // A script index the level does not have runs nothing, as a negative one.
  if (script < 0 || script >= scripts.scriptCount || scripts.scripts == nullptr) return -1;
  const ScriptHeader& header = scripts.scripts[script];
  if (firstStep < 0) firstStep = 0;
  for (int32_t i = firstStep; i < header.stepCount; ++i) {
    const ScriptStep& step = header.steps[i];
    const ScriptOpEntry* entry = FindScriptOp(step.opcode);
    if (entry == nullptr) continue;
    ScriptStepRun run{*this, step, callerRecord, i};
    if (run.ArgCount() < entry->minArgs) continue;
    entry->handler(run);
    if (run.stop) return run.result;
  }
  return 0;
}

void CWorld::RunScript(int32_t script, int32_t callerRecord, int32_t step) {
  // The run log names each script that an object's event runs.
  host::RunLog("script %d", script);
  (void)ExecuteScript(script, callerRecord, step);
}

// 104: plays sequence a0 with start value a1 and suspends the script; the
// step after it runs when the sequence ends and the record's trigger still
// fires.
void RunSequenceOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  if (w.hero != nullptr && w.hero->state == +PlayerState::SCRIPT_DEAD) return;
  if (w.game != nullptr) w.game->inGameMenu |= kSequenceRunningBit;
  w.sequenceIndex = run.Arg(0);
  w.sequenceStart = run.Arg(1);
  if (w.sequencer.Start(run.Arg(0), run.Arg(1)) != 0) {
    // No such sequence: nothing plays and the script goes on.
    if (w.game != nullptr) w.game->inGameMenu &= ~kSequenceRunningBit;
    return;
  }
  w.suspendedRecord = run.caller;
  w.suspendedStep = run.index + 1;
  run.stop = true;
  run.result = 1;
}

void RunInertOp(ScriptStepRun&) {}
