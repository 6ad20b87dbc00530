// The level's pool of collectable pickups: orbs and potions. Every pickup is
// a prop of the pool; the manager chooses entries, starts them in the prop
// state they need and times them, and keeps the orbs that level records
// queue along x until the collector comes near.
#pragma once

#include <cstdint>

#include "world/objects/prop.h"

class CMemStream;
class CObjectWorld;
class CRasterizer;

constexpr int32_t kPickupEntries = 100;
constexpr int32_t kPotionEntries = 15;  // entries 0 to 14; the rest are orbs
constexpr int32_t kOrbQueueSize = 100;
constexpr int32_t kPickupModel = 177;
constexpr int32_t kPickupDueStep = 800;   // ms between pickups spawned together
constexpr int32_t kOrbQueueReach = 2000;  // level units ahead of and behind the collector
constexpr uint16_t kOrbCollectedCap = 1500;
constexpr uint8_t kOrbCollectionCap = 20;
// How far ahead of the rider a pickup of a riding level is drawn.
constexpr int64_t kShownAhead = 3000;

struct QueuedOrb {
  int32_t x, y, z;
  uint16_t heading;  // degrees
  uint16_t pending;  // 1 until spawned
};

class CPickupManager {
 public:
  explicit CPickupManager(CObjectWorld* world);
  ~CPickupManager() = default;
  CPickupManager(const CPickupManager&) = delete;
  CPickupManager& operator=(const CPickupManager&) = delete;

  // 0, or -1 when an entry cannot be set up.
  int Init();
  // 0, or -1 when the queue is full.
  int QueueOrb(int32_t px, int32_t py, int32_t pz, int32_t headingDegrees);
  // 0 (also when the caps spawn nothing), or -1 without a free orb entry.
  int SpawnOrb(int32_t px, int32_t py, int32_t pz, int32_t headingDegrees, int burst, int noDelay);
  // 0, or -1 without a free potion entry.
  int SpawnPotion(int32_t px, int32_t py, int32_t pz, int32_t size, int burst, int noDelay);
  // 0, or -1 without a free orb entry.
  int SpawnFlyingOrb(int32_t px, int32_t py, int32_t pz, int32_t tx, int32_t ty, int32_t tz);
  // A random drop at position (x, y, z); health percent below 0: the hero's.
  void SpawnDrop(const int32_t* position, int32_t healthPercent);
  void Update();
  void Render(CRasterizer* renderer);
  // Always 1.
  int Save(CMemStream* stream);
  // 1, or 0 when the record is cut short or its queue count does not fit the
  // queue rebuilt by the level (entries read before the fault keep their
  // records).
  int Load(CMemStream* stream);

  // The riding scroll: every pickup in play moves back toward the rider by
  // distance; one more than kShownAhead level units ahead of riderY, or out
  // of play, is not drawn.
  void ScrollWithTrack(int32_t distance, int32_t riderY);

  // Orbs the collector took in this level (the level makes a new manager).
  int32_t Taken() const { return taken; }

  // The tests reach its data through this one friend
  // (tests/support/object_test_access.h).
  friend struct PickupTestAccess;

 private:
  int32_t queueCount = 0;
  int32_t taken = 0;
  CProp entries[kPickupEntries];
  int32_t lastDue = 0;
  QueuedOrb queue[kOrbQueueSize] = {};

  bool OrbCapsReached() const;
  int32_t FreeEntry(int32_t first, int32_t end) const;
  // The due time of the next pickup; moves the last due time on.
  int32_t NextDue(int noDelay);
  // The game's random value: state advanced, state >> 16.
  int32_t NextRandom();

  CObjectWorld* world;
};

// The potion size a drop gives for a roll 0..100 at this difficulty and
// health percent, or -1 for none.
int32_t DropSizeForRoll(int32_t difficulty, int32_t healthPercent, int32_t roll);
