// What the prop kinds, the chests, levers and platforms and the world device
// ask of the hero and of the character under control, beyond what every prop
// asks (CHeroTarget): the use offer, the pole he holds, his movement and
// arena limits, his place on a rolling beam and his walk to a device.
#pragma once

#include <cstdint>

class CGameObject;

// Which arena limit: the first span's low and high, the second span's.
constexpr int32_t kArenaFirstLow = 0;
constexpr int32_t kArenaFirstHigh = 1;
constexpr int32_t kArenaSecondLow = 2;
constexpr int32_t kArenaSecondHigh = 3;

class CPropHeroLink {
 public:
  virtual ~CPropHeroLink() = default;

  // --- the controlled character ---
  // It may use the prop now (its canUse set, the prop its usableProp).
  virtual void OfferUse(CGameObject* prop) = 0;
  // It may no longer: canUse is cleared when the prop is still its usableProp.
  virtual void WithdrawUse(CGameObject* prop) = 0;

  // --- the hero ---
  // His canUse is cleared.
  virtual void ClearUse() = 0;
  // The prop whose pole he holds, or null.
  virtual CGameObject* AttachedProp() = 0;
  // Movement limits: the x and y limit (-655,360,000 none) and the side byte
  // (1 upper bound, 0 lower bound).
  virtual void SetMoveLimits(int32_t xLimit, int32_t yLimit, uint8_t side) = 0;
  // The arena's limits along the gate axis: a first and a second span, each
  // low and high (kArenaFirstLow .. kArenaSecondHigh): one limit read, and a
  // span set by its low limit's index (kArenaFirstLow or kArenaSecondLow).
  virtual int32_t ArenaLimit(int32_t which) = 0;
  virtual void SetArenaSpan(int32_t lowLimit, int32_t low, int32_t high) = 0;
  // The gates that hold the arena: one counted up as it shuts him in, down as
  // it has sent its last enemy.
  virtual void CountGateUp() = 0;
  virtual void CountGateDown() = 0;
  virtual int32_t GateCount() = 0;
  // The arena's current enemy (its actor-list slot, -1 none).
  virtual int32_t ArenaEnemy() = 0;
  virtual void SetArenaEnemy(int32_t actorIndex) = 0;
  // The rolling beam he stands on, or null.
  virtual CGameObject* BeamObject() = 0;
  virtual void SetBeamObject(CGameObject* beam) = 0;
  // His velocity (16.16, three s32), read and written.
  virtual void Velocity(int32_t* out) = 0;
  virtual void SetVelocity(const int32_t* v) = 0;
  // His physics position (16.16), set outright.
  virtual void SetPhysicsPosition(const int32_t* p) = 0;
  virtual int32_t CurrentAnimation() = 0;
  virtual void SetFallStart(int32_t z16) = 0;
  // Both his heading words.
  virtual void SetHeading(int32_t heading) = 0;
  // His speed value (16.16, 1.0 normal).
  virtual int32_t SpeedValue() = 0;
};

// The gameplay camera's words that the rising flood moves (z parts only).
struct CameraRiseLink {
  uint8_t* fixedSide = nullptr;
  int32_t* offsetGoalZ = nullptr;
  int32_t* offsetZ = nullptr;
  int32_t* offsetSpeed = nullptr;
  uint8_t* offsetOnTarget = nullptr;
};
