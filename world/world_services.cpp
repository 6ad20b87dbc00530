// Queries of the world over its object lists, and the services the placed
// objects ask of the level.
#include <climits>
#include <cstdlib>

#include "actors/enemies/enemy.h"
#include "world/objects/game_object.h"
#include "world/world.h"

int32_t CWorld::ObjectCount(int32_t list) const {
  return list >= 0 && list < kWorldListCount && objectLists[list] != nullptr ? objectCounts[list] : 0;
}

CGameObject* CWorld::ObjectAt(int32_t list, int32_t index) const {
  if (index < 0 || index >= ObjectCount(list)) return nullptr;
  return objectLists[list][index];
}

CEnemy* CWorld::EnemyAt(int32_t index) const {
  // Only enemies and bosses are placed in the actor list.
  return static_cast<CEnemy*>(ObjectAt(LIST_ACTORS, index));
}

CGameObject* CWorld::FindNearestInList(const CGameObject* self, int32_t list, int32_t kindMask, int32_t range,
                                       int64_t largest, int64_t* outSquared) const {
  CGameObject* nearest = nullptr;
  int64_t best = largest;
  int64_t limit = range;
  const int32_t count = ObjectCount(list);
  for (int32_t i = count - 1; i >= 0 && self != nullptr; --i) {
    CGameObject* object = ObjectAt(list, i);
    if (object == nullptr || object == self || (object->flags & kObjectActive) == 0) continue;
    if (list == LIST_ACTORS) {
      const CEnemy* enemy = EnemyAt(i);
      if (enemy->IsDead() && enemy->kind != kEnemyKindRidingFoe && enemy->kind != kEnemyKindPersistent)
        continue;
    }
    if (kindMask != -1 && (object->kind & static_cast<uint32_t>(kindMask)) == 0) continue;
    const int64_t dx = std::llabs(static_cast<int64_t>(object->x) - self->x);
    const int64_t dy = std::llabs(static_cast<int64_t>(object->y) - self->y);
    if (dx >= limit || dy >= limit) continue;
    const int64_t squared = dx * dx + dy * dy;
    if (squared >= best) continue;
    nearest = object;
    best = squared;
    limit = dx + dy;
  }
  if (outSquared != nullptr) *outSquared = best;
  return nearest;
}

// Props break themselves once they come with the level's objects; until then
// a blast leaves them whole.
void CWorld::BreakProp(int32_t) {}

// The alarm gauge lives in the stimulus list, which comes with the level's
// set-up; until then there is no alarm to raise.
void CWorld::RaiseAlarm() {}

LevelRecord* CWorld::Records(int32_t* count) {
  *count = scripts.records != nullptr ? scripts.recordCount : 0;
  return scripts.records;
}

// A floor probe of the collision world straight down from the point, without
// lower limit; -1000 (10 m below the origin) where there is no floor. The
// probe's result is kept for the next one.
int32_t CWorld::FloorHeight(int32_t x, int32_t y, int32_t z) {
  constexpr int64_t kNoFloor = -655360;  // -10.0 in 16.16
  const auto toFixed = [](int32_t v) { return static_cast<int32_t>(static_cast<int64_t>(v) * 65536 / 100); };
  int64_t height = kNoFloor;
  if (collision != nullptr) {
    collision->ProbeFloor(&floorProbe, toFixed(x), toFixed(y), toFixed(z), INT32_MIN);
    if (floorProbe.kind != kHitNone) height = floorProbe.z;
  }
  return static_cast<int32_t>(height * 100 / 65536);
}

// The debug overlay draws on the front end's surface, which the world does
// not reach: its lines are not drawn.
void CWorld::DrawDebugLine(int32_t, int32_t, int32_t, int32_t, uint32_t) {}
