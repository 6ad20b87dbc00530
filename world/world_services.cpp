// Queries of the world over its object lists.
#include <cstdlib>

#include "actors/enemies/enemy.h"
#include "world/objects/game_object.h"
#include "world/world.h"

CEnemy* CWorld::EnemyAt(int32_t index) const {
  // Only enemies and bosses are placed in the actor list.
  return static_cast<CEnemy*>(ObjectAt(LIST_ACTORS, index));
}

CGameObject* CWorld::FindNearestInList(const CGameObject* self, int32_t list, int32_t kindMask, int32_t range,
                                       int64_t largest, int64_t* outSquared) const {
  CGameObject* nearest = nullptr;
  int64_t best = largest;
  int64_t limit = range;
  const int32_t count = list >= 0 && list < kWorldListCount ? objectCounts[list] : 0;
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
