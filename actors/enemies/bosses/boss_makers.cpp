/*
 * Maps level record types to boss makers. BossMakerFor returns the first matching maker or
 * nullptr. SetBossMaker replaces the maker of each matching entry. ResetBossMakers restores the
 * built-in table, because lookups read a mutable copy and replacements last until reset.
 */
#include "actors/enemies/bosses/boss_makers.h"

#include <array>

#include "actors/enemies/bosses/boss29.h"
#include "actors/enemies/bosses/boss35.h"
#include "actors/enemies/bosses/boss37.h"
#include "actors/enemies/bosses/boss38.h"
#include "actors/enemies/bosses/duelist.h"
#include "actors/enemies/bosses/foe33.h"
#include "world/objects/level_record.h"

namespace {

struct BossMakerEntry {
  int32_t recordType;
  BossMaker make;
};

// The game's bosses by record type.
constexpr std::array<BossMakerEntry, 6> kGameMakers{{
    // The duellist.
    {REC_BOSS_T0, MakeBossOf<CActorBossT0>},
    // The armed boss.
    {REC_BOSS_T29, MakeBossOf<CActorBossT29>},
    // The riding foe.
    {REC_RIDER_FOE, MakeBossOf<CActorRiderFoe>},
    {REC_BOSS_1, MakeBossOf<CActorBoss1>},
    // The riding boss.
    {REC_BOSS_3, MakeBossOf<CActorBoss3>},
    {REC_BOSS_4, MakeBossOf<CActorBoss4>},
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
    // A type not in the table changes nothing, because no entry is ever added, so the table keeps
    // six entries.
    if (entry.recordType == recordType) entry.make = maker;
  }
}

void ResetBossMakers() {
  g_makers = kGameMakers;
}
