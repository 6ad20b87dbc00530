// The humanoid enemy's own script: the steps the patrol brain hands over set
// how it moves, its flags, what it notices and where it stands, jump to
// another script, run level scripts and take it out of play.
#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_patrol.h"
#include "world/objects/level_record.h"
#include "world/objects/script_header.h"
#include "world/objects/script_opcodes.h"

namespace {

// A script the patrol brain runs step by step; others run at once.
constexpr int16_t kStepByStepScript = 2;

}  // namespace

int CActorHuman::AttachScript(int32_t scriptId) {
  if (scriptId < 1 || world == nullptr) return 0;
  ScriptHeader* header = world->GetScript(0, 0, scriptId);
  // A script the level does not have changes nothing.
  if (header == nullptr) return 0;
  if (header->kind == kStepByStepScript) {
    script = header;
    SetBrain(AI_BRAIN_PATROL);
    // The patrol steps through it from its first step.
    if (auto* patrol = dynamic_cast<CAIBrain1*>(brain)) patrol->StartScript();
    return 0;
  }
  for (int32_t i = 0; i < header->stepCount; ++i) (void)RunScriptCommand(header, i);
  return 0;
}

int CActorHuman::RunScriptCommand(const ScriptHeader* header, int32_t step) {
  if (header == nullptr || header->steps == nullptr || step < 0 || step >= header->stepCount) return 0;
  const ScriptStep& s = header->steps[step];
  const int32_t a0 = StepArg(s, 0), a1 = StepArg(s, 1), a2 = StepArg(s, 2);
  switch (s.opcode) {
    case +ScriptOp::ACTOR_GO_TO_SCRIPT:
      if (a0 >= 0 && world != nullptr) {
        // The runner steps on after every command: the new script goes on
        // from its step 1. A script the level does not have changes nothing.
        if (const ScriptHeader* next = world->GetScript(0, 0, a0)) {
          script = next;
          scriptStep = 0;
        }
      }
      return 1;
    case +ScriptOp::ACTOR_RUN:
      runFlag = a0;
      if (a0 == 0) {
        CmdWalk();
      } else {
        CmdRun();
      }
      return 1;
    case +ScriptOp::ACTOR_WALK:
      runFlag = 0;
      return 1;
    case +ScriptOp::ACTOR_SNAP_TO_FLOOR:
      KeepOnGround(a0 == 1);
      return 1;
    case +ScriptOp::ACTOR_DRIFT:
      drift[0] = a0;
      drift[1] = a1;
      drift[2] = a2;
      return 1;
    case +ScriptOp::ACTOR_MOVE_BY:
      x += a0;
      y += a1;
      z += a2;
      return 1;
    case +ScriptOp::ACTOR_RESERVE_NODE:
      (void)ReserveNode(a0);
      return 1;
    case +ScriptOp::ACTOR_STAND_AT_NODE: {
      (void)ReserveNode(a0);
      int32_t count = 0;
      const LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
      if (records != nullptr && a0 >= 0 && a0 < count) {
        x = records[a0].x;
        y = records[a0].y;
        z = records[a0].z;
      }
      return 1;
    }
    case +ScriptOp::ACTOR_BRAIN_COMMAND_A:
      if (brain != nullptr) brain->ScriptCommandA();
      return 1;
    case +ScriptOp::ACTOR_BRAIN_COMMAND_B:
      if (brain != nullptr) brain->ScriptCommandB();
      return 1;
    case +ScriptOp::ACTOR_HOLD_FACING:
      holdFacing = a0;
      scriptAnimArg = s.argCount >= 2 ? a1 : -1;
      return 1;
    case +ScriptOp::ACTOR_RESET_ANIMATION:
      if (a0 == 1) SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
      return 1;
    case +ScriptOp::ACTOR_REMOVE:
      if (a0 == 1) {
        SetAIState(AIState::REMOVED);
      } else {
        Despawn(0);
      }
      return 1;
    case +ScriptOp::ACTOR_RUN_LEVEL_SCRIPT:
      if (world != nullptr) world->RunScript(a0, -1, 0);
      return 1;
    case +ScriptOp::ACTOR_IMMUNE:
      flags &= ~(kObjectImmune | kObjectDrawOption);
      if (a0 == 1) flags |= kObjectImmune;
      return 1;
    case +ScriptOp::ACTOR_IMMUNE_DRAWN:
      flags &= ~(kObjectImmune | kObjectDrawOption);
      if (a0 == 1) flags |= kObjectImmune | kObjectDrawOption;
      return 1;
    case +ScriptOp::ACTOR_ALWAYS_ALERT:
      alwaysAlert = static_cast<uint8_t>(a0);
      return 1;
    case +ScriptOp::ACTOR_EMITS_STIMULI:
      emitsStimuli = static_cast<uint8_t>(a0);
      return 1;
    case +ScriptOp::ACTOR_ZONE: {
      int32_t count = 0;
      const LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
      // A record past the level's is no zone.
      zone = records != nullptr && a0 >= 0 && a0 < count ? &records[a0] : nullptr;
      return 1;
    }
    case +ScriptOp::ACTOR_SIGHT_EVENT:
      sightEvent = a0;
      return 1;
    default:
      return 0;
  }
}
