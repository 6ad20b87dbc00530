// What the level object factory makes of the enemies still to come: the
// enemies and bosses and the homing orbs. Each seam answers null until the
// enemies land; the factory then places nothing (and reports no error).
// Tests put their own makers in the table.
#pragma once

#include <cstdint>

class CEnemy;
class CGameObject;
class CObjectWorld;
struct LevelRecord;

struct SpawnSeams {
  // Waits for the enemies' actor maker: the enemy or boss of an actor record
  // (its type picks the class; bosses take their parameters and linked
  // points), or null.
  CEnemy* (*makeActor)(CObjectWorld* world, const LevelRecord& record);
  // Waits for the bosses: a boss's own set-up after the enemy set-up, 0 or
  // a negative code.
  int (*initBoss)(CEnemy* boss);
  // Waits for the enemies' homing orbs: the orb of a slot, or null.
  CGameObject* (*makeHomingOrb)(CObjectWorld* world, int32_t index);
};

// The seams the factory uses; the defaults answer null.
SpawnSeams& CurrentSpawnSeams();
// The defaults again.
void ResetSpawnSeams();
