// What props and pickups ask of the running level: the collision, zones,
// scripts, the clock, the hero and the controlled character, sounds, the
// floor traps and the pickups.
#pragma once

#include <cstdint>

class CCollisionWorld;
class CFloorTrapTarget;
class CGameObject;
class CHeroTarget;
class CPickupManager;
class CProfile;
struct LevelRecord;

class CPropWorld {
 public:
  virtual ~CPropWorld() = default;
  virtual CCollisionWorld* Collision() = 0;
  // The record's zone holds the point (level units).
  virtual int32_t IsInZone(const LevelRecord* record, int32_t x, int32_t y, int32_t margin) = 0;
  // Runs a level script (no caller: -1).
  virtual void RunScript(int32_t script, int32_t callerRecord, int32_t step) = 0;
  virtual int32_t FrameCounter() = 0;
  // Play time in milliseconds (the game clock).
  virtual uint32_t GameClock() = 0;
  // The prop-list slot that entry of the world's prop pool indices names.
  virtual int32_t PropPoolIndex(int32_t entry) = 0;
  virtual CProfile* Profile() = 0;
  // The hero, or null (riding levels).
  virtual CHeroTarget* HeroTarget() = 0;
  // The character under the player's control, or null.
  virtual CGameObject* ControlledCharacter() = 0;
  virtual bool IsRiding() const = 0;
  // The carry point of the game context (three s32).
  virtual void CarryPoint(int32_t* out) = 0;
  virtual void PlaySound(int32_t id) = 0;
  virtual bool IsSoundPlaying(int32_t id) = 0;
  // The message box is open and waits (its countdown at 0): drifting props
  // and path movers pause.
  virtual bool IsMessageHolding() = 0;
  // The character of record type 22, whose projectiles count as the hero's
  // side; null without one.
  virtual CGameObject* FriendlyShooter() = 0;
  // The health of the enemy at this index of the actor list (0 without one).
  virtual int32_t EnemyHealth(int32_t index) = 0;
  // The enemy at this index of the actor list posts a stimulus (only while its
  // stimulus flag is set).
  virtual void EnemyEmitStimulus(int32_t index, int32_t kind, int32_t x, int32_t y, int32_t z) = 0;
  virtual int32_t FloorTrapCount() = 0;
  virtual CFloorTrapTarget* FloorTrapAt(int32_t index) = 0;
  // The level's pickup pool, or null.
  virtual CPickupManager* Pickups() = 0;
  // A chest read back opened: counts it and marks its bit in the level's
  // opened bits.
  virtual void NoteChestOpened(int32_t chestIndex) = 0;
};
