// What the placed objects ask of the running level and of the characters in
// it. The world answers for its lists, records and services; an enemy answers
// for itself. Both are reached only through these interfaces, so the objects
// stay below the world and the characters.
#pragma once

#include <cstdint>

#include "world/objects/block_world.h"
#include "world/objects/character_world.h"
#include "world/objects/climb_world.h"
#include "world/objects/effects_world.h"
#include "world/objects/enemy_world.h"
#include "world/objects/harm.h"
#include "world/objects/hero_world.h"
#include "world/objects/lady_world.h"
#include "world/objects/prop_kind_world.h"
#include "world/objects/prop_world.h"
#include "world/objects/rider_world.h"
#include "world/objects/world_queries.h"

class CGameObject;
class CTrailMesh;
struct FixedVec3;

// The world's object lists. Every object knows its list and its slot; saved
// games and scripts name objects by the two numbers.
enum WorldList : int32_t {
  LIST_HERO = 0,
  LIST_ACTORS = 1,  // enemies and bosses
  LIST_ROPES = 2,
  LIST_PROPS = 3,
  LIST_ANCHORS = 4,
  LIST_TRIGGERS = 5,
  LIST_BLOCKS = 6,
  LIST_BLADES = 7,
  LIST_STATICS = 8,
  LIST_LADY = 9,
  LIST_RIDER = 10,
  LIST_ORBS = 11,
};
constexpr int kWorldListCount = 12;
// The floor probe's answers where nothing lies below: no floor.
constexpr int32_t kNoFloorHeight = -655360;  // 16.16
constexpr int32_t kNoFloorLevel = -1000;     // level units

// The damage type of explosions and area blasts.
constexpr int32_t kDamageExplosion = 5;

// What the shared queries and blasts ask of an enemy of the actor list. The
// enemies' own interface (above the objects) derives from it.
class CEnemyTarget {
 public:
  virtual ~CEnemyTarget() = default;
  // No health left, or the AI in states 13 to 18.
  virtual bool IsDead() const = 0;
  virtual void TakeDamage(Harm harm, int32_t damageType) = 0;
  virtual int32_t GetAIState() const = 0;
  // Stores the state without side effects.
  virtual void SetAIState(int32_t state) = 0;
  virtual void SetPreviousAIState(int32_t state) = 0;
  // Zeroes the six words of motion state.
  virtual void ClearMotion() = 0;
  virtual void CmdPlayAnimation(int32_t animation, int32_t flags) = 0;
  virtual void SetStunCounters(int32_t first, int32_t second) = 0;
  // --- what the hero's moves do to an enemy ---
  // Turns to face the hero.
  virtual void CmdFacePlayer() {}
  // Thrown over, taking the heading as it falls.
  virtual void KnockOver(int32_t /*heading*/) {}
  // Thrown to the ground by a blow from the heading, facing the blow.
  virtual void KnockDown(int32_t /*heading*/) {}
};

// What props and pickups ask of the hero: his facing, his state, his body box
// and his health. The hero answers for himself.
class CHeroTarget {
 public:
  virtual ~CHeroTarget() = default;
  // The heading of his body (his facing for ledge tests).
  virtual int32_t BodyHeading() const = 0;
  virtual int32_t State() const = 0;
  virtual void SetState(int32_t state) = 0;
  virtual void PlayAnimation(int32_t animation, int32_t flags) = 0;
  // His velocity becomes 0.
  virtual void StopMotion() = 0;
  // His collision box (16.16, min x, max x, min y, max y, min z, max z) were
  // he standing at the point.
  virtual void BoxAt(const FixedVec3& point, int32_t* bounds) = 0;
  virtual bool IsDead() const = 0;
  // He stands on the floor (the props' doubles never leave it).
  virtual bool IsOnGround() const { return true; }
  virtual int32_t Health() const = 0;
  virtual int32_t MaxHealth() const = 0;
  virtual void AddHealth(int32_t amount) = 0;
  virtual void TakeDamage(Harm harm, int32_t damageType) = 0;
  // --- what the enemies see of him ---
  // His 16.16 velocity (three s32, metres a frame).
  virtual void PhysicsVelocity(int32_t* out) const { out[0] = out[1] = out[2] = 0; }
  // He cannot be seen (bit 2 of his state flags).
  virtual bool IsHidden() const { return false; }
  // --- blocks and blades ---
  // What moving blocks and pendulum blades do to him; a hero that stays out
  // of their way (the props' doubles) may leave them as they are.
  // His 16.16 physics position (three s32).
  virtual void PhysicsPosition(int32_t* out) const { out[0] = out[1] = out[2] = 0; }
  // His physics position moves by (dx, dy, dz), 16.16.
  virtual void MovePhysicsPosition(int32_t /*dx*/, int32_t /*dy*/, int32_t /*dz*/) {}
  // The frame turns him away from the heading and pushes him along it.
  virtual void SetPendingPush(int32_t /*heading*/) {}
  // The frame knocks him back from the object.
  virtual void SetPendingKnock(CGameObject* /*source*/) {}
  // --- what the enemies ask of him ---
  // He turns to the heading: his facing, his body and the heading he wants.
  virtual void FaceHeading(int32_t /*heading*/) {}
  // He is in one of his fighting states.
  virtual bool InCombatState() const { return false; }
  // His weapon's ribbon trail (null: none).
  virtual CTrailMesh* WeaponTrail() { return nullptr; }
  // The floor trap he stands in (null: none).
  virtual CGameObject* StandingFloorTrap() { return nullptr; }
};

// What props ask of a floor trap: whether it waits for something to land on
// it, whether it has gone off, and springing it.
class CFloorTrapTarget {
 public:
  virtual ~CFloorTrapTarget() = default;
  virtual bool IsArmed() const = 0;
  virtual bool IsSprung() const = 0;
  virtual void Trigger() = 0;
  virtual int32_t TrapZ() const = 0;
  // Its level record (its zone), or -1.
  virtual int32_t TrapRecord() const = 0;
};

// One entry of the path search's queue.
struct PathQueueEntry {
  int32_t node;
  int32_t depth;
  int32_t firstStep;
};

// The path search's scratch memory, kept by the world for the level: a queue
// with one entry per record and a visited mark per record. Reserve it when
// the records are read; the search itself allocates nothing.
class CPathScratch {
 public:
  CPathScratch() = default;
  ~CPathScratch();
  CPathScratch(const CPathScratch&) = delete;
  CPathScratch& operator=(const CPathScratch&) = delete;

  // Room for this many records: 0, or -1 without memory (the old room stays).
  int Reserve(int32_t records);
  void Free();

  PathQueueEntry* queue = nullptr;
  uint8_t* visited = nullptr;  // all 0 between searches
  int32_t capacity = 0;
};

// The one door through which every object and character reaches the running
// level, made of the doors of each asker; CWorld answers them all. A class
// that asks through one door only may keep a pointer to that door alone.
class CObjectWorld : public CEnemyWorld,
                     public CWorldQueries,
                     public CPropWorld,
                     public CCharacterWorld,
                     public CClimbWorld,
                     public CEffectsWorld,
                     public CBlockWorld,
                     public CHeroWorld,
                     public CRiderWorld,
                     public CLadyWorld,
                     public CPropKindWorld {
 public:
  virtual ~CObjectWorld() = default;
};
