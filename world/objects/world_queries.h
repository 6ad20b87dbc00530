// What every object and character asks of the running level: its object
// lists and records, floor heights, the nearest object, random numbers, the
// time scale and the shared services. The world answers.
#pragma once

#include <cstdint>

class CEnemyTarget;
class CGameObject;
class CObjectLibrary;
class CPathScratch;
class CSceneNode;
class CTrailMesh;
class CViewCamera;
struct LevelRecord;

class CWorldQueries {
 public:
  virtual ~CWorldQueries() = default;
  // The objects of a world list in index order; an unknown list is empty.
  virtual int32_t ObjectCount(int32_t listId) const = 0;
  // Null for an unknown list, past the end or for an empty entry.
  virtual CGameObject* ObjectAt(int32_t listId, int32_t index) const = 0;
  // The enemy at this index of the actor list, or null.
  virtual CEnemyTarget* EnemyAt(int32_t index) const = 0;
  // Breaks the prop at this index of the prop list.
  virtual void BreakProp(int32_t index) = 0;
  // Raises the stimulus list's alarm to full.
  virtual void RaiseAlarm() = 0;
  // The level's records (null and 0 without a level).
  virtual LevelRecord* Records(int32_t* count) = 0;
  virtual CPathScratch* PathScratch() = 0;
  // --- world services ---
  // Floor height under (x, y), probed downward from z: in 16.16 (-655360
  // where there is no floor), and in level units (-1000 there). Callers
  // read those answers as no floor (kNoFloorHeight, kNoFloorLevel).
  virtual int32_t GetFloorHeight(int32_t x, int32_t y, int32_t z) = 0;
  virtual int32_t GetFloorHeightAt(int32_t x, int32_t y, int32_t z) = 0;
  // The nearest object of a list to self (planar, level units), or null;
  // the best squared distance goes to *outSquared (`largest` when none).
  virtual CGameObject* FindNearestInList(const CGameObject* self, int32_t list, int32_t kindMask,
                                         int32_t range, int64_t largest, int64_t* outSquared) const = 0;
  // The last active object of a list whose body box the 16.16 segment
  // enters (entry point to *hit), or null.
  virtual CGameObject* FindObjectOnSegment(const int32_t* from, const int32_t* to, int32_t list, int32_t* hit,
                                           int32_t narrow) = 0;
  // A particle burst of the level's effects (level units): its slot, or -1.
  virtual int SpawnParticles(int32_t type, int32_t x, int32_t y, int32_t z) = 0;
  // From a to b inclusive, in either order.
  virtual int32_t RandomRange(int32_t a, int32_t b) = 0;
  // A ribbon trail of the world's pool started at the point (x, y, z), or
  // null when all are busy; the owner gives it back with ReleaseTrail.
  virtual CTrailMesh* AcquireTrail(int32_t heading, const int32_t* start, int32_t owner) = 0;
  virtual void ReleaseTrail(const CTrailMesh* trail) = 0;
  virtual void FlashHurtVignette() = 0;
  // Percent 100 is normal speed.
  virtual void SetTimeScale(int32_t percent, int32_t immediate) = 0;
  // The game speed in 16.16 (1.0 normal).
  virtual int32_t GetTimeScale() const = 0;
  virtual void StartGaugeTimer(int32_t limit) = 0;
  virtual void SwitchCharacter(int resetOther) = 0;
  virtual void PostCue(int32_t id) = 0;
  // The icon node of a status icon kind (null for none).
  virtual CSceneNode* GetStatusIcon(int32_t kind) = 0;
  // A stimulus of this frame for the enemies to notice (level units).
  virtual void PostStimulus(int32_t kind, int32_t x, int32_t y, int32_t z) = 0;
  // Explodes a thrown object.
  virtual void DetonateProjectile(CGameObject* object) = 0;
  // The six marker nodes at position (x, y, z) with this opacity.
  virtual void DrawMarkerNodes(const int32_t* position, int32_t opacity) = 0;
  virtual CObjectLibrary* ObjectLibrary() = 0;
  virtual CViewCamera* ViewCamera() = 0;
  // A 2D line in the current debug colour (0xRRGGBB) on the screen.
  virtual void DrawDebugLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) = 0;
};
