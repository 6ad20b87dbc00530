// The treasure chest, the moving platform, the rolling beam the hero walks
// on, three periodic traps (a gate on a timer, rising spikes, a piston), a
// prop that plays its animation when triggered, a one-use device and the
// lever.
#pragma once

#include <cstdint>

#include "world/objects/prop_kinds.h"

class CPropChest : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Render(CRasterizer* renderer) override;
  // The hero opens it.
  void Open();
};

class CPropMovingPlatform : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  // Parameter 0 has no effect; parameter 1 of 0 leaves it standing.
  void SetPath(int32_t param0, int32_t param1, int32_t pathSpeed, int32_t pathWait, const int32_t* start);
  // The factory gives the start before the record is known: the path is set
  // from the record at the first update.
  void SetStart(int32_t sx, int32_t sy, int32_t sz);

  int32_t moving = 0;
  int32_t speed = 0;
  int32_t waitFrames = 0;
  int32_t waitCounter = 0;
  int32_t direction = -1;
  int32_t previousDirection = -1;
  int32_t target[3] = {};
  int32_t otherEnd[3] = {};
  uint8_t pathPending = 0;
  int32_t pendingStart[3] = {};

 private:
  void RefreshBox();
};

class CPropRotatingBeam : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Render(CRasterizer* renderer) override;
  // The level script starts it rolling.
  void Start() { running = 1; }

  int32_t roll = 1024;
  int32_t heroDistance = 0;
  int32_t running = 0;

 private:
  void CarryHero();
};

class CPropTimedTrap : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;

  int32_t trapState = 0;
  uint64_t startTime = 0;
};

class CPropRisingTrap : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;

  int32_t trapState = 2;
  uint64_t startTime = 0;
  int32_t restZ = 0;
  int32_t prepared = 0;
  int32_t phase = 0;
};

class CPropPistonTrap : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Render(CRasterizer* renderer) override;

  int32_t trapState = 3;
  uint64_t startTime = 0;
  int32_t restZ = 0;
  int32_t headZ = 0;
  int32_t zoneTop = 0;
  int32_t zoneBottom = 0;
  int32_t prepared = 0;
  int32_t flipped = 0;
  int32_t axis = 1;
  int32_t phase = 0;
};

class CPropTriggered : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Activate() override;

  int32_t trigState = 0;
};

class CPropDevice : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Activate() override { requested = 1; }
  int IsUsed() const { return used; }
  int TestLedge(const int32_t* p) override;

  int32_t deviceState = 0;
  uint64_t startTime = 0;
  int32_t requested = 0;
  int32_t used = 0;
};

// The lever keeps its state in the prop's own state word (0 waiting, 1
// pulled, 2 done), which the hero's use sets as well.
class CPropLever : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  // The hero or the Lady pulls it.
  void Use();
};

// The model the factory gives a moving platform.
constexpr int32_t kMovingPlatformModel = 228;
// The chest's sound when it has opened.
constexpr int32_t kChestOpenedSound = 12;
