// The riding boss (record type 37): it waits ahead of the rider, stops him
// when he comes near, and then moves across his lane throwing bombs,
// charging across it while dropping bombs, or sweeping a beam along it. The
// rider's homing orbs hurt it, 10 health each; when it dies the rider runs
// on. Its machine switches on its animation, not on the boss state, and it
// has no use for the base's perception.
#pragma once

#include <cstdint>

#include "actors/enemies/bosses/boss.h"

class CActorBoss3Boom;
class CActorRider;
class CHomingOrb;
class CRasterizer;

// The boss's animations: its machine's states.
enum Boss3Animation : int32_t {
  BOSS3_WAITING = 0,
  BOSS3_THROWING = 2,
  BOSS3_CHARGING = 3,
  BOSS3_SWEEP_AIM = 4,
  BOSS3_SWEEP_RISE = 5,
  BOSS3_DYING = 6,
  BOSS3_SWEEP_CHARGE = 7,
  BOSS3_SWEEPING = 8,
  BOSS3_CHARGE_PREPARE = 10,
  BOSS3_SCRIPTED_FIRST = 12,
  BOSS3_SCRIPTED_SECOND = 13,
  BOSS3_SCRIPTED_WAIT = 14,
  BOSS3_SCRIPTED_IDLE = 15,
};

// The attacks it chooses among.
enum class Boss3Attack : int32_t {
  NONE = -1,
  BOMBS = 0,
  CHARGE = 1,
  SWEEP = 2,
};

constexpr int32_t kBoss3BombSlots = 5;
// The rider is stopped when he comes this near (y).
constexpr int32_t kBoss3WaitDistance = 800;
// The health an orb takes.
constexpr int32_t kBoss3OrbDamage = 10;

class CActorBoss3 : public CActorBoss {
 public:
  explicit CActorBoss3(CObjectWorld* owner = nullptr);
  // The bombs still flying go with it.
  ~CActorBoss3() override;

  // Slot 38: its extra model and its textures: 0, or the negative status of
  // attaching the model.
  int Init() override;
  // Slot 8.
  int Update() override;
  // Slot 5: nothing once it has left play.
  void Render(CRasterizer* renderer) override;
  // Slot 35: health minus amount while any is left: 1 when it dropped.
  int ReduceHealth(int32_t amount) override;
  // Health run out outside its machine: the dying animation.
  void StartDying() override;

  // Picks the next attack (never the last one again) and starts it.
  void ChooseAttack();
  // Frees the bomb and empties its slot.
  void RemoveBomb(CActorBoss3Boom* bomb);
  void RenderBeam(CRasterizer* renderer);

  // Live bombs.
  int32_t BombCount() const;

  // Its work values.
  int32_t& sweepStartX = work[0];  // the rider's x when the sweep was aimed
  int32_t& repeatCount = work[1];  // throws or sweeps of the current attack
  int32_t& bossTimer = work[2];    // frames of the current animation

  CActorBoss3Boom* bombs[kBoss3BombSlots] = {};
  int32_t sweepDir = 0;  // 1 toward larger x
  int32_t speedX = 0;    // level units a frame
  int32_t bombThrown = 0;
  int32_t sweepPoint[3] = {};  // the beam's far end; only x changes
  int32_t sweepOn = 0;
  Boss3Attack lastChoice = Boss3Attack::NONE;

 private:
  // A bomb in the first empty slot: thrown at the rider, or dropped into
  // his path. None when every slot is taken or its model cannot be made.
  void LaunchBomb(const CActorRider& rider, bool dropped);
  void StepWaiting(CActorRider& rider);
  // False on the frame a throw starts again (no orb hits it then).
  bool StepThrowing(const CActorRider& rider);
  void StepCharging(const CActorRider& rider);
  void StepSweeping(CActorRider& rider);
  // The first orb that reached it this frame costs it health.
  void TakeOrbHits();
  int32_t Frame() const;
};
