// What the level object factory makes of the enemies still to come: the
// bosses and the homing orbs. Each seam answers null until the bosses land;
// the factory then places nothing (and reports no error).
// Tests put their own makers in the table.
#pragma once

#include <cstdint>

class CEnemy;
class CGameObject;
class CObjectWorld;
struct LevelRecord;

struct SpawnSeams {
  // Waits for the bosses: the boss of a boss record (its type picks the
  // class), or null.
  CEnemy* (*makeBoss)(CObjectWorld* world, const LevelRecord& record);
  // Waits for the bosses: a boss's own set-up after the enemy set-up, 0 or
  // a negative code.
  int (*initBoss)(CEnemy* boss);
  // Waits for the bosses' homing orbs: the orb of a slot, or null.
  CGameObject* (*makeHomingOrb)(CObjectWorld* world, int32_t index);
};

// The seams the factory uses; the defaults answer null.
SpawnSeams& CurrentSpawnSeams();
// The defaults again.
void ResetSpawnSeams();
