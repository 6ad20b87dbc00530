// A floor trap: a patch of floor with an idle model, a sprung model and an
// effect. Something thrown onto it springs it and runs its record's script;
// from then on it hurts the enemies in its zone every frame, and the hero's
// frame asks whether the trap he stands in is armed or sprung.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"
#include "world/objects/harm.h"

class CModelNode;

// Each node plays its first animation once, then holds on its second.
enum FloorTrapAnimation : int32_t { TRAP_ANIM_START = 0, TRAP_ANIM_HOLD = 1 };

enum FloorTrapState : int32_t {
  TRAP_UNSET = 0,
  TRAP_ARMED = 1,
  TRAP_IDLING = 2,  // armed, the idle animation played once
  TRAP_SPRUNG = 3,
};

// The effect node's model and scale, and its lift over the trap.
constexpr int32_t kTrapEffectModel = 57;
constexpr int32_t kTrapEffectScale = 307;
constexpr int32_t kTrapEffectLift = 20;
// A sprung trap hurts enemies whose feet lie within this of its height.
constexpr int32_t kTrapReach = 59;
constexpr Harm kTrapDamage{2};

class CFloorTrap : public CGameObject, public CFloorTrapTarget {
 public:
  explicit CFloorTrap(CObjectWorld* world = nullptr, int32_t index = 0);
  ~CFloorTrap() override;

  // Lies on the floor under the point (+5), makes its nodes and arms.
  // Always 0: a trap whose models are missing lives on without those nodes.
  int Init(int32_t px, int32_t py, int32_t pz, int32_t idleModel, int32_t sprungModel, int32_t record);
  // 0, or -1/-2 (node A cannot be made / its model does not load), -3/-4
  // (node B), -5/-6 (node C). Without model A (id below 1) nothing is made,
  // without model B only A; a node whose model does not load is dropped.
  int CreateNodes();
  // Deletes the three nodes.
  void Free();

  // Springs the trap: only with nodes B and C, and once.
  void Trigger() override;
  bool IsArmed() const override { return state != TRAP_UNSET; }
  bool IsSprung() const override { return state == TRAP_SPRUNG; }
  int32_t TrapZ() const override { return z; }
  int32_t TrapRecord() const override { return recordIndex; }

  int Update() override;
  void Render(CRasterizer* renderer) override;

  CModelNode* idle = nullptr;    // A
  CModelNode* sprung = nullptr;  // B
  CModelNode* effect = nullptr;  // C
  int32_t sprungModel = 0;
  int32_t idleModel = 0;
  int32_t index = 0;
  int32_t state = TRAP_UNSET;
  uint8_t sprungReady = 0;

 private:
  // The trap's own record, or null out of range.
  const LevelRecord* Record();
  void HurtEnemies();
};
