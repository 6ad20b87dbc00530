// The pools of the AI controllers, held by the game context. Kinds with one
// controller per actor or per zone have an active list and a free list:
// released controllers wait on the free list and are reused within a level.
// The two hunts (kinds 2 and 10) are one controller each for the whole level.
// Everything is deleted when the level is unloaded. A zero-filled pools
// object is an empty one.
#pragma once

#include <cstdint>

class CAIBrain;
class CGameObject;
class CObjectWorld;

// The zone controllers' scratch list of candidates.
constexpr int32_t kAICandidateSlots = 11;
// The kinds with an active and a free list: 1, 3, 5, 6, 7, 8, 9, 11, 12.
constexpr int32_t kAIPooledKinds = 9;

class CAIPools {
 public:
  // A controller of the kind for actors of the world: the head of the free
  // list or a new one, put at the front of the active list and initialised;
  // kinds 2 and 10: the shared one, made and initialised on first use. Null
  // for kind 4, a kind outside 1 to 12 or when there is no memory.
  CAIBrain* Create(int32_t kind, CObjectWorld* world);
  // Every active controller of the kind thinks, front to back; a controller
  // released during the pass is not visited again.
  void UpdateAll(int32_t kind);
  // The frame's pass: kinds 1, 2, then 10 (the second hunt thinks beside the
  // first), 3, 5, 6, 7, 8, 9, 11 and 12.
  void ThinkAll();
  // Deletes every controller of the kind, active and free, after letting
  // its members go.
  void FreeAll(int32_t kind);
  // The unload: every kind in the order of ThinkAll; every head is null after.
  void FreeEvery();
  // A pooled controller whose last member left: off the active list, onto
  // the front of the free list.
  void Recycle(CAIBrain* brain);
  // The level script calls off the hunt.
  void CallOffHunt();

  // The heads of the kind's lists (null for a kind without lists) and the
  // shared controller of kinds 2 and 10 (null for the others).
  CAIBrain* ActiveHead(int32_t kind) const;
  CAIBrain* FreeHead(int32_t kind) const;
  CAIBrain* Shared(int32_t kind) const;

  // The zone controllers gather candidates here.
  CGameObject* candidates[kAICandidateSlots] = {};
  // Makes a new controller of a pooled kind; null makes the game's own
  // classes (tests make controllers that watch the pass).
  CAIBrain* (*makePooled)(int32_t kind) = nullptr;

 private:
  // 0 to 8 for a pooled kind, else -1.
  static int32_t PoolIndex(int32_t kind);
  static void Delete(CAIBrain* brain);

  CAIBrain* active[kAIPooledKinds] = {};
  CAIBrain* free[kAIPooledKinds] = {};
  CAIBrain* hunt = nullptr;
  CAIBrain* shadow = nullptr;
  // The controller the running pass visits next.
  CAIBrain* passNext = nullptr;
};
