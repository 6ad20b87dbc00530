#include "actors/enemies/boss_makers.h"

#include <array>

#include "actors/enemies/boss29.h"
#include "actors/enemies/boss35.h"
#include "actors/enemies/boss37.h"

namespace {

struct BossMakerEntry {
  int32_t recordType;
  BossMaker make;
};

// The game's bosses by record type.
constexpr std::array<BossMakerEntry, 6> kGameMakers{{
    // The boss of record type 35.
    {35, MakeBossOf<CActorBoss1>},
    // The riding boss of record type 37.
    {37, MakeBossOf<CActorBoss3>},
    // The armed boss of record type 29.
    {29, MakeBossOf<CActorBossT29>},
    // Record types 38, 33 and 0 make nothing until their classes come.
    {38, nullptr},
    {33, nullptr},
    {0, nullptr},
}};

std::array<BossMakerEntry, 6> g_makers = kGameMakers;

}  // namespace

BossMaker BossMakerFor(int32_t recordType) {
  for (const BossMakerEntry& entry : g_makers) {
    if (entry.recordType == recordType) return entry.make;
  }
  return nullptr;
}

void SetBossMaker(int32_t recordType, BossMaker maker) {
  for (BossMakerEntry& entry : g_makers) {
    if (entry.recordType == recordType) entry.make = maker;
  }
}

void ResetBossMakers() {
  g_makers = kGameMakers;
}
