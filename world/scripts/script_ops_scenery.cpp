// Script opcodes for the level's scenery: the geometry nodes (shown,
// animated, culled, faded, turned toward the camera, scaled, render modes,
// turned over frames), the fog, the collision switches, explosions and the
// hero's footprints.
#include "actors/hero/actor_player.h"
#include "render/model_node.h"
#include "render/rasterizer.h"
#include "world/scripts/script_ops.h"

namespace {

constexpr uint32_t kNodeRenderModeB = 0x2000;
constexpr uint32_t kNodeRenderModeC = 0x4000;

// SHOW_NODES: shown or hidden after a3 + 1 node updates (never for a negative a3).
void ShowNodes(CWorld& w, const ScriptStepRun& run) {
  CWorld::ScriptOps::ForEachLevelNode(w, run.Arg(0), run.Arg(1) != 0, [&](CModelNode& node) {
    node.countdown = static_cast<int16_t>(run.Arg(3));
    node.flags |= kNodeChanged;
    script_ops::SetFlag(node.flags, kNodeVisibleTarget, run.Arg(2) != 0);
  });
}

// SET_FOG: the fog's target colour and distances, faded over a8 steps; fewer
// than one step takes the colour at once.
void SetFog(CWorld& w, const ScriptStepRun& run) {
  CRasterizer* r = w.Renderer();
  if (r == nullptr) return;
  const uint32_t colour =
      static_cast<uint32_t>(run.Arg(0) * 65536 + run.Arg(1) * 256 + run.Arg(2)) & 0xFFFFFFu;
  r->fogTargetA = run.Arg(3);
  r->fogSwitchB = run.Arg(4);
  r->fogTargetB = run.Arg(5);
  r->fogSwitchC = run.Arg(6);
  r->fogTargetC = run.Arg(7);
  const int32_t steps = run.Arg(8);
  if (steps < 1) {
    // Start, target and both pixel forms at once; the range follows.
    w.SetLevelFog(colour);
  } else {
    r->fogColorTarget = static_cast<int32_t>(colour);
    r->UpdateFogRange();
  }
  r->fogSteps = steps;
  r->fogStep = 0;
}

}  // namespace

// SWITCH_COLLISION: the collision boxes at a point switched on or off, and the switch
// kept for the saved game. A new point beyond the 200 kept ones is ignored.
void CWorld::ScriptOps::SwitchCollision(CWorld& w, const ScriptStepRun& run) {
  const int32_t p[3] = {LevelToFixed(run.Arg(0)), LevelToFixed(run.Arg(1)), LevelToFixed(run.Arg(2))};
  const bool on = run.Arg(3) != 0;
  const int32_t count = w.collisionSwitchCount < 0 ? 0
                        : w.collisionSwitchCount > CWorld::kCollisionSwitchSlots
                            ? CWorld::kCollisionSwitchSlots
                            : w.collisionSwitchCount;
  int32_t at = 0;
  while (at < count && (w.collisionSwitches[at][0] != p[0] || w.collisionSwitches[at][1] != p[1] ||
                        w.collisionSwitches[at][2] != p[2]))
    ++at;
  if (at == CWorld::kCollisionSwitchSlots) return;
  if (at == count) {
    for (int i = 0; i < 3; ++i) w.collisionSwitches[at][i] = p[i];
    w.collisionSwitchCount = count + 1;
  }
  w.collisionSwitchStates[at] = on ? 1 : 0;
  if (w.collision != nullptr) w.collision->SetBoxEnabledAt(p[0], p[1], p[2], on);
}

namespace {

// EXPLODE: an explosion at record a0, or beside the hero for a negative a0.
void Explode(CWorld& w, const ScriptStepRun& run) {
  int32_t x, y;
  if (run.Arg(0) < 0) {
    if (w.Hero() == nullptr) return;
    x = w.Hero()->X() + 100 * w.RandomRange(0, 1);
    y = w.Hero()->Y();
  } else {
    const LevelRecord* record = script_ops::RecordAt(w, run.Arg(0));
    if (record == nullptr) return;
    x = record->x;
    y = record->y;
  }
  (void)w.StartExplosion(x, y, run.Arg(1), run.Arg(2), run.Arg(3));
}

}  // namespace

// TURN_NODE: a node turned to an angle over frames, with a script either way.
void CWorld::ScriptOps::TurnNode(CWorld& w, const ScriptStepRun& run) {
  const int32_t node = run.Arg(0);
  if (w.levelNodes == nullptr || node < 0 || node >= w.levelNodeCount) return;
  const int16_t values[6] = {static_cast<int16_t>(run.Arg(3) & 4095), static_cast<int16_t>(run.Arg(2)),
                             static_cast<int16_t>(run.Arg(4)),        static_cast<int16_t>(run.Arg(5)),
                             static_cast<int16_t>(run.Arg(0)),        static_cast<int16_t>(run.Arg(1))};
  w.AddNodeRotation(values);
}

void CWorld::ScriptOps::RunSceneryOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  const auto flagOn = [&](int32_t node, bool group, uint32_t mask, bool on) {
    ForEachLevelNode(w, node, group, [&](CModelNode& n) { script_ops::SetFlag(n.flags, mask, on); });
  };
  // PLAY_NODE_ANIMATION, SET_NODE_BACKFACE_CULL, the render modes and
  // PLAY_NODE_ANIMATION_DELAYED name the group mode first and count it from 1 up.
  const bool groupFirst = run.Arg(0) >= 1;
  switch (run.Op()) {
    case ScriptOp::SHOW_NODES:
      ShowNodes(w, run);
      return;
    case ScriptOp::PLAY_NODE_ANIMATION:
    case ScriptOp::PLAY_NODE_ANIMATION_DELAYED:
      ForEachLevelNode(w, run.Arg(1), groupFirst, [&](CModelNode& n) {
        n.SetAnimation(run.Arg(2), run.Arg(4), run.Arg(3),
                       run.Op() == ScriptOp::PLAY_NODE_ANIMATION_DELAYED ? run.Arg(5) : 0);
      });
      return;
    case ScriptOp::SET_NODE_BACKFACE_CULL:
      ForEachLevelNode(w, run.Arg(1), groupFirst,
                       [&](CModelNode& n) { n.SetBackfaceCull(run.Arg(2) != 0 ? 1 : 0); });
      return;
    case ScriptOp::SET_NODE_FADE:
      flagOn(run.Arg(0), run.Arg(1) != 0, kNodeFade, run.Arg(2) != 0);
      return;
    case ScriptOp::SET_NODE_FACES_CAMERA:
      flagOn(run.Arg(0), run.Arg(1) != 0, kNodeTurnToCamera, run.Arg(2) != 0);
      return;
    case ScriptOp::SET_NODE_SCALE:
      ForEachLevelNode(w, run.Arg(0), run.Arg(1) != 0, [&](CModelNode& n) {
        n.scale = static_cast<uint16_t>(run.Arg(2));
        n.flags |= kNodeChanged;
      });
      return;
    case ScriptOp::SET_NODE_FOLLOWS_CAMERA:
      flagOn(run.Arg(0), false, kNodeFollowCamera, run.Arg(1) != 0);
      return;
    case ScriptOp::SET_NODE_RENDER_MODE_B:
      flagOn(run.Arg(1), groupFirst, kNodeRenderModeB, run.Arg(2) != 0);
      return;
    case ScriptOp::SET_NODE_RENDER_MODE_C:
      flagOn(run.Arg(1), groupFirst, kNodeRenderModeC, run.Arg(2) != 0);
      return;
    case ScriptOp::TURN_NODE:
      TurnNode(w, run);
      return;
    case ScriptOp::SET_FOG:
      SetFog(w, run);
      return;
    case ScriptOp::SWITCH_COLLISION:
      SwitchCollision(w, run);
      return;
    case ScriptOp::EXPLODE:
      Explode(w, run);
      return;
    case ScriptOp::SET_FOOTPRINT_STYLE:
      w.SetFootprintStyle(run.Arg(0), run.Arg(1), run.Arg(2));
      return;
    default:
      return;
  }
}
