// What the placed objects ask of the running level and of the characters in
// it. The world answers for its lists, records and services; an enemy answers
// for itself. Both are reached only through these interfaces, so the objects
// stay below the world and the characters.
#pragma once

#include <cstdint>

class CGameObject;
class CObjectLibrary;
class CViewCamera;
struct LevelRecord;

// The world's object lists.
enum ObjectList : int32_t {
  kListHero = 0,
  kListActors = 1,
  kListRopes = 2,
  kListProps = 3,
  kListAnchors = 4,
  kListTriggers = 5,
  kListBlocks = 6,
  kListBlades = 7,
  kListStaticProps = 8,
  kListLady = 9,
  kListRider = 10,
  kListOrbs = 11,
  kObjectListCount = 12,
};

// The damage type of explosions and area blasts.
constexpr int32_t kDamageExplosion = 5;

// An enemy of the actor list, as the shared queries and blasts see it.
class CEnemyTarget {
 public:
  virtual ~CEnemyTarget() = default;
  // Dying or dead.
  virtual bool IsDead() = 0;
  // A positive amount is damage.
  virtual void TakeDamage(int32_t amount, int32_t damageType) = 0;
  virtual int32_t GetAIState() = 0;
  // Stores the state without side effects.
  virtual void SetAIState(int32_t state) = 0;
  virtual void SetPreviousAIState(int32_t state) = 0;
  // Zeroes the six words of motion state.
  virtual void ClearMotion() = 0;
  virtual void PlayAnimation(int32_t animation, int32_t flags) = 0;
  virtual void SetStunCounters(int32_t first, int32_t second) = 0;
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

class CObjectWorld {
 public:
  virtual ~CObjectWorld() = default;
  // The objects of a world list in index order; an unknown list is empty.
  virtual int32_t ObjectCount(int32_t listId) = 0;
  // Null past the end or for an empty entry.
  virtual CGameObject* ObjectAt(int32_t listId, int32_t index) = 0;
  // The enemy at this index of the actor list, or null.
  virtual CEnemyTarget* EnemyAt(int32_t index) = 0;
  // Breaks the prop at this index of the prop list.
  virtual void BreakProp(int32_t index) = 0;
  // Raises the stimulus list's alarm to full.
  virtual void RaiseAlarm() = 0;
  // The level's records (null and 0 without a level).
  virtual LevelRecord* Records(int32_t* count) = 0;
  virtual CPathScratch* PathScratch() = 0;
  // Floor height (level units) under (x, y), probed downward from z.
  virtual int32_t FloorHeight(int32_t x, int32_t y, int32_t z) = 0;
  virtual CObjectLibrary* ObjectLibrary() = 0;
  virtual CViewCamera* ViewCamera() = 0;
  // A 2D line in the current debug colour (0xRRGGBB) on the screen.
  virtual void DrawDebugLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) = 0;
};
