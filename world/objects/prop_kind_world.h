// What the prop kinds, chests, levers and the world device ask of the
// level.
#pragma once

#include <cstdint>

class CGameObject;
class CPropHeroLink;
struct CameraRiseLink;

class CPropKindWorld {
 public:
  virtual ~CPropKindWorld() = default;
  // The hero's and the controlled character's part, or null.
  virtual CPropHeroLink* HeroLink() = 0;
  // The prop the Lady last delivered, or null; and its clearing.
  virtual CGameObject* DeliveredObject() = 0;
  virtual void ClearDeliveredObject() = 0;
  // A boss stands at a trap (the boss reads and clears it: CEnemyWorld).
  virtual void SetBossInReach() = 0;
  // The boss at this actor-list slot loses its maximum health / 3 + 1: the
  // health left.
  virtual int32_t HurtBossByTrap(int32_t actorIndex) = 0;
  virtual void ClearCameraSubject() = 0;
  // The profile's trap counter rises, and its best for the level with it.
  virtual void CountTrapKill() = 0;
  // The gameplay camera's words that a rising flood moves; false without.
  virtual bool CameraRise(CameraRiseLink* out) = 0;
  // The chest-opened screen, with the chest's heading, goes on the stack.
  virtual void ShowChestOpened(int32_t heading) = 0;
  // A chest opened now: its bit in the level's opened bits (not counted).
  virtual void MarkChestBit(int32_t chestIndex) = 0;
  // The enemy of this actor-list slot comes in at the gate's record: 0 when
  // placed.
  virtual int PlaceGateEnemy(int32_t actorIndex, int32_t recordIndex) = 0;
  // The first argument of each step of a script (at most capacity): the count.
  virtual int32_t ScriptFirstArgs(int32_t script, int32_t* out, int32_t capacity) = 0;
  // An open message box starts closing.
  virtual void CloseMessageBox() = 0;
};
