// The level script interpreter's opcode table and what its handlers share.
// Each group of opcodes has one handler (world/scripts/script_ops_<group>.cpp); the
// table maps every opcode the world's scripts use to its group's handler and
// the number of arguments the opcode reads.
#pragma once

#include <cstdint>

#include "actors/enemies/enemy.h"
#include "world/objects/prop.h"
#include "world/objects/script_opcodes.h"
#include "world/scripts/level_script.h"
#include "world/world.h"

// One step as its handler sees it.
struct ScriptStepRun {
  CWorld& world;
  const ScriptStep& step;
  int32_t caller;  // the record the script runs for, -1 none
  int32_t index;   // the step's index in its script
  // A handler that ends the script sets stop and the result RunScript gives.
  bool stop = false;
  int32_t result = 0;

  ScriptOp Op() const { return static_cast<ScriptOp>(step.opcode); }
  int32_t ArgCount() const { return step.args != nullptr ? step.argCount : 0; }
  // An argument the step does not have reads as -1 (names nothing).
  int32_t Arg(int32_t i) const { return i >= 0 && i < ArgCount() ? step.args[i] : -1; }
};

using ScriptOpHandler = void (*)(ScriptStepRun& run);

struct ScriptOpEntry {
  ScriptOp opcode;
  int16_t minArgs;  // a step with fewer arguments does nothing
  ScriptOpHandler handler;
};

// The handlers, one per group. Those of the groups that change the level's
// own state are the world's part CWorld::ScriptOps (below); these three ask
// the level only through its public calls.
void RunRecordOp(ScriptStepRun& run);
void RunMechanismOp(ScriptStepRun& run);
// Opcodes the levels use that change nothing here.
void RunInertOp(ScriptStepRun& run);

// RETEXTURE_ACTOR's change of an object: the appearance row's texture (row > 0)
// on its parts' slots of textures 2, 10 and 11.
void RetextureObject(CGameObject& object, int32_t row);
// RETEXTURE_ACTOR's change of an actor: the texture as above, the scale in percent
// (> 0) and, with it, the scale it grows toward in percent (> 0).
void RetextureActor(CActor& actor, int32_t row, int32_t scalePercent, int32_t targetPercent);

// The table entry of an opcode, or null for one the interpreter does not know.
const ScriptOpEntry* FindScriptOp(int32_t opcode);

namespace script_ops {

// Record r of the level, or null outside the records.
LevelRecord* RecordAt(CWorld& world, int32_t r);
// Enabled: flag bit 0 clear.
bool RecordEnabled(const LevelRecord& record);
// Clears bit 0; a counted trigger reloads its counter from parameter 0.
void EnableRecord(LevelRecord& record);

// Actor r: the actors of the actor list whose recordIndex is r, in list
// order; with first set only the first of them. A negative r names none.
template <class F>
void ForEachActor(CWorld& world, int32_t r, bool first, F&& f) {
  if (r < 0) return;
  const int32_t count = world.ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    CEnemy* actor = world.EnemyAt(i);
    if (actor == nullptr || actor->RecordIndex() != r) continue;
    f(*actor);
    if (first) return;
  }
}
inline CEnemy* FirstActor(CWorld& world, int32_t r) {
  CEnemy* found = nullptr;
  ForEachActor(world, r, true, [&](CEnemy& actor) { found = &actor; });
  return found;
}
// Prop r likewise, in the prop list.
template <class F>
void ForEachProp(CWorld& world, int32_t r, bool first, F&& f) {
  if (r < 0) return;
  const int32_t count = world.ObjectCount(LIST_PROPS);
  for (int32_t i = 0; i < count; ++i) {
    CGameObject* object = world.ObjectAt(LIST_PROPS, i);
    if (object == nullptr || object->RecordIndex() != r) continue;
    f(*static_cast<CProp*>(object));
    if (first) return;
  }
}

// The script sound table's id of an index, -1 (none) outside the table.
int32_t ScriptSoundId(int32_t index);

// A flag bit set when on, else cleared.
inline void SetFlag(uint32_t& flags, uint32_t mask, bool on) {
  flags = on ? (flags | mask) : (flags & ~mask);
}

}  // namespace script_ops

// The level script's handlers of the groups that change the level's own
// state, and their steps on it: a part of the world, which reaches its state
// as its methods do.
struct CWorld::ScriptOps {
  static void RunActorOp(ScriptStepRun& run);
  static void RunPropOp(ScriptStepRun& run);
  static void RunPlacementOp(ScriptStepRun& run);
  static void RunSequenceOp(ScriptStepRun& run);
  static void RunMessageOp(ScriptStepRun& run);
  static void RunFlowOp(ScriptStepRun& run);
  static void RunCameraOp(ScriptStepRun& run);
  static void RunSoundOp(ScriptStepRun& run);
  static void RunAlarmOp(ScriptStepRun& run);
  static void RunHeroOp(ScriptStepRun& run);
  static void RunCastOp(ScriptStepRun& run);
  static void RunSceneryOp(ScriptStepRun& run);

  // A geometry node's group: the mesh tag the level set-up gave it (the node
  // alone while the set-up has not tagged it).
  static int32_t LevelNodeGroup(const CWorld& world, int32_t i) {
    return world.levelNodeTags != nullptr ? world.levelNodeTags[i] : -1 - i;
  }
  // Geometry node `index` alone, or with group set every node of its group,
  // walked from the last node to the first. A node the level does not have
  // names none.
  template <class F>
  static void ForEachLevelNode(CWorld& world, int32_t index, bool group, F&& f) {
    if (world.levelNodes == nullptr || index < 0 || index >= world.levelNodeCount) return;
    if (!group) {
      if (world.levelNodes[index] != nullptr) f(*world.levelNodes[index]);
      return;
    }
    const int32_t wanted = LevelNodeGroup(world, index);
    for (int32_t i = world.levelNodeCount - 1; i >= 0; --i) {
      if (world.levelNodes[i] != nullptr && LevelNodeGroup(world, i) == wanted) f(*world.levelNodes[i]);
    }
  }

  // The groups' own steps (script_ops_<group>.cpp).
  static void StartFovRamp(CWorld& w, const ScriptStepRun& run);
  static void PlaceHero(CWorld& w, CActorPlayer& hero, const ScriptStepRun& run);
  static void ScriptedDeath(CWorld& w, CActorPlayer& hero, int32_t text);
  static void RequestExit(CWorld& w, int32_t chapter, int32_t level, uint8_t kind);
  static void MoveTimeline(CWorld& w, int32_t r);
  static void AddObjective(CWorld& w, const ScriptStepRun& run);
  static void RemoveObjective(CWorld& w, int32_t position, int32_t id);
  static void SwitchCollision(CWorld& w, const ScriptStepRun& run);
  static void TurnNode(CWorld& w, const ScriptStepRun& run);
};
