// The treasure chest, the moving platform, the rolling beam the hero walks
// on, three periodic traps (a gate on a timer, rising spikes, a piston), a
// prop that plays its animation when triggered, a one-use device and the
// lever.
#pragma once

#include <cstdint>

#include "world/objects/prop_kinds.h"

// The chest's animations: it opens, then stands open (its states are the
// prop's own, PROP_CHEST_OPENING and PROP_CHEST_OPENED).
enum ChestAnimation : int32_t { CHEST_ANIM_OPENING = 0, CHEST_ANIM_OPEN = 1 };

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
  // It runs along its path, or stands where it is.
  void SetMoving(bool on) { moving = on ? 1 : 0; }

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

// The gate on a timer plays its one animation backward, waits, plays it
// forward and waits again.
enum TimedTrapState : int32_t {
  TIMED_TRAP_SHORT_WAIT = 0,  // 2 s
  TIMED_TRAP_BACKWARD = 1,
  TIMED_TRAP_LONG_WAIT = 2,  // 20 s
  TIMED_TRAP_FORWARD = 3,
};
constexpr int32_t kTimedTrapAnimation = 0;

class CPropTimedTrap : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;

  int32_t trapState = TIMED_TRAP_SHORT_WAIT;
  uint64_t startTime = 0;
};

// The rising spikes wait down for their turn of the cycle, rise, stay up a
// second and sink again.
enum RisingTrapState : int32_t {
  RISING_TRAP_UP = 0,
  RISING_TRAP_RISING = 1,
  RISING_TRAP_DOWN = 2,
  RISING_TRAP_SINKING = 3,
};

class CPropRisingTrap : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;

  int32_t trapState = RISING_TRAP_DOWN;
  uint64_t startTime = 0;
  int32_t restZ = 0;
  int32_t prepared = 0;
  int32_t phase = 0;
};

// The piston waits for its turn of the cycle, starts, drives its head out,
// holds it out and draws it back; it harms only while it moves or holds.
enum PistonState : int32_t {
  PISTON_STARTING = 0,
  PISTON_OUT = 1,
  PISTON_DRIVING = 2,
  PISTON_WAITING = 3,
  PISTON_RETURNING = 4,
};
enum PistonAnimation : int32_t {
  PISTON_ANIM_WAITING = 0,
  PISTON_ANIM_STARTING = 1,
  PISTON_ANIM_DRIVING = 2,
  PISTON_ANIM_OUT = 3,
  PISTON_ANIM_RETURNING = 4,
};

class CPropPistonTrap : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Render(CRasterizer* renderer) override;

  int32_t trapState = PISTON_WAITING;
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

// The triggered prop plays its one animation once each time it is triggered.
enum TriggeredState : int32_t { TRIGGERED_STILL = 0, TRIGGERED_PLAYING = 1 };
constexpr int32_t kTriggeredAnimation = 0;

class CPropTriggered : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Activate() override;

  int32_t trigState = TRIGGERED_STILL;
};

// The one-use device waits to be worked, works for a while, finishes and is
// spent.
enum OneUseState : int32_t {
  ONE_USE_WAITING = 0,
  ONE_USE_WORKING = 1,
  ONE_USE_FINISHING = 2,
  ONE_USE_SPENT = 3
};
enum OneUseAnimation : int32_t {
  ONE_USE_ANIM_WAITING = 0,
  ONE_USE_ANIM_WORKING = 1,
  ONE_USE_ANIM_FINISHING = 2
};

class CPropDevice : public CPropKindBase {
 public:
  using CPropKindBase::CPropKindBase;
  int Update() override;
  void Activate() override { requested = 1; }
  int IsUsed() const { return used; }
  int TestLedge(const int32_t* p) override;

  int32_t deviceState = ONE_USE_WAITING;
  uint64_t startTime = 0;
  int32_t requested = 0;
  int32_t used = 0;
};

// The lever keeps its state in the prop's own state word, which the hero's
// use sets as well; each state plays the animation of its number.
enum LeverState : int32_t { LEVER_WAITING = 0, LEVER_PULLED = 1, LEVER_DONE = 2 };
enum LeverAnimation : int32_t { LEVER_ANIM_WAITING = 0, LEVER_ANIM_PULLED = 1, LEVER_ANIM_DONE = 2 };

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
