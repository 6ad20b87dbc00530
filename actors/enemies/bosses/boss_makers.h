// The boss classes the level object factory makes, by level record type.
#pragma once

#include <cstdint>

#include "core/alloc.h"

class CActorBoss;
class CObjectWorld;

// A new boss of the record type's class (constructed, not yet set up), or
// null without memory.
using BossMaker = CActorBoss* (*)(CObjectWorld* world);

// The maker of a record type, or null when the type makes no boss.
BossMaker BossMakerFor(int32_t recordType);
// A test puts its own maker in the table; ResetBossMakers restores the game's.
void SetBossMaker(int32_t recordType, BossMaker maker);
void ResetBossMakers();

// The maker of a boss class.
template <class Boss>
CActorBoss* MakeBossOf(CObjectWorld* world) {
  return GameNew<Boss>(world);
}
