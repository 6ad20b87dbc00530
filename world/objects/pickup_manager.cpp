/*
 * Runs a fixed pool of pickup props: the first kPotionEntries entries hold potions and the rest
 * hold orbs. Each spawn reuses the first inactive entry of its range, and NextDue spaces the
 * timings that spawns put into each entry's counter. Orbs queued by x wait until the collector
 * comes within kOrbQueueReach of them; the collector is the rider while riding, otherwise the
 * hero. Save writes every entry and then only the queue's pending bytes, so Load needs the queue
 * already built.
 */
#include "world/objects/pickup_manager.h"

#include "core/profile.h"
#include "core/save_data.h"

namespace {

// Weights of potion sizes 0 to 4 by difficulty and health: 51 % or more,
// 21 to 50 %, 20 % or less.
constexpr int32_t kDropWeights[3][3][5] = {
    {{10, 15, 20, 25, 30}, {5, 10, 20, 30, 35}, {5, 10, 15, 30, 40}},
    {{30, 25, 20, 15, 10}, {15, 20, 25, 20, 20}, {10, 15, 20, 25, 30}},
    {{35, 30, 20, 10, 5}, {35, 25, 25, 10, 5}, {20, 30, 25, 15, 10}},
};
constexpr int32_t kDropSpread = 30;  // level units either way
constexpr int32_t kFlightSteps = 10;
// A drop without a hero to measure counts as full health.
constexpr int32_t kNoHeroHealth = 100;

}  // namespace

// Walks the cumulative weights and returns the first size whose running sum passes roll. Each row
// sums to 100, so only a roll of 100 or more gives -1. Example: difficulty 1 at 30 % health uses
// {15, 20, 25, 20, 20}, and roll 40 passes at 60, giving size 2.
int32_t DropSizeForRoll(int32_t difficulty, int32_t healthPercent, int32_t roll) {
  if (difficulty < 0 || difficulty > 2) difficulty = 0;
  const int32_t row = healthPercent >= 51 ? 0 : healthPercent >= 21 ? 1 : 2;
  int32_t sum = 0;
  for (int32_t size = 0; size < 5; ++size) {
    sum += kDropWeights[difficulty][row][size];
    if (sum > roll) return size;
  }
  return -1;
}

CPickupManager::CPickupManager(CObjectWorld* w) : world(w) {
  for (CProp& entry : entries) entry.JoinWorld(w);
}

int CPickupManager::Init() {
  for (CProp& entry : entries) {
    // Every entry starts as a hidden orb; one failed Init stops the setup with -1.
    if (entry.Init(0, 0, 0, kPickupModel, 0, 0, PROP_ORB, 0, -1, 0) != 0) return -1;
    entry.LeavePlay();
  }
  // The potion entries carry the potion kind from the start, so that their
  // saved records read back alike in a level just set up.
  for (int32_t i = 0; i < kPotionEntries; ++i) entries[i].BecomeKind(PROP_POTION);
  lastDue = world != nullptr ? static_cast<int32_t>(world->GameClock()) : 0;
  queueCount = 0;
  return 0;
}

int CPickupManager::QueueOrb(int32_t px, int32_t py, int32_t pz, int32_t headingDegrees) {
  if (queueCount >= kOrbQueueSize) return -1;
  int32_t at = queueCount;
  // Insertion keeps the queue sorted by x. An orb goes before the first one with a larger x, so
  // orbs with equal x stay in the order queued. Update relies on this order to stop early.
  for (int32_t i = 0; i < queueCount; ++i) {
    if (queue[i].x > px) {
      at = i;
      break;
    }
  }
  for (int32_t i = queueCount; i > at; --i) queue[i] = queue[i - 1];
  queue[at] = {px, py, pz, static_cast<uint16_t>(headingDegrees), 1};
  ++queueCount;
  return 0;
}

bool CPickupManager::OrbCapsReached() const {
  const CProfile* profile = world != nullptr ? world->Profile() : nullptr;
  return profile != nullptr &&
         (profile->collected >= kOrbCollectedCap || profile->collected2 >= kOrbCollectionCap);
}

int32_t CPickupManager::FreeEntry(int32_t first, int32_t end) const {
  for (int32_t i = first; i < end; ++i) {
    if ((entries[i].Flags() & kObjectActive) == 0) return i;
  }
  return -1;
}

int32_t CPickupManager::NextDue(int noDelay) {
  const int32_t now = world != nullptr ? static_cast<int32_t>(world->GameClock()) : 0;
  int32_t due = now;
  if (noDelay == 0) {
    // Spawns close together are spread out. With a step of 10 and lastDue 100: now 100 gives 110,
    // now 104 gives 106, and now 115 gives 115. With noDelay the due time is simply now.
    const int32_t d = now - lastDue;
    if (d <= 0) {
      due = lastDue + kPickupDueStep;
    } else if (d < kPickupDueStep) {
      due = lastDue - d + kPickupDueStep;
    }
  }
  lastDue = due;
  return due;
}

namespace {

void StartEntry(CProp& entry, int32_t px, int32_t py, int32_t pz, int burst, int32_t due) {
  entry.SetPosition(px, py, pz);
  entry.EnterPlay();
  entry.counter = due;
  if (burst != 0) {
    entry.state = PROP_WAITING;
    entry.FadeOutNow();
  } else {
    entry.state = PROP_IDLE;
  }
}

}  // namespace

int CPickupManager::SpawnOrb(int32_t px, int32_t py, int32_t pz, int32_t headingDegrees, int burst,
                             int noDelay) {
  // Reaching either orb cap is not a failure: nothing spawns and 0 comes back. A return of -1
  // means all orb entries are in play.
  if (OrbCapsReached()) return 0;
  const int32_t i = FreeEntry(kPotionEntries, kPickupEntries);
  if (i < 0) return -1;
  CProp& entry = entries[i];
  entry.TurnToHeading(DegreesToHeading(headingDegrees));
  StartEntry(entry, px, py, pz, burst, NextDue(noDelay));
  return 0;
}

int CPickupManager::SpawnPotion(int32_t px, int32_t py, int32_t pz, int32_t size, int burst, int noDelay) {
  const int32_t i = FreeEntry(0, kPotionEntries);
  if (i < 0) return -1;
  CProp& entry = entries[i];
  // A potion heals when collected; as an orb it would only be counted.
  entry.BecomeKind(PROP_POTION);
  entry.variant = size < 0 ? 0 : size > 4 ? 4 : size;
  StartEntry(entry, px, py, pz, burst, NextDue(noDelay));
  return 0;
}

int CPickupManager::SpawnFlyingOrb(int32_t px, int32_t py, int32_t pz, int32_t tx, int32_t ty, int32_t tz) {
  if (OrbCapsReached()) return 0;
  const int32_t i = FreeEntry(kPotionEntries, kPickupEntries);
  if (i < 0) return -1;
  CProp& entry = entries[i];
  entry.SetPosition(px, py, pz);
  const int32_t target[3] = {LevelToFixed(tx), LevelToFixed(ty), LevelToFixed(tz)};
  // The velocity covers a tenth of the way in 16.16, so ten steps of it reach the target except
  // for what the division drops.
  for (int a = 0; a < 3; ++a) entry.velocity[a] = (target[a] - entry.pos16[a]) / kFlightSteps;
  entry.EnterPlay();
  entry.state = PROP_SPILLING;
  entry.ShowPartFaded(kFadeOpaque);
  entry.counter = kFlightSteps;
  return 0;
}

void CPickupManager::SpawnDrop(const int32_t* position, int32_t healthPercent) {
  if (world == nullptr) return;
  int32_t h = healthPercent;
  if (h < 0) {
    CHeroTarget* hero = world->HeroTarget();
    // A negative percent asks for the hero's own health. With no hero, or a maximum of 0, the drop
    // counts as full health and the division is skipped.
    h = hero != nullptr && hero->MaxHealth() > 0 ? hero->Health() * 100 / hero->MaxHealth() : kNoHeroHealth;
  }
  const CProfile* profile = world->Profile();
  const int32_t difficulty = profile != nullptr ? profile->difficulty : 0;
  const int32_t size = DropSizeForRoll(difficulty, h, world->RandomRange(0, 100));
  if (size < 0) return;
  // The first draw places z, the last x.
  const int32_t dz = world->RandomRange(0, 2 * kDropSpread) - kDropSpread;
  const int32_t dy = world->RandomRange(0, 2 * kDropSpread) - kDropSpread;
  const int32_t dx = world->RandomRange(0, 2 * kDropSpread) - kDropSpread;
  SpawnPotion(position[0] + dx, position[1] + dy, position[2] + dz, size, 1, 0);
  // The largest potion drops alone; any smaller one comes with an orb.
  if (size >= 4) return;
  const int32_t oz = world->RandomRange(0, 2 * kDropSpread) - kDropSpread;
  const int32_t oy = world->RandomRange(0, 2 * kDropSpread) - kDropSpread;
  const int32_t ox = world->RandomRange(0, 2 * kDropSpread) - kDropSpread;
  SpawnOrb(position[0] + ox, position[1] + oy, position[2] + oz, 0, 1, 0);
}

void CPickupManager::Update() {
  for (CProp& entry : entries) {
    if ((entry.Flags() & kObjectActive) == 0) continue;
    // An orb one step from the collector is taken in this update.
    const bool taking = entry.Kind() == PROP_ORB && entry.state == PROP_TO_COLLECTOR && entry.counter == 1;
    entry.Update();
    if (taking && (entry.Flags() & kObjectActive) == 0) ++taken;
  }
  if (world == nullptr) return;
  const CGameObject* collector = world->ObjectAt(world->IsRiding() ? LIST_RIDER : LIST_HERO, 0);
  if (collector == nullptr) return;
  const int64_t cx = collector->X();
  for (int32_t i = 0; i < queueCount; ++i) {
    QueuedOrb& orb = queue[i];
    // The queue is sorted by x, so the first orb past the reach ahead ends the loop. Orbs further
    // than the reach behind stay pending.
    if (orb.x > cx + kOrbQueueReach) break;
    if (orb.x >= cx - kOrbQueueReach && orb.pending != 0) {
      // Released orbs spawn idle and without delay, and pending drops to 0 so each one spawns
      // once.
      SpawnOrb(orb.x, orb.y, orb.z, orb.heading, 0, 1);
      orb.pending = 0;
    }
  }
}

void CPickupManager::Render(CRasterizer* renderer) {
  for (CProp& entry : entries) {
    if ((entry.Flags() & kObjectActive) != 0) entry.Render(renderer);
  }
}

int CPickupManager::Save(CMemStream* stream) {
  for (CProp& entry : entries) entry.Save(stream);
  stream->WriteU32(static_cast<uint32_t>(queueCount));
  // Only the pending bytes are written, not the positions, so Load can only mark orbs already in
  // the queue.
  for (int32_t i = 0; i < queueCount; ++i) stream->WriteU8(static_cast<uint8_t>(queue[i].pending));
  return 1;
}

int CPickupManager::Load(CMemStream* stream) {
  for (CProp& entry : entries) {
    if (entry.Load(stream) == 0) return 0;
  }
  const uint32_t count = stream->ReadU32();
  // A count above the present queue is rejected, which also keeps the read within the pending
  // buffer.
  if (stream->position > stream->capacity || count > static_cast<uint32_t>(queueCount)) return 0;
  uint8_t pending[kOrbQueueSize];
  stream->Read(pending, static_cast<int32_t>(count));
  if (stream->position > stream->capacity) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (pending[i] > 1) return 0;
  }
  queueCount = static_cast<int32_t>(count);
  for (uint32_t i = 0; i < count; ++i) queue[i].pending = pending[i];
  return 1;
}

void CPickupManager::ScrollWithTrack(int32_t distance, int32_t riderY) {
  for (CProp& entry : entries) {
    const bool active = (entry.Flags() & kObjectActive) != 0;
    // An entry shows only while it is active and less than kShownAhead ahead of riderY; the
    // difference is taken in 64 bits.
    entry.ShowPartFaded(active && int64_t{entry.Y()} - riderY < kShownAhead ? kFadeOpaque : 0);
    if (!active) continue;
    entry.ScrollBack(distance);
    entry.SyncPos16();
  }
}
