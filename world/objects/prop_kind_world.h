// What the prop kinds, chests, levers and the world device ask of the
// level; a world without them answers nothing.
#pragma once

#include <cstdint>

class CGameObject;
class CPropHeroLink;
struct CameraRiseLink;

class CPropKindWorld {
 public:
  virtual ~CPropKindWorld() = default;
  // The hero's and the controlled character's part, or null.
  virtual CPropHeroLink* HeroLink() { return nullptr; }
  // The prop the Lady last delivered, or null; and its clearing.
  virtual CGameObject* DeliveredObject() { return nullptr; }
  virtual void ClearDeliveredObject() {}
  // A boss stands at a trap (the boss reads and clears it: CEnemyWorld).
  virtual void SetBossInReach() {}
  // The boss at this actor-list slot loses its maximum health / 3 + 1: the
  // health left.
  virtual int32_t HurtBossByTrap(int32_t /*actorIndex*/) { return 1; }
  virtual void ClearCameraSubject() {}
  // The profile's trap counter rises, and its best for the level with it.
  virtual void CountTrapKill() {}
  // The gameplay camera's words that a rising flood moves; false without.
  virtual bool CameraRise(CameraRiseLink* /*out*/) { return false; }
  // The chest-opened screen, with the chest's heading, goes on the stack.
  virtual void ShowChestOpened(int32_t /*heading*/) {}
  // A chest opened now: its bit in the level's opened bits (not counted).
  virtual void MarkChestBit(int32_t /*chestIndex*/) {}
  // The enemy of this actor-list slot comes in at the gate's record: 0 when
  // placed.
  virtual int PlaceGateEnemy(int32_t /*actorIndex*/, int32_t /*recordIndex*/) { return -1; }
  // The first argument of each step of a script (at most capacity): the count.
  virtual int32_t ScriptFirstArgs(int32_t /*script*/, int32_t* /*out*/, int32_t /*capacity*/) { return 0; }
  // An open message box starts closing.
  virtual void CloseMessageBox() {}
};
