// What the rider and his orbs ask of the running level: the camera's roll,
// the keys, his slash's target, the bosses' states and the homing orbs.
#pragma once

#include <cstdint>

class CGameObject;

class CRiderWorld {
 public:
  virtual ~CRiderWorld() = default;
  // The gameplay camera's roll (0 without a camera), and setting it.
  virtual int32_t CameraRoll() = 0;
  virtual void SetCameraRoll(int32_t roll) = 0;
  // The frame's held and newly pressed key masks.
  virtual void FrameKeys(uint32_t* held, uint32_t* pressed) = 0;
  // The foe the rider's slash strikes (null for none), and clearing it (the
  // foes set it: CEnemyWorld).
  virtual CGameObject* RiderTarget() = 0;
  virtual void ClearRiderTarget() = 0;
  // A boss of the actor list takes a requested state.
  virtual void RequestBossState(CGameObject* actor, int32_t state) = 0;
  // Whether a homing orb may choose the actor at this index of the actor
  // list (no orb chose it yet, and it is not the riding foe in its phase 2),
  // and marking it chosen.
  virtual bool OrbMayChoose(int32_t index) = 0;
  virtual void MarkOrbChosen(int32_t index) = 0;
  // A homing orb starts its flight toward the target (null: none).
  virtual void LaunchHomingOrb(CGameObject* orb, CGameObject* target) = 0;
  // The run log's line for a change of the rider's animation (level units).
  virtual void LogRider(int32_t animation, int32_t x, int32_t y, int32_t z) = 0;
};
