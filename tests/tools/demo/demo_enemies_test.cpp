// The demo's first enemies: three soldiers in the first level's fighting
// corner, each at a spawning slot of its own record (a townsman's, type 2),
// linked to the target point it turns to, woken as soldiers by the zone
// across the corner's entry as the hero steps in (the second level's two by
// its start script); none stands in a trigger zone or on a scripted path. Their
// figure (model 10, their own body on the hero's skeleton) plays every
// animation the enemies ask for.
#include "tools/demo/demo_enemies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/enemy.h"
#include "render/fixed_math.h"
#include "render/mesh.h"
#include "render/model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_duel.h"
#include "tools/demo/demo_duelist.h"
#include "tools/demo/demo_lessons.h"
#include "tools/demo/demo_levels.h"
#include "world/objects/damage_type.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"
#include "world/world.h"

namespace tools {
namespace {

using DemoEnemies = DemoGameFixture;

constexpr int32_t kFloorHalf = 1200;
constexpr int16_t kEnemyRecord = 2, kTargetRecord = 1, kTriggerZone = 4, kPathPoint = 7, kPathZone = 27;
// A slot at which the level makes an enemy.
constexpr uint16_t kSpawningSlot = 0x2;

bool IsSpawnRecord(const LevelRecord& r) {
  return r.type == kEnemyRecord && r.slotCount > 0 && r.slots != nullptr &&
         (r.slots[0].flags & kSpawningSlot) != 0;
}

// The squared distance from (x, y) to the segment from a to b (level units).
int64_t SquaredDistanceToSegment(int64_t x, int64_t y, const LevelRecord& a, const LevelRecord& b) {
  const int64_t dx = b.x - a.x, dy = b.y - a.y;
  const int64_t length = dx * dx + dy * dy;
  int64_t px = a.x, py = a.y;
  if (length > 0) {
    const int64_t t = std::clamp<int64_t>(((x - a.x) * dx + (y - a.y) * dy) * 1024 / length, 0, 1024);
    px = a.x + dx * t / 1024;
    py = a.y + dy * t / 1024;
  }
  return (x - px) * (x - px) + (y - py) * (y - py);
}

TEST_F(DemoEnemies, ThreeSoldiersWaitInTheFightingCornerLinkedToTheirTargets) {
  SetUpDemoLevel(1, 0);
  CWorld* world = game->World();
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  ASSERT_NE(records, nullptr);
  int enemies = 0;
  for (int32_t i = 0; i < count; ++i) {
    const LevelRecord& r = records[i];
    if (!IsSpawnRecord(r)) continue;
    SCOPED_TRACE("record " + std::to_string(i));
    ASSERT_LT(enemies, 3);
    const DemoEnemy& expected = kDemoEnemies[enemies++];
    // One spawning slot, where the enemy record stands, in the fighting
    // corner on the road's second leg, 6.5 m or more past its entry.
    ASSERT_EQ(r.slotCount, 1);
    EXPECT_EQ(r.slots[0].flags & kSlotOccupied, kSlotOccupied);
    EXPECT_EQ(r.slots[0].x, expected.x);
    EXPECT_EQ(r.slots[0].y, expected.y);
    EXPECT_LE(r.slots[0].y, kDemoCornerY - 650);
    EXPECT_GE(std::abs(r.x - kDemoLessonRoadX), 250) << "on his way into the corner";
    // Its first link: an enabled target point, 3 m away along or across the road.
    ASSERT_GE(r.linkCount, 1);
    ASSERT_GE(r.links[0], 0);
    ASSERT_LT(r.links[0], count);
    const LevelRecord& target = records[r.links[0]];
    EXPECT_EQ(target.type, kTargetRecord);
    EXPECT_EQ(target.flags & kRecordDisabled, 0u);
    EXPECT_EQ(std::abs(target.x - r.x) + std::abs(target.y - r.y), 300);
    // Its second link: the far end of its round, a waypoint of its own record
    // type whose one slot makes no enemy, linked back to it.
    ASSERT_GE(r.linkCount, 2);
    ASSERT_GE(r.links[1], 0);
    ASSERT_LT(r.links[1], count);
    const LevelRecord& far = records[r.links[1]];
    EXPECT_EQ(far.type, kEnemyRecord);
    EXPECT_FALSE(IsSpawnRecord(far));
    ASSERT_EQ(far.slotCount, 1);
    EXPECT_EQ(far.x, expected.roundX);
    EXPECT_EQ(far.y, expected.roundY);
    ASSERT_EQ(far.linkCount, 1);
    EXPECT_EQ(far.links[0], i);
    // Clear of every trigger zone and path zone (with a body's 45 cm) but
    // those that hold the whole floor (the camera's, the falls') and the
    // zone of their deaths, and 1 m or
    // more from every scripted path.
    for (int32_t j = 0; j < count; ++j) {
      const LevelRecord& other = records[j];
      const bool wholeFloor = other.extent1 >= kFloorHalf;
      // A zone of the enemies' deaths holds them on purpose.
      const bool ofDeaths = other.type == kTriggerZone && (other.flags & 0x100) != 0;
      if ((other.type == kTriggerZone || other.type == kPathZone) && other.shape != 0 && !wholeFloor &&
          !ofDeaths) {
        EXPECT_EQ(world->IsInZone(&other, r.x, r.y, 45, -1), 0) << "zone " << j;
      }
      if (other.type != kPathPoint && other.type != kPathZone) continue;
      for (int16_t l = 0; l < other.linkCount; ++l) {
        if (other.links[l] < 0 || other.links[l] >= count) continue;
        EXPECT_GE(SquaredDistanceToSegment(r.x, r.y, other, records[other.links[l]]), 100 * 100)
            << "path " << j << " to " << other.links[l];
      }
    }
  }
  EXPECT_EQ(enemies, 3);
  world->Unload(0);
}

// As the level starts, the three are made at their slots and wait there
// inactive while the hero runs his road, even a step before the corner's
// entry (y -2214). As he steps 6 cm past it, along his way's line or 2.9 m
// beside it, the zone there wakes them: active, standing where made, each
// turned to its target (heading 0 faces -y, 1024 +x): the first and the
// third toward -x, the second toward +y. The zone fires once: it shuts
// itself, and the world's later scans place nobody again.
TEST_F(DemoEnemies, TheyWaitUntilHeStepsIntoTheCornerThenStandAwakeTurnedToTheirTargets) {
  struct Where {
    int32_t x;
    const char* what;
  };
  for (const Where where : {Where{1091, "on his way"}, Where{kDemoLessonRoadX + 290, "beside it"}}) {
    SCOPED_TRACE(where.what);
    SetUpDemoLevel(1, 0);
    CWorld* world = game->World();
    ASSERT_EQ(world->ObjectCount(LIST_ACTORS), 3);
    const auto active = [&] {
      int n = 0;
      for (int32_t i = 0; i < 3; ++i)
        if (CEnemy* enemy = world->EnemyAt(i); enemy != nullptr && (enemy->Flags() & kObjectActive) != 0) ++n;
      return n;
    };
    EXPECT_EQ(active(), 0) << "as the level starts";
    // His start, the turn onto the second leg, a step before the entry.
    for (const int32_t y : {0, -100, -2210}) {
      PlaceHero(y == 0 ? -400 : where.x, y, 0);
      world->ScanTriggerZones(0, 0);
      EXPECT_EQ(active(), 0) << "at y " << y;
    }
    PlaceHero(where.x, -2220, 0);
    world->ScanTriggerZones(0, 0);
    const int32_t headings[3] = {3072, 2048, 3072};
    for (int32_t i = 0; i < 3; ++i) {
      SCOPED_TRACE("enemy " + std::to_string(i));
      CEnemy* enemy = world->EnemyAt(i);
      ASSERT_NE(enemy, nullptr);
      EXPECT_NE(enemy->Flags() & kObjectActive, 0u);
      EXPECT_EQ(enemy->X(), kDemoEnemies[i].x);
      EXPECT_EQ(enemy->Y(), kDemoEnemies[i].y);
      EXPECT_EQ(enemy->Z(), 0);
      EXPECT_EQ(enemy->Heading() & 4095, headings[i]);
      // A soldier, whom the hero's blows reach, at the health of the first
      // combat record; its figure's one part drawn in a texture that the
      // level holds.
      EXPECT_EQ(enemy->Kind(), 2u);
      EXPECT_EQ(Inside(enemy).health, 80);
      ASSERT_EQ(enemy->MeshPartCount(), 1);
      const CMeshInstance* part = enemy->MeshParts()[0];
      ASSERT_NE(part, nullptr);
      ASSERT_GT(part->groupCount, 0);
      ASSERT_NE(part->textureRefs, nullptr);
      for (int g = 0; g < part->groupCount; ++g) EXPECT_NE(part->textureRefs[g], nullptr) << "group " << g;
    }
    // Once: the first falls, and he stays in the zone; nobody is placed
    // again in its place.
    Inside(*world->EnemyAt(0)).flags &= ~kObjectActive;
    world->ScanTriggerZones(0, 0);
    EXPECT_EQ(world->EnemyAt(0)->Flags() & kObjectActive, 0u);
    world->Unload(0);
  }
}

// In each level with soldiers, a zone's script places each at its own
// record in turn: the first level's three by the zone across the fighting
// corner's entry (fired by his steps inside its rectangle, 6 m across the
// way and 2 m along it from y -2214, 2 m high), which then shuts itself; the
// second level's two by its start script.
TEST_F(DemoEnemies, AZonesScriptPlacesEachAtItsOwnRecordInTurn) {
  struct Level {
    int index;
    size_t soldiers;
  };
  for (const Level& l : {Level{0, std::size(kDemoEnemies)}, Level{1, std::size(kDemoYardSoldiers)}}) {
    SCOPED_TRACE("level " + std::to_string(l.index));
    DemoLevel demo;
    demo.index = l.index;
    AddEnemies(demo);
    const auto& records = demo.level.script.records;
    const BlobRecord* start = nullptr;
    size_t startIndex = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      const BlobRecord& r = records[i];
      if (r.type == kTriggerZone && (r.flags & 3) == kRecordStartScript) start = &r;
      if (l.index == 0 && r.type == kTriggerZone && r.flags == 0x4) {
        start = &r;
        startIndex = i;
      }
    }
    ASSERT_NE(start, nullptr);
    size_t placing = l.soldiers;
    if (l.index == 0) {
      EXPECT_EQ(start->shape, 2);
      EXPECT_EQ(start->x, 1085);
      EXPECT_EQ(start->y, -2314);
      EXPECT_EQ(start->z, 0);
      EXPECT_EQ(start->extent1, 300);
      EXPECT_EQ(start->extent2, 100);
      ASSERT_GE(start->params.size(), 3u);
      EXPECT_EQ(start->params[2], 200);
      ++placing;  // the placements, then the step that shuts the zone
    }
    ASSERT_LT(start->script, demo.level.script.scripts.size());
    const BlobScript& script = demo.level.script.scripts[start->script];
    // The placements, then (once placed, which sets them afresh) the
    // patrol's sight rules and the hero's sword (item 2 full): none in the
    // fighting corner, whose zone shuts itself.
    ASSERT_GE(script.steps.size(), placing);
    if (l.index == 0) {
      ASSERT_EQ(script.steps.size(), placing);
      EXPECT_EQ(script.steps.back().opcode, 101);
      EXPECT_EQ(script.steps.back().args, std::vector<uint16_t>{static_cast<uint16_t>(startIndex)});
    }
    for (size_t k = l.soldiers; k < script.steps.size() && l.index != 0; ++k) {
      const BlobStep& step = script.steps[k];
      const bool sword = step.opcode == 313 && step.args == std::vector<uint16_t>{2, 1};
      EXPECT_TRUE(step.opcode == 679 || step.opcode == 676 || sword) << step.opcode;
    }
    size_t next = 0;
    for (const BlobStep& step :
         std::vector<BlobStep>(script.steps.begin(), script.steps.begin() + l.soldiers)) {
      // As kind 0 (a soldier) at its record's first slot, drawn whole at
      // once.
      EXPECT_EQ(step.opcode, 107);
      ASSERT_EQ(step.args.size(), 5u);
      EXPECT_EQ(step.args[0], 0);
      const auto spawns = [&](const BlobRecord& r) {
        return r.type == kEnemyRecord && !r.slots.empty() && (r.slots[0].flags & kSpawningSlot) != 0;
      };
      while (next < records.size() && !spawns(records[next])) ++next;
      ASSERT_LT(next, records.size());
      EXPECT_EQ(size_t{step.args[2]}, next);
      EXPECT_EQ(step.args[1], records[next].params.at(1));
      EXPECT_EQ(step.args[3], 0);
      EXPECT_NE(step.args[4], 1);
      ++next;
    }
  }

  DemoLevel riding;
  riding.index = 2;
  AddEnemies(riding);
  EXPECT_TRUE(riding.level.script.records.empty());
}

// The second level's two soldiers walk their rounds beside the road: each
// round a leg along x between its record and the waypoint linked to it, 5 m
// or more off the road (y 0) on its -y side and less than 7 m with a body's
// 45 cm, clear of the crate at (300, -300); every point of each round within 8 m along x (within which an
// enemy walks) of the hero's start (x -600), of the checkpoint (x -350) and of the road the watch turns him
// to, where he comes down at about x 91.
TEST_F(DemoEnemies, TheSecondLevelsSoldiersWalkBesideItsRoad) {
  SetUpDemoLevel(1, 1);
  CWorld* world = game->World();
  // The two soldiers and the archer.
  ASSERT_EQ(world->ObjectCount(LIST_ACTORS), 3);
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  ASSERT_NE(records, nullptr);
  for (const DemoEnemy& expected : kDemoYardSoldiers) {
    SCOPED_TRACE("soldier at x " + std::to_string(expected.x));
    const LevelRecord* r = nullptr;
    for (int32_t i = 0; i < count; ++i) {
      if (IsSpawnRecord(records[i]) && records[i].x == expected.x && records[i].y == expected.y)
        r = &records[i];
    }
    ASSERT_NE(r, nullptr);
    ASSERT_GE(r->linkCount, 2);
    ASSERT_GE(r->links[1], 0);
    ASSERT_LT(r->links[1], count);
    const LevelRecord& far = records[r->links[1]];
    EXPECT_FALSE(IsSpawnRecord(far));
    EXPECT_EQ(far.y, r->y) << "a leg along x";
    for (const LevelRecord* end : {r, &far}) {
      EXPECT_LE(end->y, -500);
      EXPECT_GT(end->y - 45, -700);
      for (int32_t x : {-600, -350, 91}) EXPECT_LE(std::abs(end->x - x), 800) << x;
    }
    // The crate (y -350 to -250) lies off the leg.
    EXPECT_LT(r->y + 45, -350);
  }
  world->Unload(0);
}

// The second level's patrol sees the hero on the move before it (sight
// mode 2), and the second of it runs its sight event (its cry) as it first
// sees him, which it does not from the road (6.4 m off it, beyond its 6 m
// sight); the fighting corner's soldiers keep the rules of none.
TEST_F(DemoEnemies, TheSecondLevelsPatrolWatchesForTheHeroTheCornerDoesNot) {
  const struct {
    int index;
    int32_t mode;
  } levels[] = {{0, 0}, {1, kDemoPatrolSightMode}};
  for (const auto& level : levels) {
    SCOPED_TRACE("level " + std::to_string(level.index));
    SetUpDemoLevel(1, level.index);
    CWorld* world = game->World();
    if (level.index == 0) {  // he steps into the corner, which wakes its three
      PlaceHero(kDemoCornerWakeX, kDemoCornerWakeY, 0);
      world->ScanTriggerZones(0, 0);
    }
    std::vector<CActorHuman*> soldiers;
    for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
      auto* actor = dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, i));
      if (actor != nullptr && actor->Kind() == ENEMY_KIND_SOLDIER) soldiers.push_back(actor);
    }
    ASSERT_EQ(soldiers.size(), level.index == 0 ? 3u : 2u);
    for (const CActorHuman* soldier : soldiers) EXPECT_EQ(Inside(soldier).sightMode, level.mode);
    CActorHuman* crier = soldiers.back();
    for (size_t k = 0; k + 1 < soldiers.size(); ++k) EXPECT_EQ(Inside(soldiers[k]).sightEvent, -1) << k;
    if (level.index == 0) {
      EXPECT_EQ(Inside(crier).sightEvent, -1);
      world->Unload(0);
      continue;
    }
    ASSERT_GT(Inside(crier).sightEvent, 0);
    EXPECT_LT(crier->Y(), -600) << "beyond its sight of the road (y 0)";
    // The hero 2 m before it (off his roads, which his own frame would take
    // him back to): its cry, once.
    PlaceHero(crier->X() + Sin(crier->Heading()) * 200 / 4096,
              crier->Y() - Cos(crier->Heading()) * 200 / 4096, 0);
    crier->UpdateAwareness();
    EXPECT_EQ(Inside(crier).sightEvent, -1);
    world->Unload(0);
  }
}

// Every demo level in which enemies stand against the hero gives him his
// sword as it starts. A level starts him without it (what the last level gave
// is not carried over), so a level that forgot the step would leave the
// attack key dead before its soldiers. The rider fights without it; an
// empty entry of a chapter's table loads nothing.
TEST_F(DemoEnemies, EveryLevelWithEnemiesGivesTheHeroHisSword) {
  CWorld* world = game->World();
  BootWorldLibraries(world);
  int withEnemies = 0;
  for (int32_t chapter = 1; chapter <= 6; ++chapter) {
    for (int32_t level = 0; level < 2; ++level) {
      SCOPED_TRACE("chapter " + std::to_string(chapter) + " level " + std::to_string(level));
      game->SetChapter(chapter);
      game->SetLevel(level);
      bool loaded = game->LoadChapterData(chapter) == 0;
      game->PrepareLevel(0, 0);  // the level unloaded; riding in chapters 3 and 5
      for (int s = 0; s < 5 && loaded; ++s) loaded = world->LoadLevelData(level, s) >= 0;
      for (int s = 0; s < 5 && loaded; ++s) loaded = world->LoadLevel(s) >= 0;
      if (loaded && Inside(*world).riding == 0 && Inside(*world).hero != nullptr &&
          world->ObjectCount(LIST_ACTORS) > 0) {
        ++withEnemies;
        EXPECT_NE(Inside(Inside(*world).hero).weaponUnlocked, 0);
      }
      world->Unload(0);
    }
  }
  // Both levels of the demo chapter, of the guard post, of the duelling
  // ground and of the giant's hall.
  EXPECT_GE(withEnemies, 8);
}

// The helper of the runs that play the second level on its own: the save
// that puts Continue at it (the run sets KARVESSA_SECOND_LEVEL_SAVE to its
// path). Skipped without it.
TEST(SecondLevelRoad, WriteSave) {
  const char* path = RunSavePath("KARVESSA_SECOND_LEVEL_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_SECOND_LEVEL_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, BuildSaveAt(0, 1, 1)));
}

// The crate beside the way, past the hero's stop in the corner: a heavy prop
// he can lift when he stands 1 m before it facing along -y (where the crate
// road's run along -y stops him), but which he does not find where he stops
// past the breakable crate, nor where he stops to open the chest, so that
// the attack key keeps its blow and its chest there.
TEST_F(DemoEnemies, TheCrateLiesToBeLiftedOnlyBeforeIt) {
  SetUpDemoLevel(1, 0);
  CWorld* world = game->World();
  CActorPlayer* hero = Inside(*world).hero;
  ASSERT_NE(hero, nullptr);
  CGameObject* crate = nullptr;
  for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
    CGameObject* prop = world->ObjectAt(LIST_PROPS, i);
    if (prop != nullptr && prop->Kind() == PROP_HEAVY) {
      EXPECT_EQ(crate, nullptr) << "a second crate";
      crate = prop;
    }
  }
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->X(), kDemoHeavyCrateX);
  EXPECT_EQ(crate->Y(), kDemoHeavyCrateY);
  EXPECT_GT(crate->MeshPartCount(), 0);
  struct Stop {
    int32_t y;
    bool finds;
  };
  // Along the way 6 cm off its line (x 1091), facing along -y: past the
  // breakable crate, 1 m before the crate, beside the chest (5.79 m, 7.48 m
  // and 8.24 m into the corner from its entry at y -2214).
  for (const Stop& stop : {Stop{-2793, false}, Stop{-2962, true}, Stop{-3038, false}}) {
    SCOPED_TRACE("y " + std::to_string(stop.y));
    PlaceHero(1091, stop.y, 0);
    Inside(*hero).heading = Inside(hero).bodyHeading = 0;
    for (CGameObject*& candidate : Inside(hero).contextCandidates) candidate = nullptr;
    hero->FindPropAction();
    EXPECT_EQ(Inside(hero).contextCandidates[9], stop.finds ? crate : nullptr);
  }
  world->Unload(0);
}

TEST(DemoEnemyFigure, TheFigurePlaysTheEnemiesAnimations) {
  const auto models = BuildHeroModels(kDemoTexture, kDemoFigureAnimations);
  ASSERT_FALSE(models.empty());
  ASSERT_EQ(models[0].first, 0);
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, models[0].second);
  ASSERT_NE(model, nullptr);
  for (int32_t animation : {0, 101, 399, 400, 412, 425, 432, 447, 455})
    EXPECT_GT(model->GetFrameCount(animation), 0) << animation;
  DestroyModel(model);
  // The sheathed sword they carry hidden.
  bool sword = false;
  for (const auto& m : models) sword = sword || m.first == 17;
  EXPECT_TRUE(sword);
}

// The figure and the sword of the soldiers of record type 0 (a figure of
// their own on the hero's skeleton, its polygons of texture 2, which their
// appearance draws).
TEST(DemoEnemyFigure, TheSoldiersFigureIsTheirOwnAndTheirSwordIsThere) {
  const DemoLevels demo = BuildDemoLevels();
  const Bytes* hero = nullptr;
  const Bytes* soldier = nullptr;
  bool sword = false;
  for (const auto& [id, entry] : demo.models) {
    if (id == 0) hero = &entry;
    if (id == kSoldierModelId) soldier = &entry;
    sword = sword || id == kSoldierSwordModelId;
  }
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(soldier, nullptr);
  EXPECT_NE(*soldier, *hero);
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, *soldier);
  ASSERT_NE(model, nullptr);
  // It plays every animation the enemies ask for, as the hero's does.
  for (int32_t animation : {0, 101, 399, 455}) EXPECT_GT(model->GetFrameCount(animation), 0) << animation;
  DestroyModel(model);
  EXPECT_TRUE(sword);
}

// The level's active enemy of the kind, or null.
CActorHuman* ActiveEnemy(CWorld* world, uint32_t kind) {
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* actor = dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, i));
    if (actor != nullptr && actor->Kind() == kind && (actor->Flags() & kObjectActive) != 0) return actor;
  }
  return nullptr;
}

// The duelling ground's guard stands behind the hero's start looking away
// from his road, and holds the event that the start script linked to it:
// its fall heals the hero whole.
TEST_F(DemoEnemies, TheGuardsFallHealsTheHero) {
  SetUpDemoLevel(kDuelGroundChapter, 0);
  CWorld* world = game->World();
  world->Update();
  CActorHuman* guard = ActiveEnemy(world, ENEMY_KIND_SOLDIER);
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guard->X(), kDemoGuardX);
  EXPECT_EQ(guard->Y(), kDemoGuardY);
  EXPECT_EQ(guard->Heading(), 3072);  // looking along -x, away from the road
  ASSERT_NE(guard->ScriptIndex(), -1);
  Inside(Inside(*world).hero).health = 100;
  guard->TakeDamage(Harm{Inside(guard).health}, DAMAGE_GENERIC);
  EXPECT_EQ(guard->State(), AIState::DYING);
  EXPECT_EQ(Inside(Inside(*world).hero).maxHealth, kDemoHeroHealth);
  EXPECT_EQ(Inside(Inside(*world).hero).health, kDemoHeroHealth);
  world->Unload(0);
}

// The duellist's ground links the same event to the duellist.
TEST_F(DemoEnemies, TheDuellistHoldsTheEventThatHealsTheHero) {
  SetUpDemoLevel(kDuelistChapter, kDuelistLevel);
  CWorld* world = game->World();
  world->Update();
  CActorHuman* duellist = ActiveEnemy(world, ENEMY_KIND_SOLDIER);
  ASSERT_NE(duellist, nullptr);
  ASSERT_NE(duellist->ScriptIndex(), -1);
  Inside(Inside(*world).hero).health = 100;
  world->RunScript(duellist->ScriptIndex(), 0, 0);
  EXPECT_EQ(Inside(Inside(*world).hero).health, kDemoHeroHealth);
  world->Unload(0);
}

}  // namespace
}  // namespace tools
