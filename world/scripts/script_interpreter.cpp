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

// The handlers of the world's part, by the names the table gives them.
constexpr ScriptOpHandler RunActorOp = &CWorld::ScriptOps::RunActorOp;
constexpr ScriptOpHandler RunPropOp = &CWorld::ScriptOps::RunPropOp;
constexpr ScriptOpHandler RunPlacementOp = &CWorld::ScriptOps::RunPlacementOp;
constexpr ScriptOpHandler RunSequenceOp = &CWorld::ScriptOps::RunSequenceOp;
constexpr ScriptOpHandler RunMessageOp = &CWorld::ScriptOps::RunMessageOp;
constexpr ScriptOpHandler RunFlowOp = &CWorld::ScriptOps::RunFlowOp;
constexpr ScriptOpHandler RunCameraOp = &CWorld::ScriptOps::RunCameraOp;
constexpr ScriptOpHandler RunSoundOp = &CWorld::ScriptOps::RunSoundOp;
constexpr ScriptOpHandler RunAlarmOp = &CWorld::ScriptOps::RunAlarmOp;
constexpr ScriptOpHandler RunHeroOp = &CWorld::ScriptOps::RunHeroOp;
constexpr ScriptOpHandler RunCastOp = &CWorld::ScriptOps::RunCastOp;
constexpr ScriptOpHandler RunSceneryOp = &CWorld::ScriptOps::RunSceneryOp;

// Sorted by opcode.
constexpr ScriptOpEntry kScriptOps[] = {
    {ScriptOp::PLACE_AT, 4, RunPlacementOp},
    {ScriptOp::SET_ACTOR_AWAKE, 2, RunActorOp},
    {ScriptOp::ENABLE_INPUT, 2, RunCastOp},
    {ScriptOp::START_TIMELINE, 1, RunFlowOp},
    {ScriptOp::SWITCH_CHARACTER, 0, RunCastOp},
    {ScriptOp::SET_CAMERA_OFFSET, 6, RunCameraOp},
    {ScriptOp::TURN_PATH, 1, RunCastOp},
    {ScriptOp::SET_CAMERA_HOLD, 2, RunCameraOp},
    {ScriptOp::MOVE_TIMELINE, 1, RunFlowOp},
    {ScriptOp::SET_ACTOR_SCRIPT, 2, RunActorOp},
    {ScriptOp::DISABLE_RECORD, 1, RunRecordOp},
    {ScriptOp::ENABLE_RECORD, 1, RunRecordOp},
    {ScriptOp::PLAY_SEQUENCE, 2, RunSequenceOp},
    {ScriptOp::ADD_OBJECTIVE, 7, RunMessageOp},
    {ScriptOp::REMOVE_OBJECTIVE, 2, RunMessageOp},
    {ScriptOp::PLACE_ACTOR, 5, RunActorOp},
    {ScriptOp::AI_ZONE_COMMAND, 2, RunActorOp},
    {ScriptOp::CLEAR_NO_KEYS, 0, RunInertOp},
    {ScriptOp::TURN_HERO, 2, RunCastOp},
    {ScriptOp::PLAY_SCRIPT_SOUND, 1, RunSoundOp},
    {ScriptOp::STOP_SCRIPT_SOUND, 1, RunSoundOp},
    {ScriptOp::SAVE_CHECKPOINT, 0, RunFlowOp},
    {ScriptOp::SET_CAMERA_WORD, 1, RunFlowOp},
    {ScriptOp::PLAY_SOUND, 1, RunSoundOp},
    {ScriptOp::STOP_SOUND, 1, RunSoundOp},
    {ScriptOp::STOP_ALL_SOUNDS, 0, RunSoundOp},
    {ScriptOp::SET_HERO_ANIMATION_SPEED, 1, RunHeroOp},
    {ScriptOp::PLACE_HERO, 3, RunCastOp},
    {ScriptOp::SHOW_PROP, 2, RunPropOp},
    {ScriptOp::SWITCH_PROP_FLAG, 2, RunPropOp},
    {ScriptOp::ENABLE_IF_BOTH, 3, RunRecordOp},
    {ScriptOp::ENABLE_IF_EITHER, 3, RunRecordOp},
    {ScriptOp::ENABLE_ONE_OF, 3, RunRecordOp},
    {ScriptOp::RAMP_BLADE_SWING, 4, RunMechanismOp},
    {ScriptOp::SWITCH_BLADE_ACTIVE, 2, RunMechanismOp},
    {ScriptOp::SET_HERO_HEADING, 1, RunHeroOp},
    {ScriptOp::SET_HERO_FACING, 1, RunHeroOp},
    {ScriptOp::ALLOW_TURN_AROUND, 1, RunHeroOp},
    {ScriptOp::HUNT_HERO, 1, RunActorOp},
    {ScriptOp::HURT_HERO_AS_BLOW, 2, RunCastOp},
    {ScriptOp::SET_HERO_APPEARANCE, 1, RunCastOp},
    {ScriptOp::NEXT_LEVEL, 2, RunFlowOp},
    {ScriptOp::SWITCH_COLLISION, 4, RunSceneryOp},
    {ScriptOp::CHANGE_HEALTH, 2, RunCastOp},
    {ScriptOp::SET_HERO_HEALTH, 1, RunCastOp},
    {ScriptOp::SHOW_MESSAGE, 3, RunMessageOp},
    {ScriptOp::CLOSE_MESSAGE, 0, RunMessageOp},
    {ScriptOp::MARK_ACTOR, 2, RunActorOp},
    {ScriptOp::SET_HERO_SLOWED, 1, RunHeroOp},
    {ScriptOp::SET_IN_FLOOR_TRAP, 1, RunHeroOp},
    {ScriptOp::SWITCH_ACTOR_SELECT_101, 2, RunActorOp},
    {ScriptOp::SET_TRIGGER_PUSH, 3, RunMechanismOp},
    {ScriptOp::SET_NO_STANDING_JUMP, 1, RunHeroOp},
    {ScriptOp::SET_JUMP_LIMIT, 1, RunHeroOp},
    {ScriptOp::SET_HERO_ITEM, 2, RunHeroOp},
    {ScriptOp::ATTACH_NODE_TO_BLOCKS, 2, RunMechanismOp},
    {ScriptOp::SET_BLOCK_HOLD, 2, RunMechanismOp},
    {ScriptOp::SET_FOG, 9, RunSceneryOp},
    {ScriptOp::KILL_ACTOR, 2, RunActorOp},
    {ScriptOp::EXPLODE, 4, RunSceneryOp},
    {ScriptOp::RETEXTURE_ACTOR, 4, RunActorOp},
    {ScriptOp::SET_ACTOR_BRAIN, 2, RunActorOp},
    {ScriptOp::SET_INTERACTION_BYTE, 1, RunMessageOp},
    {ScriptOp::SET_BLOCK_PATH, 2, RunMechanismOp},
    {ScriptOp::SWITCH_ACTOR_DEATH_EVENT, 2, RunActorOp},
    {ScriptOp::SET_BLOCK_PATH_AND_HOLD, 3, RunMechanismOp},
    {ScriptOp::SET_PROP_HEADING, 2, RunPropOp},
    {ScriptOp::SET_NO_TARGETING, 1, RunAlarmOp},
    {ScriptOp::CHANGE_HERO_ITEM, 3, RunHeroOp},
    {ScriptOp::RETURN_PROP_AS_NEW, 1, RunPropOp},
    {ScriptOp::SET_ACTOR_LOW_HEALTH, 2, RunActorOp},
    {ScriptOp::SWITCH_ACTOR_HIT_IMMUNE, 2, RunActorOp},
    {ScriptOp::SWITCH_ACTOR_DOZING, 2, RunActorOp},
    {ScriptOp::SWITCH_ACTOR_NO_DAZING, 2, RunActorOp},
    {ScriptOp::SET_ACTOR_FULL_HEALTH, 2, RunActorOp},
    {ScriptOp::WAKE_MARKED_ACTOR, 0, RunActorOp},
    {ScriptOp::SET_TUTORIAL_SEEN, 1, RunMessageOp},
    {ScriptOp::ACTOR_NO_EFFECT, 0, RunActorOp},
    {ScriptOp::HERO_STAND, 0, RunCastOp},
    {ScriptOp::START_FINISHER, 2, RunActorOp},
    {ScriptOp::SWITCH_ACTOR_OPPONENT, 2, RunActorOp},
    {ScriptOp::CLEAR_RECORD_FLAG, 2, RunRecordOp},
    {ScriptOp::SET_ACTOR_HEALTH, 2, RunActorOp},
    {ScriptOp::RETURN_PROP_UNBROKEN, 1, RunPropOp},
    {ScriptOp::SET_PROP_SCRIPT, 2, RunPropOp},
    {ScriptOp::SWITCH_ACTOR_BLAST_IMMUNE, 2, RunActorOp},
    {ScriptOp::SHOW_NODES, 4, RunSceneryOp},
    {ScriptOp::PLAY_NODE_ANIMATION, 5, RunSceneryOp},
    {ScriptOp::SET_NODE_BACKFACE_CULL, 3, RunSceneryOp},
    {ScriptOp::SET_NODE_FADE, 3, RunSceneryOp},
    {ScriptOp::SET_NODE_FACES_CAMERA, 3, RunSceneryOp},
    {ScriptOp::SET_NODE_SCALE, 3, RunSceneryOp},
    {ScriptOp::SET_NODE_FOLLOWS_CAMERA, 2, RunSceneryOp},
    {ScriptOp::SET_NODE_RENDER_MODE_B, 3, RunSceneryOp},
    {ScriptOp::SET_NODE_RENDER_MODE_C, 3, RunSceneryOp},
    {ScriptOp::PLAY_NODE_ANIMATION_DELAYED, 6, RunSceneryOp},
    {ScriptOp::VIDEO_THEN_LEVEL, 5, RunFlowOp},
    {ScriptOp::SET_HERO_LIGHT, 3, RunHeroOp},
    {ScriptOp::TEST_HERO_ANIMATION, 0, RunInertOp},
    {ScriptOp::RAMP_OBJECT_A, 0, RunInertOp},
    {ScriptOp::ATTACH_SLOT_SCRIPT, 3, RunActorOp},
    {ScriptOp::SET_FOOTPRINT_STYLE, 3, RunSceneryOp},
    {ScriptOp::RAMP_OBJECT_B, 0, RunInertOp},
    {ScriptOp::RAMP_OBJECT_C, 0, RunInertOp},
    {ScriptOp::RAMP_OBJECT_D, 0, RunInertOp},
    {ScriptOp::MOVE_ACTOR_HOME, 2, RunActorOp},
    {ScriptOp::PLAY_ACTOR_ANIMATION, 2, RunActorOp},
    {ScriptOp::SET_ACTOR_HEADING, 2, RunActorOp},
    {ScriptOp::SHOW_ACTOR_WEAPON, 2, RunActorOp},
    {ScriptOp::SET_CHARACTER_TINT, 3, RunHeroOp},
    {ScriptOp::SCRIPTED_DEATH, 1, RunCastOp},
    {ScriptOp::SET_CAMERA_FRAMING, 8, RunCameraOp},
    {ScriptOp::SET_CAMERA_MODE, 1, RunCameraOp},
    {ScriptOp::SET_SECTOR_CENTRE, 2, RunCameraOp},
    {ScriptOp::SET_SECTOR_ANGLES, 16, RunCameraOp},
    {ScriptOp::SET_SECTOR_HEIGHTS, 3, RunCameraOp},
    {ScriptOp::RAMP_FIELD_OF_VIEW, 3, RunCameraOp},
    {ScriptOp::SET_FINISHER_FOCUS, 3, RunCameraOp},
    {ScriptOp::SHAKE_CAMERA, 2, RunCameraOp},
    {ScriptOp::TURN_NODE, 6, RunSceneryOp},
    {ScriptOp::SET_ALWAYS_ALERT, 2, RunActorOp},
    {ScriptOp::SET_EMITS_STIMULI, 2, RunActorOp},
    {ScriptOp::SET_SIGHT_EVENT, 2, RunActorOp},
    {ScriptOp::SET_WATCH_ZONE, 2, RunActorOp},
    {ScriptOp::SET_STAYS_SUSPICIOUS, 2, RunActorOp},
    {ScriptOp::SET_SIGHT_MODE, 2, RunActorOp},
    {ScriptOp::SET_ROPE_PUSH, 2, RunMechanismOp},
    {ScriptOp::SET_LEVEL_SOUNDS, 5, RunSoundOp},
    {ScriptOp::CALM_ALARM, 0, RunAlarmOp},
    {ScriptOp::RAISE_ALARM, 0, RunAlarmOp},
    {ScriptOp::SAVE_CHECKPOINT_AT, 1, RunFlowOp},
    {ScriptOp::PLAY_SOUND_AGAIN, 1, RunSoundOp},
    {ScriptOp::STOP_SOUND_AGAIN, 1, RunSoundOp},
    {ScriptOp::SET_TIME_SCALE, 2, RunAlarmOp},
    {ScriptOp::SET_ALARM_SCRIPT, 3, RunAlarmOp},
    {ScriptOp::SET_PROP_SCRIPT_POINT, 4, RunPropOp},
    {ScriptOp::WALK_PROP_PATH, 1, RunPropOp},
    {ScriptOp::SWITCH_ACTOR_ACTIVE, 2, RunActorOp},
    {ScriptOp::CARRIED_BY_LADY, 0, RunCastOp},
    {ScriptOp::LADY_TAKE_OFF, 0, RunCastOp},
    {ScriptOp::START_ROTATING_BEAM, 1, RunPropOp},
    {ScriptOp::SET_PLATFORM_MOVING, 2, RunPropOp},
};
// Adding or removing an entry without changing this count stops the build.
static_assert(std::size(kScriptOps) == 142, "one entry per opcode the interpreter knows");
// FindScriptOp's lower_bound needs ascending opcodes. Equal neighbours would still pass, and the
// lookup would then find the first of them.
static_assert(std::is_sorted(std::begin(kScriptOps), std::end(kScriptOps),
                             [](const ScriptOpEntry& a, const ScriptOpEntry& b) {
                               // Unary + turns the ScriptOp into its integer value for the
                               // comparison.
                               return +a.opcode < +b.opcode;
                             }),
              "the lookup halves the table");

// A bit of the game's menu flags that RunSequenceOp raises while a sequence plays and lowers again
// when the start fails.
constexpr uint32_t kSequenceRunningBit = 2;

}  // namespace

// A binary search over the 142 entries that takes about eight comparisons. An opcode not in the
// table gives null.
const ScriptOpEntry* FindScriptOp(int32_t opcode) {
  const auto* end = std::end(kScriptOps);
  const auto* it = std::lower_bound(std::begin(kScriptOps), end, opcode,
                                    [](const ScriptOpEntry& e, int32_t op) { return +e.opcode < op; });
  // lower_bound yields the first entry not below opcode, so an opcode that falls between two
  // listed ones lands on the higher entry and fails this equality test.
  return it != end && +it->opcode == opcode ? it : nullptr;
}

// Returns -1 for a script the level lacks, 0 when the steps run out, or the result of a handler
// that stops the script (1 for a started sequence). A firstStep past the last step runs nothing
// and returns 0.
int32_t CWorld::ExecuteScript(int32_t script, int32_t callerRecord, int32_t firstStep) {
  // A script index the level does not have runs nothing, as a negative one.
  if (script < 0 || script >= scripts.scriptCount || scripts.scripts == nullptr) return -1;
  const ScriptHeader& header = scripts.scripts[script];
  // A negative firstStep starts from the first step.
  if (firstStep < 0) firstStep = 0;
  for (int32_t i = firstStep; i < header.stepCount; ++i) {
    const ScriptStep& step = header.steps[i];
    const ScriptOpEntry* entry = FindScriptOp(step.opcode);
    // Opcodes missing from the table are skipped without any effect.
    if (entry == nullptr) continue;
    // The step's own index goes into the run, so a handler can record where to resume.
    ScriptStepRun run{*this, step, callerRecord, i};
    // Steps with fewer arguments than the table's minimum are skipped rather than run short: a
    // SET_FOG step with 8 arguments does nothing.
    if (run.ArgCount() < entry->minArgs) continue;
    entry->handler(run);
    // A handler that sets stop ends the walk at once, and later steps wait for a resume from
    // suspendedStep.
    if (run.stop) return run.result;
  }
  return 0;
}

// The result is dropped, so callers here cannot tell a finished script from a suspended one.
void CWorld::RunScript(int32_t script, int32_t callerRecord, int32_t step) {
  // The run log names each script that an object's event runs (the trigger
  // scan's own scripts go unnamed: some run every frame).
  if (script >= 0 && script < scripts.scriptCount) host::RunLog("script %d %d", script, callerRecord);
  (void)ExecuteScript(script, callerRecord, step);
}

// PLAY_SEQUENCE: plays sequence a0 with start value a1 and suspends the script; the
// step after it runs when the sequence ends and the record's trigger still
// fires.
void CWorld::ScriptOps::RunSequenceOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  // While the hero is in the scripted-death state the step does nothing, and the script goes on to
  // its next step.
  if (w.hero != nullptr && w.hero->State() == +PlayerState::SCRIPT_DEAD) return;
  // The running flag is raised before Start and lowered below if Start fails.
  if (w.game != nullptr) w.game->RaiseMenuFlags(kSequenceRunningBit);
  // The index and the start value are stored even when Start then fails.
  w.sequenceIndex = run.Arg(0);
  w.sequenceStart = run.Arg(1);
  if (w.sequencer.Start(run.Arg(0), run.Arg(1)) != 0) {
    // No such sequence: nothing plays and the script goes on.
    if (w.game != nullptr) w.game->LowerMenuFlags(kSequenceRunningBit);
    return;
  }
  // The resume point is the caller's record and the step after this one: a PLAY_SEQUENCE at step 4
  // resumes the script at step 5.
  w.suspendedRecord = run.caller;
  w.suspendedStep = run.index + 1;
  run.stop = true;
  // ExecuteScript hands this 1 to its caller to mark the suspension.
  run.result = 1;
}

// Opcodes listed with this handler run nothing and never stop the script.
void RunInertOp(ScriptStepRun&) {}
